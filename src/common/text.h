// Blank texts: what counts as "not entered" and what is cut from the ends of a shown value.
#pragma once

#include <string_view>

namespace common {

// Blanks, tabs and line ends.
inline constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

// True when the text is empty or holds only white space.
inline bool isBlankText(std::string_view text) {
    return text.find_first_not_of(kWhiteSpace) == std::string_view::npos;
}

// The text without white space at either end.
inline std::string_view trimmedView(std::string_view text) {
    const auto first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

}  // namespace common
