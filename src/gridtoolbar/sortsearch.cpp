// Three-state column sort and incremental search on a list window's grid state.
#include "gridtoolbar/sortsearch.h"

#include "gridtoolbar/gridtext.h"

#include "common/collation.h"

#include <string.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace gridtoolbar {
namespace {

// Index of the row that is current for the sort and for MA_SETFRN, or nothing.
std::optional<std::size_t> currentRowIndex(const GridState& state,
                                           const std::vector<int>& selection) {
    if (state.ADATA.empty()) return std::nullopt;
    int row = 1;
    if (!selection.empty()) row = *std::min_element(selection.begin(), selection.end());
    if (row < 1 || static_cast<std::size_t>(row) > state.ADATA.size()) return std::nullopt;
    return static_cast<std::size_t>(row) - 1;
}

// The block of ADATA with the cells of some rows replaced: row p - 1 (load position p) from
// replacement(p - 1) when it gives one, else as it was. The display order stays.
template <class Replacement>
void replaceCells(GridState& state, const Replacement& replacement) {
    const DisplayRows& old = state.ADATA;
    const std::size_t columns = static_cast<std::size_t>(state.NBRKOL);
    const std::vector<std::uint32_t>& order = old.rows.order();
    const common::TextTable& texts = old.rows.texts();
    // Display place of each block row.
    std::vector<std::uint32_t> placeOf(texts.size(), std::numeric_limits<std::uint32_t>::max());
    for (std::size_t i = 0; i < order.size(); ++i)
        placeOf[order[i]] = static_cast<std::uint32_t>(i);
    auto table = std::make_shared<common::TextTable>();
    table->reserve(texts.size(), texts.size() * columns, texts.textBytes());
    for (std::size_t t = 0; t < texts.size(); ++t) {
        const std::uint32_t place = placeOf[t];
        bool replaced = false;
        if (place != std::numeric_limits<std::uint32_t>::max())
            replaced = replacement(place, *table);
        if (!replaced) {
            for (std::size_t c = 0; c < columns; ++c) table->addCell(texts.cell(t, c));
            table->endRow();
        }
    }
    std::vector<std::uint32_t> keep = order;
    state.ADATA.rows = ui::GridRows(std::move(table), std::move(keep));
    // The row's text may have changed; the next sort makes the search keys again.
    state.searchKeys.clear();
}

// The first 8 bytes of a key as one number whose order is the order of the bytes.
std::uint64_t prefixOf(std::string_view key) {
    std::uint64_t prefix = 0;
    const std::size_t n = std::min<std::size_t>(key.size(), 8);
    for (std::size_t i = 0; i < 8; ++i)
        prefix = (prefix << 8) | (i < n ? static_cast<unsigned char>(key[i]) : 0u);
    return prefix;
}

struct SortItem {
    std::uint64_t prefix;
    std::uint32_t place;  // display place before the sort
};

// Views into one block of texts: an entry left unset by a caller's copy stays as it was.
class KeyBlock {
public:
    explicit KeyBlock(std::size_t count) : ends_(count, kNone) {}
    std::string& text() { return text_; }
    void endKey(std::size_t i) { ends_[i] = text_.size(); }
    // Points the views of the keys put into the block at their place in it.
    void fill(std::vector<std::string_view>& views) const {
        std::size_t begin = 0;
        for (std::size_t i = 0; i < ends_.size(); ++i) {
            if (ends_[i] == kNone) continue;
            views[i] = std::string_view(text_).substr(begin, ends_[i] - begin);
            begin = ends_[i];
        }
    }

private:
    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    std::string text_;
    std::vector<std::size_t> ends_;
};

// The keys of one column for each row in its place before the sort.
struct ColumnKeys {
    // The upper-cased texts (the unchanged text for the ID order): what the search looks in.
    std::vector<std::string_view> search;
    // What the rows are ordered by: the search keys, or their Macedonian sort keys.
    std::vector<std::string_view> order;
    KeyBlock upper{0}, collation{0};
};

// By the column's upper-cased text when upperCased, else by its unchanged text (the row ID).
// A text that upper-casing leaves as it is (digits, dates, amounts) is its own key and is not
// copied. A column whose texts hold a letter is ordered alphabetically (Macedonian order of
// its upper-cased texts); one of digits, blanks and punctuation only keeps the order of its
// bytes, so amounts padded to one width and dates sort as they always have.
// The keys point into the blocks of keys itself, which the caller keeps while it uses them.
void columnKeys(const DisplayRows& rows, std::size_t c, bool upperCased, ColumnKeys& keys) {
    const std::size_t count = rows.size();
    keys.search.resize(count);
    keys.upper = KeyBlock(count);
    bool letters = false;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view cell = rows.cell(i, c);
        if (!upperCased || upperTextIsSame(cell)) {
            keys.search[i] = cell;
        } else {
            appendUpperText(cell, keys.upper.text());
            keys.upper.endKey(i);
        }
        letters = letters || (upperCased && common::needsCollation(cell));
    }
    keys.upper.fill(keys.search);
    if (!letters) {
        keys.order = keys.search;
        return;
    }
    keys.order.resize(count);
    keys.collation = KeyBlock(count);
    for (std::size_t i = 0; i < count; ++i) {
        common::appendCollationKey(keys.search[i], keys.collation.text());
        keys.collation.endKey(i);
    }
    keys.collation.fill(keys.order);
}

