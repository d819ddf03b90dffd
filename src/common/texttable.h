// A table of texts kept in one block: every cell's bytes end to end, the end of each cell and
// the end of each row as numbers. A list of 100,000 rows of 31 columns then costs its text and
// four bytes a cell, instead of a heap string (32 bytes and often an allocation) per cell.
//
// Rows are appended (cell by cell or a whole row at once) and never changed afterwards; a row
// may hold any number of cells. Reading a cell outside a row gives the empty text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// A growable array of plain values. A small block lives on malloc/realloc; a large one (from
// kMappedBytes on) is mapped from the system and grows with mremap, which moves its pages
// instead of copying them, whatever thresholds the C library's allocator was given. So a table
// filled from a query does not hold two copies of its text while it grows, and leaves no freed
// blocks behind on the heap.
template <class T>
class PlainBuffer {
public:
    PlainBuffer() = default;
    PlainBuffer(const PlainBuffer& other) { assign(other); }
    PlainBuffer& operator=(const PlainBuffer& other) {
        if (this != &other) assign(other);
        return *this;
    }
    PlainBuffer(PlainBuffer&& other) noexcept
        : data_(other.data_), size_(other.size_), capacity_(other.capacity_) {
        other.data_ = nullptr;
        other.size_ = other.capacity_ = 0;
    }
    PlainBuffer& operator=(PlainBuffer&& other) noexcept {
        if (this != &other) {
            release();
            data_ = other.data_;
            size_ = other.size_;
            capacity_ = other.capacity_;
            other.data_ = nullptr;
            other.size_ = other.capacity_ = 0;
        }
        return *this;
    }
    ~PlainBuffer() { release(); }

    std::size_t size() const { return size_; }
    const T* data() const { return data_; }
    T* data() { return data_; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    T& operator[](std::size_t i) { return data_[i]; }

    void reserve(std::size_t n) {
        if (n > capacity_) reallocate(n);
    }
    void push_back(T value) {
        if (size_ == capacity_) grow(size_ + 1);
        data_[size_++] = value;
    }
    void append(const T* values, std::size_t n) {
        if (n == 0) return;
        if (size_ + n > capacity_) grow(size_ + n);
        std::memcpy(data_ + size_, values, n * sizeof(T));
        size_ += n;
    }
    void clear() { size_ = 0; }
    void shrinkToFit() {
        if (capacity_ > size_) reallocate(size_);
    }

private:
    void grow(std::size_t needed) {
        std::size_t next = capacity_ < 64 ? 64 : capacity_ + capacity_ / 2;
        reallocate(next < needed ? needed : next);
    }
    void reallocate(std::size_t n);
    // Gives the block back (to the heap or the system, as it was taken); data_ is left dangling.
    void release() noexcept;
    void assign(const PlainBuffer& other) {
        clear();
        reserve(other.size_);
        append(other.data_, other.size_);
    }

    T* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// True when two tables of texts hold the same rows of the same cells: anything with size(),
// cellCount(row) and cell(row, column), 0-based.
template <class A, class B>
bool sameCells(const A& a, const B& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t r = 0; r < a.size(); ++r) {
        const std::size_t n = a.cellCount(r);
        if (n != b.cellCount(r)) return false;
        for (std::size_t c = 0; c < n; ++c)
            if (a.cell(r, c) != b.cell(r, c)) return false;
    }
    return true;
}

class TextTable {
public:
    // Number of rows.
    std::size_t size() const { return rowEnds_.size(); }
    bool empty() const { return rowEnds_.size() == 0; }
    // Number of cells of a row (0-based); 0 outside the table.
    std::size_t cellCount(std::size_t row) const;
    // The text of a cell (0-based row and column); empty outside the table or the row.
    std::string_view cell(std::size_t row, std::size_t column) const;
    // The cells of a row as strings.
    std::vector<std::string> rowCopy(std::size_t row) const;
    // The number of cells every row has, or nothing (-1) when the rows differ; 0 when empty.
    long uniformCellCount() const { return uniform_; }
    // Bytes of all texts together.
    std::size_t textBytes() const { return text_.size(); }

    // Room for so many rows, cells and bytes of text, so that a known size grows nothing.
    void reserve(std::size_t rows, std::size_t cells, std::size_t bytes);
    // Appends a cell to the row being built; endRow closes it (a row of no cells is a row too).
    void addCell(std::string_view text);
    void endRow();
    // Appends a whole row.
    void addRow(std::span<const std::string> cells);
    void addRow(std::span<const std::string_view> cells);
    void addRow(std::initializer_list<std::string_view> cells);
    // Gives back the room that reserve or growth left over.
    void shrinkToFit();

    bool operator==(const TextTable& other) const;

private:
    std::size_t firstCell(std::size_t row) const { return row == 0 ? 0 : rowEnds_[row - 1]; }
    std::size_t cellBegin(std::size_t index) const { return index == 0 ? 0 : cellEnds_[index - 1]; }

    PlainBuffer<char> text_;
    PlainBuffer<std::uint32_t> cellEnds_;  // byte offset where each cell ends
    PlainBuffer<std::uint32_t> rowEnds_;   // index in cellEnds_ after each row's last cell
    long uniform_ = 0;
};

}  // namespace common
