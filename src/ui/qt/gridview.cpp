// The grid control on screen: see gridview.h.
#include "ui/qt/gridview.h"

#include "ui/toolkit.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTimer>
#include <algorithm>

namespace ui::qt {

namespace {

// The grid's column headers: a header narrower than its text loses its end, with "…", as the
// cells do (the style would cut a centred text on both sides).
class GridHeader : public QHeaderView {
public:
    explicit GridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override {
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, option, this);
        const int room = sectionSize(logicalIndex) - 2 * margin;
        option->text = option->fontMetrics.elidedText(option->text, Qt::ElideRight, room);
    }
};

}  // namespace

GridModel::GridModel(const Control& grid, QObject* parent)
    : QAbstractTableModel(parent),
      grid_(&grid),
      rows_(grid.rowCount()),
      cols_(static_cast<int>(grid.headers.size())) {}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!grid_ || !index.isValid() || index.row() >= rows_ || index.column() >= cols_) return {};
    switch (role) {
        case Qt::DisplayRole:
            // The control may already hold fewer rows than the table until the next flush.
            {
                const std::string_view text = grid_->cellView(index.row() + 1, index.column() + 1);
                return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
            }
        case Qt::TextAlignmentRole: {
            auto col = static_cast<std::size_t>(index.column());
            Justify j = col < grid_->justify.size() ? grid_->justify[col] : Justify::Left;
            Qt::Alignment h = j == Justify::Right    ? Qt::AlignRight
                              : j == Justify::Center ? Qt::AlignHCenter
                                                     : Qt::AlignLeft;
            return QVariant::fromValue(h | Qt::AlignVCenter);
        }
        default: return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!grid_ || orientation != Qt::Horizontal || section < 0 || section >= cols_) return {};
    if (role == Qt::DisplayRole) return QString::fromStdString(grid_->header(section + 1));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignHCenter | Qt::AlignVCenter));
    return {};
}

void GridModel::markDirty() {
    dirty_ = true;
    if (posted_) return;
    posted_ = true;
    QMetaObject::invokeMethod(this, &GridModel::flush, Qt::QueuedConnection);
}

void GridModel::flush() {
    posted_ = false;
    if (!dirty_) return;
    dirty_ = false;
    int rows = grid_ ? grid_->rowCount() : 0;
    int cols = grid_ ? static_cast<int>(grid_->headers.size()) : 0;
    if (rows == rows_ && cols == cols_) {
        // Same shape: rows were replaced in place; the view keeps its selection and scroll.
        if (rows > 0 && cols > 0) emit dataChanged(index(0, 0), index(rows - 1, cols - 1));
    } else {
        beginResetModel();
        rows_ = rows;
        cols_ = cols;
        endResetModel();
    }
    emit reloaded();
}

void GridModel::headersChanged() {
    int cols = grid_ ? static_cast<int>(grid_->headers.size()) : 0;
    if (cols != cols_) {
        dirty_ = true;
        cols_ = -1;  // forces a reset
        flush();
        return;
    }
    if (cols > 0) emit headerDataChanged(Qt::Horizontal, 0, cols - 1);
}

void GridModel::detach() {
    beginResetModel();
    grid_ = nullptr;
    rows_ = cols_ = 0;
    dirty_ = false;
    endResetModel();
}

GridView::GridView(const Control& grid, QWidget* parent)
    : QTableView(parent), grid_(&grid), model_(new GridModel(grid, this)) {
    setHorizontalHeader(new GridHeader(this));
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab and Shift+Tab leave the grid for the next and the previous control, as in every
    // other control; they do not walk its cells.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setSortingEnabled(false);
    setAlternatingRowColors(false);
    verticalHeader()->hide();
    // Fixed row heights: the view never measures 100,000 rows.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
    applyColumns();
    // A reload while the grid has the focus leaves it without a selected row (a load clears
    // the selection): the framed row is selected again.
    connect(model_, &GridModel::reloaded, this, &GridView::selectFramedRowLater);
}