// The places of the rows in their new order: ascending or descending by their keys, stably in
// both directions.
std::vector<SortItem> sortedItems(const ColumnKeys& keys, bool descending) {
    // Rows are ordered by their first 8 bytes as one number, and by the whole key only when
    // those are equal. std::string_view compares its bytes as unsigned values, which for UTF-8
    // is the order of the code points and for sort keys the order they stand for.
    const std::vector<std::string_view>& order = keys.order;
    std::vector<SortItem> items(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        items[i] = {prefixOf(order[i]), static_cast<std::uint32_t>(i)};
    const auto ascending = [&](const SortItem& a, const SortItem& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        return order[a.place] < order[b.place];
    };
    if (descending) {
        // Descending with its own comparison, not a reversed ascending sort, so that rows with
        // equal keys keep the order they had before the click.
        std::stable_sort(items.begin(), items.end(),
                         [&](const SortItem& a, const SortItem& b) { return ascending(b, a); });
    } else {
        std::stable_sort(items.begin(), items.end(), ascending);
    }
    return items;
}

// The upper-cased keys, in the new order, serve the search until the next change of the rows.
void keepSearchKeys(SearchKeys& search, int column, const std::vector<std::string_view>& keys,
                    const std::vector<SortItem>& items) {
    std::size_t total = keys.size();
    for (const std::string_view key : keys) total += key.size();
    if (total > std::numeric_limits<std::uint32_t>::max()) return;
    search.column = column;
    search.starts.reserve(keys.size());
    search.text.reserve(total);
    for (const SortItem& item : items) {
        search.text += '\0';
        search.starts.push_back(static_cast<std::uint32_t>(search.text.size()));
        search.text += keys[item.place];
    }
}

}  // namespace

void setCurrentRow(GridState& state, const std::vector<int>& selection) {
    const auto index = currentRowIndex(state, selection);
    if (!index) return;
    state.NCURFRN = state.ADATA.position(*index);
}

