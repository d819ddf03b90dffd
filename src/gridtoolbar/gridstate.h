// The grid state that every list window keeps for its main grid, and the two steps every list
// window performs on it: initialising it from the headers when the window opens, and loading
// the rows it has read.
#pragma once

#include "common/indexiterator.h"
#include "common/texttable.h"
#include "ui/gridrows.h"

#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gridtoolbar {

// Rows of texts, the same type as data::Rows: one text per column.
using Row = std::vector<std::string>;
using Rows = std::vector<Row>;

// The upper-cased texts of one column, one per ADATA row in display order, in one block: each
// key is preceded by a NUL byte and row i's key begins at starts[i]. A search keystroke then
// looks for its text in one block of memory (a text without NUL cannot run across two keys)
// instead of upper-casing every cell.
struct SearchKeys {
    int column = 0;  // 0: none
    std::string text;
    std::vector<std::uint32_t> starts;
    void clear() {
        column = 0;
        text.clear();
        starts.clear();
    }
    std::string_view key(std::size_t i) const {
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] - 1 : text.size();
        return std::string_view(text).substr(starts[i], end - starts[i]);
    }
};

// ADATA: the rows in display order, each NBRKOL cells followed by its load position. The cells
// are the grid's own block of texts (ui::GridRows), shared with the grid rather than copied:
// row p - 1 of the block holds the row of load position p, and the display order says which of
// them each ADATA row is, so the load position of ADATA row i is order()[i] + 1, a number kept
// for nothing. Reading a row (operator[], iteration) gives a copy with the load position as its
// trailing text, as the rows were once kept.
class DisplayRows {
public:
    // The block (every row NBRKOL cells, in load order) and the display order.
    ui::GridRows rows;
    // NBRKOL when loaded.
    int columns = 0;

    std::size_t size() const { return rows.size(); }
    bool empty() const { return rows.empty(); }
    // Cell (0-based row in display order and column), empty outside.
    std::string_view cell(std::size_t row, std::size_t column) const {
        return column < static_cast<std::size_t>(columns) ? rows.cell(row, column)
                                                          : std::string_view();
    }
    // Load position (1-based) of the row shown at display place row (0-based).
    int position(std::size_t row) const { return static_cast<int>(rows.order()[row]) + 1; }

    Row operator[](std::size_t row) const;
    Row at(std::size_t row) const;
    Rows toRows() const;
    bool operator==(const Rows& other) const { return toRows() == other; }
    bool operator==(const DisplayRows& other) const {
        return columns == other.columns && toRows() == other.toRows();
    }

    using const_iterator = common::IndexIterator<DisplayRows, Row>;
    using iterator = const_iterator;
    using value_type = Row;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
};

struct GridState {
    // The rows in display order, each with its load position (see DisplayRows).
    DisplayRows ADATA;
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
    // by storeDisplayedRows. Not a state of the window's own: change ADATA only through
    // loadRows, storeDisplayedRows and sortColumn, which keep it right. searchRow ignores
    // it when its column or its row count does not match.
    SearchKeys searchKeys;
};

// The state of a window that has just opened: no rows, NBRKOL = number of headers, all sort
// states 0, no sorted column, no current row, and a copy of the headers.
void initGridState(GridState& state, const std::vector<std::string>& headers);

// Replaces the rows by the ones a loader received, in that order, each given its load
// position; all sort states return to 0. NSORTCOL and AORGHEADERS stay, and so do the headers
// the grid shows: a column sorted before the load keeps its mark and stays the search column.
// A row with fewer cells than NBRKOL gets empty ones, cells beyond NBRKOL are dropped, so that
// every row has exactly the grid's columns. The rows' texts go into one block as they are
// read; what was read is freed row by row.
void loadRows(GridState& state, Rows&& rows);
// The same for rows already in one block (data::SQLTABLE): the block is taken over, not
// copied, when every row has NBRKOL cells.
void loadRows(GridState& state, common::TextTable&& rows);

// Makes state.searchKeys from column NSORTCOL of ADATA (none when NSORTCOL is 0).
void rebuildSearchKeys(GridState& state);

}  // namespace gridtoolbar
