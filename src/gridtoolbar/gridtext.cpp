// Upper-casing and character counting for the grid sort and search, on UTF-8 text.
#include "gridtoolbar/gridtext.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace gridtoolbar {

void upperTextInto(std::string_view text, std::string& out) {
    // A simple mapping turns a code point of n UTF-8 bytes into one of at most 3 bytes, and an
    // ASCII character into an ASCII one, so the result is at most three times as long. The
    // characters are written straight into the buffer and the text cut to its length at the end.
    out.resize(text.size() * 3);
    auto* target = reinterpret_cast<uint8_t*>(out.data());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    int32_t n = 0;
    while (i < length) {
        const int32_t start = i;
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) {
            // Not valid UTF-8: keep the bytes of the broken sequence unchanged.
            for (int32_t b = start; b < i; ++b) target[n++] = bytes[b];
            continue;
        }
        // A mapping always gives a valid code point.
        U8_APPEND_UNSAFE(target, n, u_toupper(c));
    }
    out.resize(static_cast<std::size_t>(n));
}

std::string upperText(std::string_view text) {
    std::string out;
    upperTextInto(text, out);
    return out;
}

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
