// The conditions a list window appends to its query after " WHERE ": joined by " AND " in the
// order they are added, their values bound in the same order. A condition that the user left
// unset stands as the always-true " 1 = 1 ", so that the statement keeps its shape, and each
// value its place, whichever conditions are set.
#pragma once

#include "data/db.h"

#include <string>
#include <string_view>

namespace data {

// What stands for a condition that is not set.
inline constexpr std::string_view kAlwaysTrue = " 1 = 1 ";

class Conditions {
public:
    // A condition without a value.
    Conditions& add(std::string_view condition);
    // A comparison holding one "?", with its value bound.
    Conditions& add(std::string_view comparison, const std::string& value);
    // The same, or kAlwaysTrue when the value is empty (not set).
    Conditions& addIfSet(std::string_view comparison, const std::string& value);

    // The conditions joined by " AND ".
    const std::string& text() const { return text_; }
    // Their values, in the order of their "?".
    const Binds& binds() const { return binds_; }

private:
    std::string text_;
    Binds binds_;
    bool any_ = false;
};

}  // namespace data
