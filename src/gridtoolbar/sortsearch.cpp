// Three-state column sort and incremental search on a list window's grid state.
#include "gridtoolbar/sortsearch.h"

#include "gridtoolbar/gridtext.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <stdexcept>

namespace gridtoolbar {
namespace {

// Cell index column (0-based) of a row, empty when the row is short.
std::string_view cellOf(const Row& row, std::size_t column) {
    return column < row.size() ? std::string_view(row[column]) : std::string_view();
}

// Index of the row that is current for the sort and for MA_SETFRN, or nothing.
std::optional<std::size_t> currentRowIndex(const GridState& state,
                                           const std::vector<int>& selection) {
    if (state.ADATA.empty()) return std::nullopt;
    int row = 1;
    if (!selection.empty()) row = *std::min_element(selection.begin(), selection.end());
    if (row < 1 || static_cast<std::size_t>(row) > state.ADATA.size()) return std::nullopt;
    return static_cast<std::size_t>(row) - 1;
}

}  // namespace

void setCurrentRow(GridState& state, const std::vector<int>& selection) {
    const auto index = currentRowIndex(state, selection);
    if (!index) return;
    if (const auto position = loadPosition(state.ADATA[*index])) state.NCURFRN = *position;
}

void storeDisplayedCells(GridState& state, int row, std::span<const std::string> cells) {
    if (row < 1 || static_cast<std::size_t>(row) > state.ADATA.size())
        throw std::out_of_range("grid row " + std::to_string(row) + " does not exist");
    Row& target = state.ADATA[static_cast<std::size_t>(row) - 1];
    const std::size_t columns = static_cast<std::size_t>(state.NBRKOL);
    // Nearly always the grid still shows what was loaded: nothing to copy, and the search keys
    // stay valid.
    if (cells.size() == columns && target.size() == columns + 1 &&
        std::equal(cells.begin(), cells.end(), target.begin()))
        return;
    std::string position = target.size() > columns ? std::move(target.back()) : std::string();
    target.assign(cells.begin(), cells.end());
    target.resize(columns);
    target.push_back(std::move(position));
    // The row's text may have changed; the next sort makes the search keys again.
    state.searchKeys.clear();
}

SortOutcome sortColumn(GridState& state, int column, const std::vector<int>& selection) {
    if (column < 1 || column > state.NBRKOL)
        throw std::out_of_range("sort column " + std::to_string(column) + " does not exist");
    setCurrentRow(state, selection);

    const std::size_t columns = static_cast<std::size_t>(state.NBRKOL);
    if (state.ACOLORDER.size() < columns + 1) state.ACOLORDER.resize(columns + 1, 0);
    int& sortState = state.ACOLORDER[static_cast<std::size_t>(column) - 1];
    sortState = sortState == 0 ? 1 : sortState == 1 ? 2 : 0;

    SortOutcome outcome;
    outcome.headers = state.AORGHEADERS;
    outcome.headers.resize(columns);

    const std::size_t count = state.ADATA.size();
    std::vector<std::uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0u);

    if (sortState == 0) {
        // Back to the order of the row IDs, compared as they stand.
        std::vector<std::string_view> keys(count);
        for (std::size_t i = 0; i < count; ++i) keys[i] = cellOf(state.ADATA[i], 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
        state.NSORTCOL = 0;
        state.searchKeys.clear();
    } else {
        // The upper-cased keys are made once per sort. std::string compares its bytes as
        // unsigned values, which for UTF-8 is the order of the code points.
        const std::size_t c = static_cast<std::size_t>(column) - 1;
        std::vector<std::string> keys(count);
        for (std::size_t i = 0; i < count; ++i) upperTextInto(cellOf(state.ADATA[i], c), keys[i]);
        if (sortState == 1) {
            std::stable_sort(order.begin(), order.end(),
                             [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
            outcome.headers[c] += kAscendingMark;
        } else {
            // Descending with its own comparison, not a reversed ascending sort, so that rows
            // with equal keys keep the order they had before the click.
            std::stable_sort(order.begin(), order.end(),
                             [&](std::uint32_t a, std::uint32_t b) { return keys[b] < keys[a]; });
            outcome.headers[c] += kDescendingMark;
        }
        state.NSORTCOL = column;
        // The keys, in the new order, serve the search until the next change of the rows.
        SearchKeys& search = state.searchKeys;
        search.clear();
        search.column = column;
        search.ends.reserve(count);
        std::size_t total = 0;
        for (const std::string& key : keys) total += key.size();
        search.text.reserve(total);
        for (const std::uint32_t index : order) {
            search.text += keys[index];
            search.ends.push_back(search.text.size());
        }
    }

    Rows sorted;
    sorted.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        Row& row = state.ADATA[order[i]];
        if (!outcome.selectRow && loadPosition(row) == state.NCURFRN)
            outcome.selectRow = static_cast<int>(i) + 1;
        sorted.push_back(std::move(row));
    }
    state.ADATA = std::move(sorted);
    return outcome;
}

std::optional<int> searchRow(const GridState& state, std::string_view text) {
    if (state.NSORTCOL < 1 || state.NSORTCOL > state.NBRKOL || isBlankText(text))
        return std::nullopt;
    const std::string wanted = upperText(text);
    const std::size_t column = static_cast<std::size_t>(state.NSORTCOL) - 1;

    // Both passes in one scan: a row whose upper-cased cell begins with the text wins at
    // once; otherwise the first row that contains it. Comparing the leading bytes of the
    // upper-cased cell with the upper-cased text is comparing their first k characters,
    // k being the text's number of characters, since both are whole UTF-8 sequences.
    std::optional<int> firstContaining;
    const auto check = [&](std::size_t index, std::string_view cell) {
        if (cell.starts_with(wanted)) return true;
        if (!firstContaining && cell.find(wanted) != std::string_view::npos)
            firstContaining = static_cast<int>(index) + 1;
        return false;
    };
    const SearchKeys& keys = state.searchKeys;
    if (keys.column == state.NSORTCOL && keys.ends.size() == state.ADATA.size()) {
        const std::string_view text(keys.text);
        std::size_t begin = 0;
        for (std::size_t i = 0; i < keys.ends.size(); ++i) {
            if (check(i, text.substr(begin, keys.ends[i] - begin))) return static_cast<int>(i) + 1;
            begin = keys.ends[i];
        }
    } else {
        std::string cell;
        for (std::size_t i = 0; i < state.ADATA.size(); ++i) {
            upperTextInto(cellOf(state.ADATA[i], column), cell);
            if (check(i, cell)) return static_cast<int>(i) + 1;
        }
    }
    return firstContaining;
}

}  // namespace gridtoolbar
