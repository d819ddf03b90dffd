// Upper-casing of UTF-8 text by the Unicode simple upper-case mapping (ICU), the case rule of
// the grid's sort and search and of the Macedonian collation's order of texts that are not
// valid UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace common {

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

}  // namespace common
