// Blank texts: what counts as "not entered" and what is cut from the ends of a shown value.
#pragma once

#include <string>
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

// The number of bytes of the UTF-8 character that starts at byte i (< text.size()): its lead
// byte and the continuation bytes that follow it, as many as the lead byte announces (2, 3 or 4
// bytes in all), fewer when the text ends or a byte that continues nothing comes first. Every
// other byte is a character of one byte: an ASCII byte, a continuation byte without its lead,
// and a byte that leads nothing (0xF8 to 0xFF). Well-formed text thus splits into its code
// points, and broken text never loses a byte that starts a character of its own.
inline std::size_t characterLength(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t announced = lead < 0xC0   ? 1
                                  : lead < 0xE0 ? 2
                                  : lead < 0xF0 ? 3
                                  : lead < 0xF8 ? 4
                                                : 1;
    std::size_t length = 1;
    while (length < announced && i + length < text.size() &&
           (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

// The number of characters (characterLength) of a UTF-8 text, so a Cyrillic letter (two
// bytes) counts once.
inline std::size_t characterCount(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); i += characterLength(text, i)) ++n;
    return n;
}

// The text filled with blanks on the right to width characters; a longer text stays whole.
inline std::string padRight(std::string_view text, std::size_t width) {
    std::string out(text);
    const std::size_t n = characterCount(text);
    if (n < width) out.append(width - n, ' ');
    return out;
}

// The first width characters of the text (all of it when it is shorter).
inline std::string_view firstCharacters(std::string_view text, std::size_t width) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < width && i < text.size(); ++n) i += characterLength(text, i);
    return text.substr(0, i);
}

// True when text is well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing above U+10FFFF.
inline bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t len;
        unsigned cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            len = 2, cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3, cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4, cp = c & 0x07;
        } else {
            return false;
        }
        if (i + len > text.size()) return false;
        for (std::size_t k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += len;
    }
    return true;
}

// Appends the UTF-8 form of the code point c.
inline void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace common
