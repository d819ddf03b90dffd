// The grid control on screen: a table model of our own over the model control's rows, and the
// table view that shows it with extended row selection.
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

protected:
    bool viewportEvent(QEvent* event) override;

private:
    const Control* grid_;
    GridModel* model_;
};

}  // namespace ui::qt
