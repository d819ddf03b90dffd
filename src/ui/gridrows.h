// The rows of a grid: their texts in one block (common::TextTable) and the order in which the
// grid shows them. The texts are shared, never copied, between the grid, its list window's grid
// state and the exports: a list loaded from a query is held once, however many of them read it.
//
// A shared block of texts is never changed: a change of one holder's rows (a row added,
// replaced) first gives that holder a block of its own (copy on write), so the others keep what
// they had. Reordering changes only the holder's order, four bytes a row.
#pragma once

#include "common/indexiterator.h"
#include "common/texttable.h"

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class GridRows {
public:
    using Row = std::vector<std::string>;
    using Rows = std::vector<Row>;

    GridRows() = default;
    // The rows given, in that order.
    GridRows(Rows rows);  // NOLINT: a grid's rows may be given as plain rows
    // The rows of a table, in table order, sharing nothing.
    explicit GridRows(common::TextTable&& texts);
    // Shown rows texts[order[0]], texts[order[1]], ...; every entry must be a row of texts.
    GridRows(std::shared_ptr<common::TextTable> texts, std::vector<std::uint32_t> order);

    std::size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }
    // Cell of a shown row (both 0-based), empty outside; valid until the rows change.
    std::string_view cell(std::size_t row, std::size_t column) const {
        return row < order_.size() ? texts_->cell(order_[row], column) : std::string_view();
    }
    std::size_t cellCount(std::size_t row) const {
        return row < order_.size() ? texts_->cellCount(order_[row]) : 0;
    }
    // A copy of a shown row; at() throws std::out_of_range outside.
    Row operator[](std::size_t row) const { return texts_->rowCopy(order_[row]); }
    Row at(std::size_t row) const;
    Row front() const { return (*this)[0]; }
    Row back() const { return (*this)[size() - 1]; }
    // Copies of all rows in their order.
    Rows toRows() const;
    operator Rows() const { return toRows(); }  // NOLINT: reads as the plain rows it shows

    // Same texts in the same order, compared as texts.
    bool operator==(const GridRows& other) const;
    bool operator==(const Rows& other) const;

    // True when both show the same rows of the same block of texts in the same order: nothing
    // changed one of them since they were made from each other.
    bool sameAs(const GridRows& other) const {
        return texts_ == other.texts_ && order_ == other.order_;
    }

    // The block of texts (table order) and whether another holder reads the same block.
    const common::TextTable& texts() const;
    bool sharesTextsWith(const GridRows& other) const { return texts_ == other.texts_; }
    // Table row shown as each row.
    const std::vector<std::uint32_t>& order() const { return order_; }
    // Shows the same rows in a new order: a permutation of order().
    void setOrder(std::vector<std::uint32_t> order) { order_ = std::move(order); }

    void push_back(const Row& cells);
    void set(std::size_t row, const Row& cells);
    void erase(std::size_t row);
    void clear();

    // Iteration over copies of the rows (tests and small lists; the large ones use cell()).
    using const_iterator = common::IndexIterator<GridRows, Row>;
    using iterator = const_iterator;
    using value_type = Row;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    // A table of this holder's own to change: the shown rows copied in their order when the
    // block is shared (or mostly rows no longer shown), the block itself otherwise.
    common::TextTable& ownTexts();

    // Never null while a row is shown; changed only while no other holder shares it.
    std::shared_ptr<common::TextTable> texts_;
    std::vector<std::uint32_t> order_;
};

}  // namespace ui
