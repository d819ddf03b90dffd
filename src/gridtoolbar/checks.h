// The checks before an edit and before a delete of a list window's selected rows, and the
// shared delete of those rows.
#pragma once

#include "gridtoolbar/gridstate.h"
#include "ui/control.h"

#include <optional>
#include <string>

namespace gridtoolbar {

// True when the change handler may open its dialog: always for a new row; for an edit only
// when the grid has rows and exactly one is selected (otherwise the refusal is shown).
bool PROVERIGRID(bool newRow, int rowCount, const ui::Control& grid);

// True when no selected row is referenced by a row of childTable through childColumn; else
// shows message (title "Грешка!!!") and gives false. A failed query also gives false. The pair
// (childTable, childColumn) must be one of the program's delete checks: any other is refused.
bool PROVERIPREDBRISENJE(const std::string& childTable, const ui::Control& grid,
                         const GridState& state, const std::string& childColumn,
                         const std::string& message);

// Asks, then deletes the selected rows of table by their IDs (first cell of each ADATA row),
// one statement a row, without a transaction. Gives the grid row to select after the reload,
// or nothing (no row selected, or No to the question for several rows).
std::optional<int> TABLEDELETE(const std::string& table, const ui::Control& grid,
                               const GridState& state);

// Selects row number row of the reloaded grid when it is one of its rows; otherwise the
// nearest one (the last row for a number past the end, the first for 0), nothing when empty.
void selectAfterDelete(ui::Control& grid, std::optional<int> row);

}  // namespace gridtoolbar
