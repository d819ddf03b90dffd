/*
 * Converts between UTF-8 Macedonian Cyrillic and the 7-bit letter code through one table of letter
 * and code pairs, searched from the start in either direction. The text conversions trim spaces at
 * both ends. Cyrillic text is then split into whole UTF-8 characters, and code text is taken byte
 * by byte. Anything not in the table passes through unchanged.
 */
#include "common/lettercode.h"

#include "common/text.h"

#include <array>

namespace common {

namespace {

struct Pair {
    char32_t letter;
    char code;
};

// Capital and small form of each letter, in alphabetical order.
constexpr std::array<Pair, 62> kTable = {{
    {U'А', 'A'}, {U'а', 'a'}, {U'Б', 'B'}, {U'б', 'b'},  {U'В', 'V'}, {U'в', 'v'}, {U'Г', 'G'},
    {U'г', 'g'}, {U'Д', 'D'}, {U'д', 'd'}, {U'Ѓ', '\\'}, {U'ѓ', '|'}, {U'Е', 'E'}, {U'е', 'e'},
    {U'Ж', '@'}, {U'ж', '`'}, {U'З', 'Z'}, {U'з', 'z'},  {U'Ѕ', 'Y'}, {U'ѕ', 'y'}, {U'И', 'I'},
    {U'и', 'i'}, {U'Ј', 'J'}, {U'ј', 'j'}, {U'К', 'K'},  {U'к', 'k'}, {U'Л', 'L'}, {U'л', 'l'},
    {U'Љ', 'Q'}, {U'љ', 'q'}, {U'М', 'M'}, {U'м', 'm'},  {U'Н', 'N'}, {U'н', 'n'}, {U'Њ', 'W'},
    {U'њ', 'w'}, {U'О', 'O'}, {U'о', 'o'}, {U'П', 'P'},  {U'п', 'p'}, {U'Р', 'R'}, {U'р', 'r'},
    {U'С', 'S'}, {U'с', 's'}, {U'Т', 'T'}, {U'т', 't'},  {U'Ќ', ']'}, {U'ќ', '}'}, {U'У', 'U'},
    {U'у', 'u'}, {U'Ф', 'F'}, {U'ф', 'f'}, {U'Х', 'H'},  {U'х', 'h'}, {U'Ц', 'C'}, {U'ц', 'c'},
    {U'Ч', '^'}, {U'ч', '~'}, {U'Џ', 'X'}, {U'џ', 'x'},  {U'Ш', '['}, {U'ш', '{'},
}};

// Every letter of the table lies in U+0400..U+045F: two UTF-8 bytes.
std::string utf8(char32_t c) {
    std::string s;
    // Encodes as two bytes: 'а' (U+0430) gives 0xC0|0x10 = 0xD0, then 0x80|0x30 = 0xB0.
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
    return s;
}

// Only the space character is trimmed; tabs and line breaks stay.
std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

std::string KONVLATBUKVA(std::string_view character) {
    if (character.size() == 2) {
        auto b0 = static_cast<unsigned char>(character[0]);
        auto b1 = static_cast<unsigned char>(character[1]);
        // Accepts only a two-byte lead byte (110xxxxx) followed by a continuation byte. D0 B0
        // decodes to (0x10 << 6) | 0x30 = U+0430, for example; ASCII and longer sequences fall
        // through unchanged.
        if ((b0 & 0xE0) == 0xC0 && (b1 & 0xC0) == 0x80) {
            char32_t c = (static_cast<char32_t>(b0 & 0x1F) << 6) | (b1 & 0x3F);
            for (const Pair& p : kTable) {
                if (p.letter == c) return std::string(1, p.code);
            }
        }
    }
    return std::string(character);
}

std::string KONVLAT(std::string_view text) {
    text = trimBlanks(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // Steps by characterLength, so a two-byte letter reaches KONVLATBUKVA whole instead of
        // split into bytes.
        const std::size_t length = characterLength(text, i);
        out += KONVLATBUKVA(text.substr(i, length));
        i += length;
    }
    return out;
}

std::string KONVKIRBUKVA(char byte) {
    for (const Pair& p : kTable) {
        if (p.code == byte) return utf8(p.letter);
    }
    return std::string(1, byte);
}

std::string KONVKIR(std::string_view text) {
    text = trimBlanks(text);
    std::string out;
    // Each code byte becomes at most two UTF-8 bytes, so twice the size never needs a second
    // allocation.
    out.reserve(text.size() * 2);
    for (char byte : text) out += KONVKIRBUKVA(byte);
    return out;
}

}  // namespace common
