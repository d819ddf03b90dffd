// A forward iterator over a container that hands out its elements by value through
// operator[] (rows made from a block of texts, not kept as objects of their own).
#pragma once

#include <cstddef>
#include <iterator>

namespace common {

template <typename Owner, typename Value>
class IndexIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Value;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Value;
    IndexIterator() = default;
    IndexIterator(const Owner* owner, std::size_t at) : owner_(owner), at_(at) {}
    Value operator*() const { return (*owner_)[at_]; }
    IndexIterator& operator++() {
        ++at_;
        return *this;
    }
    IndexIterator operator++(int) {
        IndexIterator before = *this;
        ++at_;
        return before;
    }
    bool operator==(const IndexIterator& o) const { return at_ == o.at_; }

private:
    const Owner* owner_ = nullptr;
    std::size_t at_ = 0;
};

}  // namespace common
