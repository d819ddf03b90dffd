// Opening and loading of a list window's grid state.
#include "gridtoolbar/gridstate.h"

#include "gridtoolbar/gridtext.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace gridtoolbar {

void initGridState(GridState& state, const std::vector<std::string>& headers) {
    state.NBRKOL = static_cast<int>(headers.size());
    state.ADATA.clear();
    state.ACOLORDER.assign(headers.size() + 1, 0);
    state.NCURFRN = 0;
    state.AORGHEADERS = headers;
    state.NSORTCOL = 0;
    state.searchKeys.clear();
}

void loadRows(GridState& state, Rows&& rows) {
    const std::size_t columns = static_cast<std::size_t>(state.NBRKOL);
    Rows loaded;
    loaded.reserve(rows.size());
    int position = 0;
    for (Row& row : rows) {
        row.reserve(columns + 1);
        row.resize(columns);
        row.push_back(std::to_string(++position));
        loaded.push_back(std::move(row));
    }
    rows.clear();
    state.ADATA = std::move(loaded);
    state.ACOLORDER.assign(columns + 1, 0);
    // The search column stays, over rows in a new order.
    rebuildSearchKeys(state);
}

void rebuildSearchKeys(GridState& state) {
    SearchKeys& keys = state.searchKeys;
    keys.clear();
    if (state.NSORTCOL < 1 || state.NSORTCOL > state.NBRKOL) return;
    const std::size_t column = static_cast<std::size_t>(state.NSORTCOL) - 1;
    keys.column = state.NSORTCOL;
    keys.ends.reserve(state.ADATA.size());
    std::string upper;
    for (const Row& row : state.ADATA) {
        if (column < row.size())
            upperTextInto(row[column], upper);
        else
            upper.clear();
        keys.text += upper;
        keys.ends.push_back(keys.text.size());
    }
}

std::span<const std::string> displayedCells(const GridState& state, int row) {
    if (row < 1 || static_cast<std::size_t>(row) > state.ADATA.size())
        throw std::out_of_range("grid row " + std::to_string(row) + " does not exist");
    const Row& cells = state.ADATA[static_cast<std::size_t>(row) - 1];
    const std::size_t shown = std::min(cells.size(), static_cast<std::size_t>(state.NBRKOL));
    return {cells.data(), shown};
}

std::optional<int> loadPosition(const Row& row) {
    if (row.empty()) return std::nullopt;
    const std::string& text = row.back();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace gridtoolbar