void GridView::applyColumns() {
    for (int c = 0; c < model_->columnCount(); ++c) {
        auto i = static_cast<std::size_t>(c);
        int w = i < grid_->widths.size() ? grid_->widths[i] : 100;
        setColumnHidden(c, w <= 0);
        if (w > 0) setColumnWidth(c, w);
    }
}

void GridView::applySelection() {
    model_->flush();
    QItemSelection sel;
    int cols = model_->columnCount();
    const std::vector<int>& rows = grid_->selection;
    if (cols > 0) {
        // Runs of consecutive rows become one range each.
        for (std::size_t i = 0; i < rows.size();) {
            std::size_t j = i;
            while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1) ++j;
            int first = rows[i] - 1, last = rows[j] - 1;
            if (first >= 0 && last < model_->rowCount())
                sel.select(model_->index(first, 0), model_->index(last, cols - 1));
            i = j + 1;
        }
    }
    selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
    if (!rows.empty() && rows.front() - 1 < model_->rowCount()) {
        const int col = firstShownColumn();
        QModelIndex first = model_->index(rows.front() - 1, col);
        selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
        int top = std::clamp(grid_->topRow, 1, model_->rowCount()) - 1;
        scrollTo(model_->index(top, col), QAbstractItemView::EnsureVisible);
    }
}

std::vector<int> GridView::selectedRowNumbers() const {
    std::vector<int> out;
    for (const QItemSelectionRange& r : selectionModel()->selection())
        for (int row = r.top(); row <= r.bottom(); ++row) out.push_back(row + 1);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

int GridView::firstShownColumn() const {
    int col = 0;
    while (col < model_->columnCount() - 1 && isColumnHidden(col)) ++col;
    return col;
}

QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if (action != MoveHome && action != MoveEnd) return QTableView::moveCursor(action, modifiers);
    // The first or last row, in the column of the frame: what Ctrl+Home and Ctrl+End reach.
    const QModelIndex to = QTableView::moveCursor(action, modifiers | Qt::ControlModifier);
    const QModelIndex at = currentIndex();
    const int col = at.isValid() && !isColumnHidden(at.column()) ? at.column() : firstShownColumn();
    return to.isValid() ? model_->index(to.row(), col) : to;
}

QItemSelectionModel::SelectionFlags GridView::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const {
    if (event && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        const bool shift = key->modifiers() & Qt::ShiftModifier;
        const auto rows = QItemSelectionModel::Rows;
        switch (key->key()) {
            case Qt::Key_Home:
            case Qt::Key_End:
                // Ctrl too selects the row reached: Delete then acts on the row in sight.
                return (shift ? QItemSelectionModel::SelectCurrent
                              : QItemSelectionModel::ClearAndSelect) |
                       rows;
            case Qt::Key_Space:
                if (!ctrl && !shift) return QItemSelectionModel::ClearAndSelect | rows;
                break;
            default: break;
        }
    }
    return QTableView::selectionCommand(index, event);
}

void GridView::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    // A click selects the row it hits; entered any other way, the grid selects its framed row.
    if (event->reason() != Qt::MouseFocusReason) selectFramedRowLater();
}

void GridView::selectFramedRowLater() {
    QMetaObject::invokeMethod(this, &GridView::selectFramedRow, Qt::QueuedConnection);
}

void GridView::selectFramedRow() {
    if (!hasFocus()) return;
    if (handlingEvent()) {
        // Not in the middle of a handler (while its wait box paints, say): once it has ended.
        QTimer::singleShot(20, this, &GridView::selectFramedRow);
        return;
    }
    model_->flush();
    if (model_->rowCount() == 0 || model_->columnCount() == 0 || selectionModel()->hasSelection())
        return;
    const QModelIndex framed = currentIndex();
    const QModelIndex row = model_->index(framed.isValid() ? framed.row() : 0, firstShownColumn());
    selectionModel()->setCurrentIndex(
        row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(row);
}

bool GridView::viewportEvent(QEvent* event) {
    // Paint what the control holds now, not what it held at the last turn of the loop.
    if (event->type() == QEvent::Paint && model_->dirty()) model_->flush();
    return QTableView::viewportEvent(event);
}

}  // namespace ui::qt
