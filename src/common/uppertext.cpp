// Upper-casing of UTF-8 text by the Unicode simple upper-case mapping: see uppertext.h.
#include "common/uppertext.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace common {

void appendUpperText(std::string_view text, std::string& out) {
    // A simple mapping turns a code point of n UTF-8 bytes into one of at most 3 bytes, and an
    // ASCII character into an ASCII one, so the result is at most three times as long. The
    // characters are written straight into the buffer and the text cut to its length at the end.
    const std::size_t start = out.size();
    out.resize(start + text.size() * 3);
    auto* target = reinterpret_cast<uint8_t*>(out.data() + start);
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    int32_t n = 0;
    while (i < length) {
        const uint8_t b = bytes[i];
        if (b < 0x80) {
            // ASCII: only a to z change.
            target[n++] = b >= 'a' && b <= 'z' ? static_cast<uint8_t>(b - 32) : b;
            ++i;
            continue;
        }
        if ((b == 0xD0 || b == 0xD1) && i + 1 < length && (bytes[i + 1] & 0xC0) == 0x80) {
            // The Cyrillic letters of U+0400 to U+045F: а to я are 0x20 below their capitals,
            // ѐ to џ 0x50; the capitals stay. The same as the Unicode mapping, without a look-up.
            const UChar32 c = ((b & 0x1F) << 6) | (bytes[i + 1] & 0x3F);
            UChar32 upper = -1;
            if (c >= 0x430 && c <= 0x44F)
                upper = c - 0x20;
            else if (c >= 0x450 && c <= 0x45F)
                upper = c - 0x50;
            else if (c < 0x430)
                upper = c;
            if (upper >= 0) {
                target[n++] = static_cast<uint8_t>(0xC0 | (upper >> 6));
                target[n++] = static_cast<uint8_t>(0x80 | (upper & 0x3F));
                i += 2;
                continue;
            }
        }
        const int32_t begin = i;
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) {
            // Not valid UTF-8: keep the bytes of the broken sequence unchanged.
            for (int32_t k = begin; k < i; ++k) target[n++] = bytes[k];
            continue;
        }
        // A mapping always gives a valid code point.
        U8_APPEND_UNSAFE(target, n, u_toupper(c));
    }
    out.resize(start + static_cast<std::size_t>(n));
}

void upperTextInto(std::string_view text, std::string& out) {
    out.clear();
    appendUpperText(text, out);
}

bool upperTextIsSame(std::string_view text) {
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 || (b >= 'a' && b <= 'z')) return false;
    }
    return true;
}

std::string upperText(std::string_view text) {
    std::string out;
    upperTextInto(text, out);
    return out;
}

}  // namespace common
