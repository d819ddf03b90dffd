/*
 * Builds a WHERE text and its bound values together; each condition after the first is joined with
 * " AND ", and every value is pushed in call order.
 */
#include "data/conditions.h"

namespace data {

Conditions& Conditions::add(std::string_view condition) {
    if (any_) text_ += " AND ";
    text_ += condition;
    any_ = true;
    return *this;
}

Conditions& Conditions::add(std::string_view comparison, const std::string& value) {
    binds_.push_back(value);
    return add(comparison);
}

Conditions& Conditions::addIfSet(std::string_view comparison, const std::string& value) {
    // An empty value adds kAlwaysTrue and no bind, so the binds still match the "?" placeholders
    // that are left in the text.
    return value.empty() ? add(kAlwaysTrue) : add(comparison, value);
}

}  // namespace data
