// Opening and loading of a list window's grid state.
#include "gridtoolbar/gridstate.h"

#include "gridtoolbar/gridtext.h"

#include <algorithm>
#include <stdexcept>

namespace gridtoolbar {

// Builds a copy of the row rather than a view: NBRKOL cells read through the display order, then
// the load position as text; for example, a row shown first whose order()[0] is 4 ends in "5".
Row DisplayRows::operator[](std::size_t row) const {
    Row out;
    out.reserve(static_cast<std::size_t>(columns) + 1);
    for (std::size_t c = 0; c < static_cast<std::size_t>(columns); ++c)
        out.emplace_back(rows.cell(row, c));
    out.push_back(std::to_string(position(row)));
    return out;
}

Row DisplayRows::at(std::size_t row) const {
    // The message counts rows from 1, so asking for row 3 of a three-row grid reports "grid row
    // 4".
    if (row >= size())
        throw std::out_of_range("grid row " + std::to_string(row + 1) + " does not exist");
    return (*this)[row];
}

Rows DisplayRows::toRows() const {
    Rows out;
    out.reserve(size());
    for (std::size_t r = 0; r < size(); ++r) out.push_back((*this)[r]);
    return out;
}

void initGridState(GridState& state, const std::vector<std::string>& headers) {
    state.NBRKOL = static_cast<int>(headers.size());
    state.ADATA = DisplayRows{};
    state.ADATA.columns = state.NBRKOL;
    // One zero per column plus the spare entry that GridState keeps at the end.
    state.ACOLORDER.assign(headers.size() + 1, 0);
    state.NCURFRN = 0;
    state.AORGHEADERS = headers;
    state.NSORTCOL = 0;
    state.searchKeys.clear();
}

namespace {

// NSORTCOL is kept, so the search keys are rebuilt for the same column over the newly loaded rows,
// and every sort state goes back to zero.
void takeLoaded(GridState& state, common::TextTable&& table) {
    const std::size_t columns = static_cast<std::size_t>(state.NBRKOL);
    table.shrinkToFit();
    state.ADATA.rows = ui::GridRows(std::move(table));
    state.ADATA.columns = state.NBRKOL;
    state.ACOLORDER.assign(columns + 1, 0);
    // The search column stays, over rows in a new order.
    rebuildSearchKeys(state);
}

}  // namespace

void loadRows(GridState& state, Rows&& rows) {
    const std::size_t columns = static_cast<std::size_t>(state.NBRKOL);
    std::size_t bytes = 0;
    // Only the cells that will be kept are counted, so the reserve matches the block's final text
    // size.
    for (const Row& row : rows)
        for (std::size_t c = 0; c < row.size() && c < columns; ++c) bytes += row[c].size();
    common::TextTable table;
    table.reserve(rows.size(), rows.size() * columns, bytes);
    for (Row& row : rows) {
        for (std::size_t c = 0; c < columns; ++c)
            table.addCell(c < row.size() ? std::string_view(row[c]) : std::string_view());
        table.endRow();
        // Each source row is freed once it is copied, so the rows read and the block never both
        // stay whole.
        Row().swap(row);
    }
    rows.clear();
    takeLoaded(state, std::move(table));
}

void loadRows(GridState& state, common::TextTable&& rows) {
    const long columns = state.NBRKOL;
    // The block is taken over as it is when its rows have exactly NBRKOL cells or it holds no
    // rows; otherwise it is copied cell by cell into a block of NBRKOL columns.
    if (rows.uniformCellCount() == columns || rows.empty()) {
        takeLoaded(state, std::move(rows));
        return;
    }
    common::TextTable fitted;
    fitted.reserve(rows.size(), rows.size() * static_cast<std::size_t>(columns), rows.textBytes());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < static_cast<std::size_t>(columns); ++c)
            fitted.addCell(rows.cell(r, c));
        fitted.endRow();
    }
    rows = common::TextTable();
    takeLoaded(state, std::move(fitted));
}

void rebuildSearchKeys(GridState& state) {
    SearchKeys& keys = state.searchKeys;
    keys.clear();
    // When NSORTCOL is out of range, the keys stay cleared with column 0, which searchRow treats
    // as having no keys.
    if (state.NSORTCOL < 1 || state.NSORTCOL > state.NBRKOL) return;
    const std::size_t column = static_cast<std::size_t>(state.NSORTCOL) - 1;
    keys.column = state.NSORTCOL;
    const std::size_t n = state.ADATA.size();
    keys.starts.reserve(n);
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < n; ++i) bytes += state.ADATA.cell(i, column).size() + 1;
    keys.text.reserve(bytes + bytes / 8);
    for (std::size_t i = 0; i < n; ++i) {
        // Each key is preceded by a NUL, and its start is the position after it: keys "AB" and "C"
        // give starts 1 and 4.
        keys.text += '\0';
        keys.starts.push_back(static_cast<std::uint32_t>(keys.text.size()));
        appendUpperText(state.ADATA.cell(i, column), keys.text);
    }
}

}  // namespace gridtoolbar
