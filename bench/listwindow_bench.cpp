// Speed of a list window as the user meets it: a headless window with the grid and the
// toolbar attached, 100,000 rows of 31 columns loaded into grid and grid state, a header click
// in each sort state, a keystroke in the search box, and the CSV export through its button.
#include "benchrows.h"
#include "gridtoolbar/toolbar.h"
#include "shell/base/catalogue.h"
#include "ui/headless.h"
#include "ui/toolkit.h"

#include <filesystem>

using namespace bench;

int main() {
    shell::FILLCATALOGUE("MK", "bench");
    std::printf("list window: %d rows x %d columns\n", kRows, kColumns);
    std::vector<std::string> headers;
    for (int c = 1; c <= kColumns; ++c) headers.push_back("Колона " + std::to_string(c));
    auto state = gridtoolbar::newGridState(headers);
    ui::Window& w = ui::defineWindow({.name = "frmBench", .rect = {0, 0, 1000, 700}});
    ui::Control& grid =
        w.addGrid("grd", {0, 40, 990, 560}, headers, std::vector<int>(kColumns, 80));
    grid.onHeaderClick = gridtoolbar::CREATECHEADCLICK(kColumns, grid, state);
    gridtoolbar::_ADDGRIDTOOLBAR(grid, w);
    gridtoolbar::_ADDSEARCH(grid, w, state, {}, {});
    ui::activate(w);

    Rows rows = makeRows();
    std::printf("%-44s %9.2f ms\n", "load into grid and state",
                timed([&] { gridtoolbar::LOADGRID(grid, *state, std::move(rows)); }));
    grid.setSelection({500});
    report("header click: ascending (name)", timed([&] { ui::user::headerClick(grid, 6); }), 500);
    report("header click: descending (name)", timed([&] { ui::user::headerClick(grid, 6); }), 500);
    report("header click: back to ID order", timed([&] { ui::user::headerClick(grid, 6); }), 500);
    ui::user::headerClick(grid, 6);
    ui::Control& search = w["tbSearch"];
    report("search keystroke (first letter)", timed([&] { ui::user::type(search, "М"); }), 20);
    report("search keystroke (narrowing)", timed([&] { ui::user::type(search, "а"); }), 20);
    report("search keystroke (contains, second pass)",
           timed([&] { ui::user::setText(search, "ПЕТРОВ"); }), 20);

    const auto path = std::filesystem::temp_directory_path() / "vimarel-listwindow-bench.csv";
    std::filesystem::remove(path);
    ui::headless::screen().answerSaveFile(path.string());
    report("CSV export through its button", timed([&] { ui::user::click(w["Csv"]); }), 1000);
    for (const auto& b : ui::headless::boxes().shown()) std::printf("  box: %s\n", b.text.c_str());
    std::filesystem::remove(path);
    return 0;
}
