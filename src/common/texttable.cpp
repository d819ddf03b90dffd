// The table of texts in one block.
#include "common/texttable.h"

#include <sys/mman.h>

#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace common {

namespace {

// From this size on a block is mapped from the system instead of taken from the heap.
constexpr std::size_t kMappedBytes = std::size_t{1} << 20;

// Whether a block is mapped or heap memory follows from its byte count alone, so giveBack and
// resizeBlock must be given the same count the block was taken with; PlainBuffer passes capacity_
// * sizeof(T) each time.
bool isMapped(std::size_t bytes) { return bytes >= kMappedBytes; }

void* takeBlock(std::size_t bytes) {
    if (!isMapped(bytes)) return std::malloc(bytes);
    void* block =
        ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap reports failure as MAP_FAILED, not nullptr, so it is turned into nullptr to give
    // callers one failure value.
    return block == MAP_FAILED ? nullptr : block;
}

void giveBack(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) return;
    if (isMapped(bytes))
        ::munmap(block, bytes);
    else
        std::free(block);
}

// The block resized from oldBytes to newBytes, its first `kept` bytes kept; nullptr (and the old
// block untouched) when there is no memory for it.
void* resizeBlock(void* block, std::size_t oldBytes, std::size_t newBytes, std::size_t kept) {
    if (block == nullptr) return takeBlock(newBytes);
    // Both sizes mapped: mremap may move the mapping and keeps its contents.
    if (isMapped(oldBytes) && isMapped(newBytes)) {
        void* moved = ::mremap(block, oldBytes, newBytes, MREMAP_MAYMOVE);
        return moved == MAP_FAILED ? nullptr : moved;
    }
    if (!isMapped(oldBytes) && !isMapped(newBytes)) return std::realloc(block, newBytes);
    // The block crosses the 1 MiB line, so neither realloc nor mremap can move it: for example 512
    // KiB of heap grown to 2 MiB takes a new mapping, copies the kept bytes and frees the heap
    // block.
    void* fresh = takeBlock(newBytes);
    if (fresh == nullptr) return nullptr;
    // When shrinking, kept may exceed newBytes, so the copy is capped at the new size.
    std::memcpy(fresh, block, kept < newBytes ? kept : newBytes);
    giveBack(block, oldBytes);
    return fresh;
}

}  // namespace

template <class T>
void PlainBuffer<T>::release() noexcept {
    giveBack(data_, capacity_ * sizeof(T));
}

template <class T>
void PlainBuffer<T>::reallocate(std::size_t n) {
    // A zero size releases the block and leaves the buffer empty, with no zero-byte block taken.
    if (n == 0) {
        release();
        data_ = nullptr;
        capacity_ = 0;
        return;
    }
    // Checked before n * sizeof(T) is formed, so the product cannot wrap to a small size.
    if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_alloc();
    void* grown = resizeBlock(data_, capacity_ * sizeof(T), n * sizeof(T), size_ * sizeof(T));
    // resizeBlock leaves the old block untouched on failure, so data_ and capacity_ still hold it
    // when bad_alloc is thrown.
    if (grown == nullptr) throw std::bad_alloc();
    data_ = static_cast<T*>(grown);
    capacity_ = n;
}

// The member templates are defined in this file, so only these two element types can be used.
template class PlainBuffer<char>;
template class PlainBuffer<std::uint32_t>;

namespace {

// Offsets are kept in 32 bits: a table of more than 4 GB of text is refused, never wrapped.
std::uint32_t offset(std::size_t value) {
    if (value > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("a text table holds at most 4 GB of text and 4 billion cells");
    return static_cast<std::uint32_t>(value);
}

}  // namespace

std::size_t TextTable::cellCount(std::size_t row) const {
    if (row >= size()) return 0;
    return rowEnds_[row] - firstCell(row);
}

std::string_view TextTable::cell(std::size_t row, std::size_t column) const {
    if (row >= size()) return {};
    const std::size_t first = firstCell(row);
    // A column past the row's last cell gives an empty view, as a row past the end does.
    if (column >= rowEnds_[row] - first) return {};
    const std::size_t index = first + column;
    const std::size_t begin = cellBegin(index);
    return std::string_view(text_.data() + begin, cellEnds_[index] - begin);
}

std::vector<std::string> TextTable::rowCopy(std::size_t row) const {
    std::vector<std::string> out;
    const std::size_t n = cellCount(row);
    out.reserve(n);
    for (std::size_t c = 0; c < n; ++c) out.emplace_back(cell(row, c));
    return out;
}

void TextTable::reserve(std::size_t rows, std::size_t cells, std::size_t bytes) {
    rowEnds_.reserve(rows);
    cellEnds_.reserve(cells);
    text_.reserve(bytes);
}

void TextTable::addCell(std::string_view text) {
    text_.append(text.data(), text.size());
    // cellEnds_ holds each cell's end offset in text_: cells "ab" then "c" give ends 2 and 3.
    cellEnds_.push_back(offset(text_.size()));
}

void TextTable::endRow() {
    // The new row's cells are those after the previous row's end: rowEnds_ {3} and 5 cell ends
    // give 2.
    const std::size_t cells = cellEnds_.size() - (empty() ? 0 : rowEnds_[size() - 1]);
    const long count = static_cast<long>(cells);
    // The first row sets the common cell count; any later row with another count makes it -1 for
    // good.
    if (empty())
        uniform_ = count;
    else if (uniform_ != count)
        uniform_ = -1;
    // Pushed last, so empty() and size() above still count only the earlier rows.
    rowEnds_.push_back(offset(cellEnds_.size()));
}

void TextTable::addRow(std::span<const std::string> cells) {
    for (const std::string& c : cells) addCell(c);
    endRow();
}

void TextTable::addRow(std::span<const std::string_view> cells) {
    for (std::string_view c : cells) addCell(c);
    endRow();
}

void TextTable::addRow(std::initializer_list<std::string_view> cells) {
    for (std::string_view c : cells) addCell(c);
    endRow();
}

void TextTable::shrinkToFit() {
    text_.shrinkToFit();
    cellEnds_.shrinkToFit();
    rowEnds_.shrinkToFit();
}

bool TextTable::operator==(const TextTable& other) const { return sameCells(*this, other); }

}  // namespace common
