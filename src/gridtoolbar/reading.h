// The grid reading that the exports write: a header row, then the rows of the grid, read in
// place. It is a view, never a copy: over the grid's own headers and rows (the list window's
// block of texts), or over plain rows whose first row is the header row. It must not outlive
// what it reads.
#pragma once

#include "gridtoolbar/gridstate.h"
#include "ui/gridrows.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gridtoolbar {

class Reading {
public:
    // Plain rows, the header row first.
    Reading(const Rows& rows) : plain_(&rows) {}  // NOLINT: plain rows read as they are
    // The headers, then the grid's first rowCount rows (all of them when it has fewer).
    Reading(const std::vector<std::string>& headers, const ui::GridRows& rows,
            std::size_t rowCount = SIZE_MAX)
        : headers_(&headers), rows_(&rows), rowCount_(std::min(rowCount, rows.size())) {}

    // Rows of the reading, the header row included.
    std::size_t size() const { return plain_ ? plain_->size() : rowCount_ + 1; }
    std::size_t cellCount(std::size_t row) const {
        if (plain_) return row < plain_->size() ? (*plain_)[row].size() : 0;
        if (row == 0) return headers_->size();
        return row <= rowCount_ ? rows_->cellCount(row - 1) : 0;
    }
    // Cell of a reading row (0 is the header row) and column (0-based); empty outside.
    std::string_view cell(std::size_t row, std::size_t column) const {
        if (plain_) {
            if (row >= plain_->size() || column >= (*plain_)[row].size()) return {};
            return (*plain_)[row][column];
        }
        if (row == 0)
            return column < headers_->size() ? std::string_view((*headers_)[column])
                                             : std::string_view();
        return row <= rowCount_ ? rows_->cell(row - 1, column) : std::string_view();
    }

private:
    const Rows* plain_ = nullptr;
    const std::vector<std::string>* headers_ = nullptr;
    const ui::GridRows* rows_ = nullptr;
    std::size_t rowCount_ = 0;
};

}  // namespace gridtoolbar
