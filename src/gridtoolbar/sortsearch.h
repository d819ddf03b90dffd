// Three-state column sort and incremental search on a list window's grid state.
//
// The window glue calls these with the grid's current selection (the ascending list of
// selected 1-based row numbers) and shows what they give back: after a sort it clears the grid,
// fills it from ADATA, selects the given row and sets the headers.
#pragma once

#include "gridtoolbar/gridstate.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gridtoolbar {

// Header marks of a column sorted ascending and descending.
inline constexpr std::string_view kAscendingMark = " ^";
inline constexpr std::string_view kDescendingMark = " v";

struct SortOutcome {
    // The headers of columns 1 to NBRKOL to show: AORGHEADERS, with " ^" or " v" appended to
    // the sorted column when its new state is 1 or 2.
    std::vector<std::string> headers;
    // The 1-based row to select alone: the new place of the row that was current before the
    // sort. Nothing for an empty grid.
    std::optional<int> selectRow;
};

// Records in NCURFRN the load position of the current row: the lowest selected row, or row 1
// when no row is selected. Nothing changes when ADATA has no rows (or the row does not exist).
void setCurrentRow(GridState& state, const std::vector<int>& selection);

// Puts the cells the grid shows into ADATA, keeping the load positions: grid row i (0-based)
// into ADATA row i, for as many rows as both have. The glue does this before a sort, so that
// the sort works on what is displayed. Nothing is read when the grid shows ADATA's own rows
// (the grid was loaded or sorted from them and not changed since), so a header click reads no
// cell of an unchanged grid.
void storeDisplayedRows(GridState& state, const ui::GridRows& grid);

// A click on the header of column (1 to NBRKOL): records the current row, advances the
// column's state 0 -> 1 -> 2 -> 0 and reorders ADATA, stably in every direction:
//   state 1: ascending by the column's upper-cased text, NSORTCOL = column;
//   state 2: descending by the column's upper-cased text, NSORTCOL = column;
//   state 0: by the unchanged text of column 1 (the row ID), NSORTCOL = 0.
// A column whose texts hold a letter is ordered alphabetically in Macedonian (А, Б, В, Г, Д,
// Ѓ, Е, ...; a text that is not valid UTF-8 before the others, as the database's collation MK
// orders it: common/collation.h); the row IDs, and a column of digits, blanks and punctuation
// only (amounts, codes, dates), by their UTF-8 bytes, a beginning before the longer text. Throws
// std::out_of_range for a column outside 1..NBRKOL.
SortOutcome sortColumn(GridState& state, int column, const std::vector<int>& selection);

// The incremental search for the search box's whole text: the 1-based row to select, or
// nothing (the selection stays). Nothing for an empty or blank text or while NSORTCOL is 0.
// First pass: the first row whose upper-cased cell in column NSORTCOL begins with the
// upper-cased text; second pass: the first row whose upper-cased cell contains it.
std::optional<int> searchRow(const GridState& state, std::string_view text);

}  // namespace gridtoolbar
