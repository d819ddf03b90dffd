// Prints how long a shown grid takes to load 100,000 rows of 31 columns row by row (as a list
// window's loader does) and to show and paint them, on the Qt front.
#include "ui/qt/front.h"
#include "ui/qt/gridview.h"
#include "ui/qt/qtui.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ui::qt::install(app);
    int rows = argc > 1 ? std::stoi(argv[1]) : 100000;
    const int cols = 31;

    std::vector<std::string> headers;
    std::vector<int> widths;
    for (int c = 1; c <= cols; ++c) {
        headers.push_back("Колона " + std::to_string(c));
        widths.push_back(c == 1 ? 0 : 90);
    }
    ui::Window& w = ui::defineWindow({.name = "frmBench",
                                      .kind = ui::WindowKind::Child,
                                      .title = "Табела",
                                      .rect = {0, 0, 1200, 800}});
    ui::Control& grid = w.addGrid("grdBench", {10, 10, 1160, 720}, headers, widths);
    ui::activate(w);
    auto* view = qobject_cast<ui::qt::GridView*>(ui::qt::widgetOf(grid));
    app.processEvents();

    // The rows as a loader gets them from a query: texts already made.
    std::vector<std::vector<std::string>> data(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        auto& row = data[static_cast<std::size_t>(r)];
        row.reserve(cols);
        row.push_back(std::to_string(r + 1));
        for (int c = 2; c <= cols; ++c) row.push_back("Вредност " + std::to_string(r * cols + c));
    }

    QElapsedTimer total;
    total.start();
    QElapsedTimer t;
    t.start();
    grid.clearRows();
    for (auto& row : data) grid.addRow(std::move(row));
    qint64 added = t.restart();
    app.processEvents();  // the one reload of the table
    view->viewport()->repaint();
    qint64 shown = t.restart();
    grid.setSelection({rows});  // the last row brought into view
    view->viewport()->repaint();
    qint64 scrolled = t.restart();
    qint64 all = total.elapsed();

    std::printf("grid load: %d rows x %d columns\n", rows, cols);
    std::printf("  addRow, row by row:        %6lld ms\n", static_cast<long long>(added));
    std::printf("  table reload + paint:      %6lld ms\n", static_cast<long long>(shown));
    std::printf("  select last row + paint:   %6lld ms\n", static_cast<long long>(scrolled));
    std::printf("  total:                     %6lld ms\n", static_cast<long long>(all));
    std::printf("  table rows shown: %d\n", view->model()->rowCount());
    ui::releaseAll();
    return view->model()->rowCount() == rows ? 0 : 1;
}
