/*
 * Checks a list grid's selection before an edit or a delete, deletes the selected rows by ID and
 * picks the row to select after the reload. Grid row numbers are 1-based, and row n maps to ADATA
 * row n-1, whose first cell is the ID. TABLEDELETE's result is meant for selectAfterDelete once
 * the grid has been reloaded.
 */
#include "gridtoolbar/checks.h"

#include "data/db.h"
#include "data/schema.h"
#include "shell/base/catalogue.h"
#include "shell/base/errorbox.h"
#include "ui/boxes.h"

#include <algorithm>
#include <string_view>

namespace gridtoolbar {

using shell::TXT;

namespace {

// A row outside 1..size gives an empty ID instead of reading past ADATA; row 3 reads ADATA row 2,
// column 0.
std::string idOf(const GridState& state, int row) {
    if (row < 1 || row > static_cast<int>(state.ADATA.size())) return {};
    return std::string(state.ADATA.cell(static_cast<std::size_t>(row - 1), 0));
}

}  // namespace

// The order of the checks decides which single message appears: an empty grid first, then no
// selection, then several selected rows.
bool PROVERIGRID(bool newRow, int rowCount, const ui::Control& grid) {
    if (newRow) return true;
    if (rowCount == 0) {
        shell::errorBox("CPORNEPOSTOINITUEDENRED");
        return false;
    }
    if (grid.selection.empty()) {
        shell::errorBox("CPORNITUEDENREDSELEKTIRAN");
        return false;
    }
    if (grid.selection.size() > 1) {
        shell::errorBox("CPORSELEKTIRANISEPOVECEREDOVI");
        return false;
    }
    return true;
}

bool PROVERIPREDBRISENJE(const std::string& childTable, const ui::Control& grid,
                         const GridState& state, const std::string& childColumn,
                         const std::string& message) {
    const data::schema::DeleteCheck* check = data::schema::findDeleteCheck(childTable, childColumn);
    // An unknown pair is refused silently, with no message shown.
    if (!check) return false;  // not one of the program's own references: never run
    const std::string query = data::schema::referenceQuery(*check);
    // Each selected row is looked up in turn; the first one that is referenced stops the check
    // with the message.
    for (int row : grid.selection) {
        auto found = data::SQL(data::DB, query, {idOf(state, row)});
        if (!found) return false;  // a failed check never lets the delete go ahead
        if (!found->empty()) {
            shell::errorBoxText(message);
            return false;
        }
    }
    return true;
}

std::optional<int> TABLEDELETE(const std::string& table, const ui::Control& grid,
                               const GridState& state) {
    // Only the program's own tables: no other name ever reaches a statement.
    const auto& tables = data::schema::tables();
    if (std::find(tables.begin(), tables.end(), table) == tables.end()) return std::nullopt;
    const std::vector<int> selected = grid.selection;
    if (selected.empty()) {
        shell::errorBox("CPORNITUEDENREDSELEKTIRAN");
        return std::nullopt;
    }
    const std::string statement = "DELETE FROM " + table + " WHERE ID = ?";
    auto deleteRows = [&] {
        for (int row : selected) data::MISCSQL1(data::DB, statement, {idOf(state, row)});
    };
    if (selected.size() > 1) {
        if (!ui::MSGYESNO(TXT("CPORDALIBRISESITEREDOVI"), "")) return std::nullopt;
        deleteRows();
        // For rows 4, 5 and 6 this gives 6 - 3 = 3. selectAfterDelete clamps any result into the
        // reloaded grid.
        return selected.back() - static_cast<int>(selected.size());
    }
    const int row = selected.front();
    std::string shown;
    if (row >= 1 && row <= static_cast<int>(state.ADATA.size()))
        shown = state.ADATA.cell(static_cast<std::size_t>(row - 1), 1);
    // The question shows the row's second cell. The row number is returned even when the answer is
    // No.
    if (ui::MSGYESNO(TXT("CPORDALIBRISEZAPIS") + shown + " ?", "")) deleteRows();
    return row;
}

void selectAfterDelete(ui::Control& grid, std::optional<int> row) {
    if (!row || grid.rowCount() == 0) return;
    // With 5 rows left, 7 selects row 5 and 0 selects row 1.
    grid.setSelection({std::clamp(*row, 1, grid.rowCount())});
}

}  // namespace gridtoolbar
