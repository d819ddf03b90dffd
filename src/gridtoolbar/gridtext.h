// Text operations of the grid sort and search: upper-casing by the Unicode simple upper-case
// mapping and counting characters of UTF-8 text.
#pragma once

#include "common/text.h"
#include "common/uppertext.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace gridtoolbar {

// Upper-casing (common/uppertext.h), which the Macedonian collation shares.
using common::appendUpperText;
using common::upperText;
using common::upperTextInto;
using common::upperTextIsSame;

// The number of characters of UTF-8 text (common/text.h).
using common::characterCount;

// True when the text is empty or holds only blanks, tabs and line ends.
using common::isBlankText;

}  // namespace gridtoolbar
