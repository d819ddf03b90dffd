// Text operations of the grid sort and search: upper-casing by the Unicode simple upper-case
// mapping (ICU) and counting characters of UTF-8 text.
#pragma once

#include "common/text.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace gridtoolbar {

// The text with every code point replaced by its Unicode simple upper-case mapping (а to А,
// ѓ to Ѓ, ß stays ß); characters without one are unchanged. Bytes that are not valid UTF-8 are
// copied as they are.
std::string upperText(std::string_view text);

// The same into out, which is cleared first; lets a loop reuse one buffer.
void upperTextInto(std::string_view text, std::string& out);
// The same appended to out.
void appendUpperText(std::string_view text, std::string& out);
// True when the text is ASCII without small letters, so that upper-casing leaves it as it is
// (digits, dates, amounts, codes). A false answer says nothing.
bool upperTextIsSame(std::string_view text);

// The number of characters (code points) of UTF-8 text; a byte that is not part of a valid
// sequence counts as one character.
std::size_t characterCount(std::string_view text);

// True when the text is empty or holds only blanks, tabs and line ends.
using common::isBlankText;

}  // namespace gridtoolbar