void storeDisplayedRows(GridState& state, const ui::GridRows& grid) {
    if (grid.sameAs(state.ADATA.rows)) return;
    const std::size_t n = std::min(grid.size(), state.ADATA.size());
    const std::size_t columns = static_cast<std::size_t>(state.NBRKOL);
    const auto rowDiffers = [&](std::size_t i) {
        if (grid.cellCount(i) != columns) return true;
        for (std::size_t c = 0; c < columns; ++c)
            if (grid.cell(i, c) != state.ADATA.cell(i, c)) return true;
        return false;
    };
    bool differs = false;
    for (std::size_t i = 0; !differs && i < n; ++i) differs = rowDiffers(i);
    if (!differs) return;
    replaceCells(state, [&](std::uint32_t at, common::TextTable& table) {
        if (at >= n) return false;
        for (std::size_t c = 0; c < columns; ++c) table.addCell(grid.cell(at, c));
        table.endRow();
        return true;
    });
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

    const std::size_t c = sortState == 0 ? 0 : static_cast<std::size_t>(column) - 1;
    ColumnKeys keys;
    columnKeys(state.ADATA, c, sortState != 0, keys);
    const std::vector<SortItem> items = sortedItems(keys, sortState == 2);

    const std::vector<std::uint32_t>& before = state.ADATA.rows.order();
    const std::size_t count = items.size();
    std::vector<std::uint32_t> order(count);
    for (std::size_t i = 0; i < count; ++i) order[i] = before[items[i].place];
    for (std::size_t i = 0; i < count && !outcome.selectRow; ++i)
        if (static_cast<int>(order[i]) + 1 == state.NCURFRN)
            outcome.selectRow = static_cast<int>(i) + 1;

    state.searchKeys.clear();
    if (sortState == 0) {
        state.NSORTCOL = 0;
    } else {
        outcome.headers[c] += sortState == 1 ? kAscendingMark : kDescendingMark;
        state.NSORTCOL = column;
        keepSearchKeys(state.searchKeys, column, keys.search, items);
    }
    state.ADATA.rows.setOrder(std::move(order));
    return outcome;
}

std::optional<int> searchRow(const GridState& state, std::string_view text) {
    if (state.NSORTCOL < 1 || state.NSORTCOL > state.NBRKOL || isBlankText(text))
        return std::nullopt;
    const std::string wanted = upperText(text);
    const std::size_t column = static_cast<std::size_t>(state.NSORTCOL) - 1;

    // Comparing the leading bytes of the upper-cased cell with the upper-cased text is
    // comparing their first k characters, k being the text's number of characters, since both
    // are whole UTF-8 sequences.
    const SearchKeys& keys = state.searchKeys;
    if (keys.column == state.NSORTCOL && keys.starts.size() == state.ADATA.size() &&
        wanted.find('\0') == std::string::npos) {
        // First pass: the text right after a key's NUL is a key that begins with it; second
        // pass: the first place anywhere. Neither can run across two keys.
        const std::string beginning = '\0' + wanted;
        const void* hit =
            ::memmem(keys.text.data(), keys.text.size(), beginning.data(), beginning.size());
        if (hit != nullptr) {
            const auto at =
                static_cast<std::size_t>(static_cast<const char*>(hit) - keys.text.data()) + 1;
            const auto it = std::lower_bound(keys.starts.begin(), keys.starts.end(), at);
            return static_cast<int>(it - keys.starts.begin()) + 1;
        }
        hit = ::memmem(keys.text.data(), keys.text.size(), wanted.data(), wanted.size());
        if (hit == nullptr) return std::nullopt;
        const auto at = static_cast<std::size_t>(static_cast<const char*>(hit) - keys.text.data());
        const auto it = std::upper_bound(keys.starts.begin(), keys.starts.end(), at);
        return static_cast<int>(it - keys.starts.begin());
    }

    // Both passes in one scan: a row whose upper-cased cell begins with the text wins at
    // once; otherwise the first row that contains it.
    std::optional<int> firstContaining;
    std::string cell;
    for (std::size_t i = 0; i < state.ADATA.size(); ++i) {
        upperTextInto(state.ADATA.cell(i, column), cell);
        if (cell.starts_with(wanted)) return static_cast<int>(i) + 1;
        if (!firstContaining && cell.find(wanted) != std::string::npos)
            firstContaining = static_cast<int>(i) + 1;
    }
    return firstContaining;
}

}  // namespace gridtoolbar
