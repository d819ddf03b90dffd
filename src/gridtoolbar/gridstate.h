// The grid state that every list window keeps for its main grid, and the two steps every list
// window performs on it: initialising it from the headers when the window opens, and loading
// the rows it has read.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gridtoolbar {

// Rows of texts, the same type as data::Rows: one text per column.
using Row = std::vector<std::string>;
using Rows = std::vector<Row>;

// The upper-cased texts of one column, one per ADATA row in display order, laid end to end in
// text: row i (0-based) ends at ends[i]. A search keystroke then reads one block of memory
// instead of upper-casing every cell of rows spread over the heap.
struct SearchKeys {
    int column = 0;  // 0: none
    std::string text;
    std::vector<std::size_t> ends;
    void clear() {
        column = 0;
        text.clear();
        ends.clear();
    }
};

struct GridState {
    // The rows in display order. Each holds NBRKOL cell texts followed by one trailing text:
    // the row's load position, its 1-based place in the order in which the loader received
    // the rows ("1", "2", ...).
    Rows ADATA;
    // Number of grid columns, hidden ones included; equal to the number of headers.
    int NBRKOL = 0;
    // Sort state of each column (0 load order, 1 ascending, 2 descending), NBRKOL + 1
    // entries; entry 0 belongs to column 1 and the last one is a spare.
    std::vector<int> ACOLORDER;
    // The headers as defined, without sort marks.
    std::vector<std::string> AORGHEADERS;
    // The column the search works on: the one last sorted ascending or descending, 0 for none.
    int NSORTCOL = 0;
    // Load position of the current row, recorded before a sort.
    int NCURFRN = 0;

    // The search's copy of column NSORTCOL, upper-cased: made by the sort and the load, dropped
    // by storeDisplayedCells. Not a state of the window's own: change ADATA only through
    // loadRows, storeDisplayedCells and sortColumn, which keep it right. searchRow ignores
    // it when its column or its row count does not match.
    SearchKeys searchKeys;
};

// The state of a window that has just opened: no rows, NBRKOL = number of headers, all sort
// states 0, no sorted column, no current row, and a copy of the headers.
void initGridState(GridState& state, const std::vector<std::string>& headers);

// Replaces the rows by the ones a loader received, in that order, each given its load
// position; all sort states return to 0. NSORTCOL and AORGHEADERS stay, and so do the headers
// the grid shows: a column sorted before the load keeps its mark and stays the search column.
// The cells are moved out of rows. A row with fewer cells than NBRKOL gets empty ones, cells
// beyond NBRKOL are dropped, so that every row has exactly the grid's columns.
void loadRows(GridState& state, Rows&& rows);

// Makes state.searchKeys from column NSORTCOL of ADATA (none when NSORTCOL is 0).
void rebuildSearchKeys(GridState& state);

// The cells of ADATA row number row (1-based) as the grid shows them: without the trailing
// load position.
std::span<const std::string> displayedCells(const GridState& state, int row);

// The load position kept at the end of an ADATA row, or nothing when it is missing or not a
// number.
std::optional<int> loadPosition(const Row& row);

}  // namespace gridtoolbar
