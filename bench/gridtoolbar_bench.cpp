// Speed of the grid toolbar's core on a large list: 100,000 rows of 31 columns, shaped like the
// payments grid (IDs, personal numbers, Cyrillic names, dates dd.mm.yyyy, amounts right-aligned
// in 9 characters). Times the load, the three states of a sort click, a search keystroke that
// hits in the first pass, one that hits in the second pass and one that misses, the CSV write
// and the spreadsheet write with its read-back, and prints the figures.
#include "benchrows.h"
#include "gridtoolbar/csvexport.h"
#include "gridtoolbar/gridstate.h"
#include "gridtoolbar/sortsearch.h"
#include "gridtoolbar/xlsexport.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

using namespace gridtoolbar;
using namespace bench;

int main() {
    std::printf("grid toolbar core: %d rows x %d columns\n", kRows, kColumns);
    std::vector<std::string> headers;
    for (int c = 1; c <= kColumns; ++c) headers.push_back("Колона " + std::to_string(c));
    GridState state;
    initGridState(state, headers);

    Rows rows = makeRows();
    // One name found only by the second pass, low in the list sorted descending.
    rows[kRows / 2][5] = "Ана Уникатна";
    const double load = timed([&] { loadRows(state, std::move(rows)); });
    std::printf("%-44s %9.2f ms\n", "load", load);

    const int nameColumn = 6;
    SortOutcome outcome;
    report("sort click: name ascending",
           timed([&] { outcome = sortColumn(state, nameColumn, {50000}); }), 500);
    report("sort click: name descending",
           timed([&] { outcome = sortColumn(state, nameColumn, {*outcome.selectRow}); }), 500);
    // The search keystrokes run on the column sorted descending by name.
    std::optional<int> found;
    report("search keystroke: first pass hit (\"Ѓор\")",
           timed([&] { found = searchRow(state, "Ѓор"); }), 20);
    report("search keystroke: second pass hit (\"уникат\")",
           timed([&] { found = searchRow(state, "уникат"); }), 20);
    std::printf("  (found at row %d of %zu)\n", found.value_or(0), state.ADATA.size());
    report("search keystroke: miss", timed([&] { found = searchRow(state, "Непостоечко"); }), 20);
    if (found) std::printf("  (unexpected hit for the miss: row %d)\n", *found);
    report("sort click: back to ID order",
           timed([&] { outcome = sortColumn(state, nameColumn, {*outcome.selectRow}); }), 500);
    report("sort click: amount column ascending",
           timed([&] { outcome = sortColumn(state, 17, {1}); }), 500);

    Rows reading;
    reading.reserve(state.ADATA.size() + 1);
    const double reading_ms = timed([&] {
        reading.push_back(headers);
        for (int r = 1; r <= static_cast<int>(state.ADATA.size()); ++r) {
            Row cells = state.ADATA[static_cast<std::size_t>(r) - 1];
            cells.pop_back();  // the load position
            reading.push_back(std::move(cells));
        }
    });
    std::printf("%-44s %9.2f ms\n", "rows copied for the CSV write", reading_ms);
    const auto folder = std::filesystem::temp_directory_path() / "vimarel_gridtoolbar_bench";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "bench.csv").string();
    CsvResult result{};
    report("CSV write", timed([&] { result = writeCsvFile(path, reading); }), 1000);
    std::printf("  CSV: %s, %.1f MB\n", csvResultText(result, path).c_str(),
                static_cast<double>(std::filesystem::file_size(path)) / 1e6);
    // The workbook of the same reading, read back and compared cell by cell before it is kept.
    const std::string book = (folder / "bench.xlsx").string();
    SpreadsheetOutcome sheet;
    report("spreadsheet write and read-back",
           timed([&] { sheet = writeSpreadsheet(book, "Ставки за плаќање", reading); }), 30000);
    std::printf("  workbook: %s, %.1f MB\n", sheet ? "written" : sheet.error.c_str(),
                sheet ? static_cast<double>(std::filesystem::file_size(book)) / 1e6 : 0.0);
    std::filesystem::remove_all(folder);
    return 0;
}
