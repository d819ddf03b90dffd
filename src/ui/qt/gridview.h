// The grid control on screen: a table model of our own over the model control's rows, and the
// table view that shows it with extended row selection.
//
// The view is a list of rows for the keyboard: what is typed into it searches nothing (a list
// window searches through its toolbar's box only); Space selects the framed row alone and
// Ctrl+Space adds it to the selection or takes it out; Home and End go to the first and last
// row, with or without Ctrl, and select it as Up and Down do (Ctrl with the arrows moves the
// frame only, for Ctrl+Space). While the view has the focus, the framed row is the selected
// one: a focused grid with rows and no selected row (opened, reloaded, entered) selects its
// framed row, or its first row when none is framed, as the user's own selection does.
//
// Rows are added to the model control one by one (100,000 of them in a load); every addition
// only marks the table dirty, and the table is brought up to date once, on the next turn of
// the event loop or before the view paints, whichever comes first.
#pragma once

#include "ui/control.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <vector>

namespace ui::qt {

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    GridModel(const Control& grid, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The control's rows changed: the table follows on the next event-loop turn or flush().
    void markDirty();
    bool dirty() const { return dirty_; }
    // Brings the table up to the control's rows now. Emits reloaded() when it changed.
    void flush();
    // The control's headers, widths or justification changed.
    void headersChanged();
    // The control is going away: the table shows nothing from now on.
    void detach();

signals:
    void reloaded();

private:
    const Control* grid_;
    int rows_ = 0;
    int cols_ = 0;
    bool dirty_ = false;
    bool posted_ = false;
};

class GridView : public QTableView {
    Q_OBJECT
public:
    GridView(const Control& grid, QWidget* parent);
    GridModel* gridModel() const { return model_; }

    // Column widths from the control; a width of 0 hides the column.
    void applyColumns();
    // Shows the control's selection and brings its first row into view.
    void applySelection();
    // The selected rows as the model counts them: ascending 1-based row numbers.
    std::vector<int> selectedRowNumbers() const;
    // Typing into the grid searches nothing.
    void keyboardSearch(const QString&) override {}

protected:
    bool viewportEvent(QEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // The first column that shows (the hidden ID column is never framed).
    int firstShownColumn() const;
    // Once no event runs: selects the framed row (or the first) of the focused grid that has
    // rows but no selected row. The selection reaches the model as the user's does.
    void selectFramedRowLater();
    void selectFramedRow();

    const Control* grid_;
    GridModel* model_;
};

}  // namespace ui::qt
