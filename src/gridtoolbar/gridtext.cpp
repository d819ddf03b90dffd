// Character counting for the grid sort and search, on UTF-8 text.
#include "gridtoolbar/gridtext.h"

#include <unicode/utf8.h>

namespace gridtoolbar {

std::size_t characterCount(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = static_cast<int32_t>(text.size());
    std::size_t count = 0;
    int32_t i = 0;
    while (i < length) {
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        ++count;
    }
    return count;
}

}  // namespace gridtoolbar
