// The rows of a grid over a shared block of texts.
#include "ui/gridrows.h"

#include <numeric>
#include <stdexcept>

namespace ui {

namespace {

// Shows every table row in table order: n = 3 gives {0, 1, 2}.
std::vector<std::uint32_t> identity(std::size_t n) {
    std::vector<std::uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    return order;
}

}  // namespace

GridRows::GridRows(Rows rows) {
    auto table = std::make_shared<common::TextTable>();
    std::size_t cells = 0, bytes = 0;
    for (const Row& row : rows) {
        cells += row.size();
        for (const std::string& c : row) bytes += c.size();
    }
    // The first pass totals rows, cells and bytes so the table is allocated once: rows {"ab","c"}
    // and {"d"} reserve 2 rows, 3 cells and 4 bytes.
    table->reserve(rows.size(), cells, bytes);
    for (Row& row : rows) {
        table->addRow(row);
        Row().swap(row);  // what is copied goes at once
    }
    order_ = identity(table->size());
    texts_ = std::move(table);
}

GridRows::GridRows(common::TextTable&& texts)
    : texts_(std::make_shared<common::TextTable>(std::move(texts))),
      order_(identity(texts_->size())) {}

// Only the range of each entry is checked, so a table row may be shown twice; with null texts n is
// 0, and only an empty order passes.
GridRows::GridRows(std::shared_ptr<common::TextTable> texts, std::vector<std::uint32_t> order)
    : texts_(std::move(texts)), order_(std::move(order)) {
    const std::size_t n = texts_ ? texts_->size() : 0;
    for (std::uint32_t i : order_)
        if (i >= n) throw std::out_of_range("grid row shows no row of its texts");
}

const common::TextTable& GridRows::texts() const {
    // After clear() or default construction texts_ is null, so callers get this empty table
    // instead.
    static const common::TextTable none;
    return texts_ ? *texts_ : none;
}

GridRows::Row GridRows::at(std::size_t row) const {
    if (row >= size())
        throw std::out_of_range("grid row " + std::to_string(row + 1) + " does not exist");
    return (*this)[row];
}

GridRows::Rows GridRows::toRows() const {
    Rows out;
    out.reserve(size());
    for (std::size_t r = 0; r < size(); ++r) out.push_back((*this)[r]);
    return out;
}

bool GridRows::operator==(const GridRows& other) const {
    // Equal block and order settle it without reading cells; otherwise the cells decide, so grids
    // over different blocks with the same texts compare equal.
    return (size() == other.size() && sameAs(other)) || common::sameCells(*this, other);
}

bool GridRows::operator==(const Rows& other) const {
    if (size() != other.size()) return false;
    for (std::size_t r = 0; r < size(); ++r) {
        const Row& want = other[r];
        if (cellCount(r) != want.size()) return false;
        for (std::size_t c = 0; c < want.size(); ++c)
            if (cell(r, c) != want[c]) return false;
    }
    return true;
}

common::TextTable& GridRows::ownTexts() {
    const std::size_t held = texts_ ? texts_->size() : 0;
    // A block of its own that mostly shows its rows is changed in place; otherwise the shown
    // rows move to a new block in their order, which also drops rows no longer shown.
    if (texts_ && texts_.use_count() == 1 && held <= 2 * order_.size() + 64) return *texts_;
    auto table = std::make_shared<common::TextTable>();
    // The spare row is for the row that push_back or set adds right after.
    table->reserve(order_.size() + 1, 0, 0);
    for (std::size_t r = 0; r < order_.size(); ++r) {
        const std::size_t n = cellCount(r);
        for (std::size_t c = 0; c < n; ++c) table->addCell(cell(r, c));
        table->endRow();
    }
    // After the copy, shown row r is table row r.
    order_ = identity(order_.size());
    texts_ = std::move(table);
    return *texts_;
}

void GridRows::push_back(const Row& cells) {
    common::TextTable& table = ownTexts();
    table.addRow(cells);
    order_.push_back(static_cast<std::uint32_t>(table.size() - 1));
}

void GridRows::set(std::size_t row, const Row& cells) {
    if (row >= size()) return;
    common::TextTable& table = ownTexts();
    // The old texts stay in the block, unshown, until a later ownTexts() copies only the shown
    // rows.
    table.addRow(cells);
    order_[row] = static_cast<std::uint32_t>(table.size() - 1);
}

void GridRows::erase(std::size_t row) {
    if (row >= size()) return;
    // Only the order loses the entry; the block and any other holders are untouched.
    order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(row));
}

void GridRows::clear() {
    texts_.reset();
    order_.clear();
}

}  // namespace ui
