#include "common/lettercode.h"

#include <gtest/gtest.h>

#include <set>

using namespace common;

namespace {

struct Letter {
    const char* cyrillic;
    char code;
};

// Capital and small letter with their code characters, in alphabetical order.
const Letter kLetters[] = {
    {"А", 'A'},  {"а", 'a'},  {"Б", 'B'}, {"б", 'b'},  {"В", 'V'},  {"в", 'v'},  {"Г", 'G'},
    {"г", 'g'},  {"Д", 'D'},  {"д", 'd'}, {"Ѓ", 0x5C}, {"ѓ", 0x7C}, {"Е", 'E'},  {"е", 'e'},
    {"Ж", 0x40}, {"ж", 0x60}, {"З", 'Z'}, {"з", 'z'},  {"Ѕ", 'Y'},  {"ѕ", 'y'},  {"И", 'I'},
    {"и", 'i'},  {"Ј", 'J'},  {"ј", 'j'}, {"К", 'K'},  {"к", 'k'},  {"Л", 'L'},  {"л", 'l'},
    {"Љ", 'Q'},  {"љ", 'q'},  {"М", 'M'}, {"м", 'm'},  {"Н", 'N'},  {"н", 'n'},  {"Њ", 'W'},
    {"њ", 'w'},  {"О", 'O'},  {"о", 'o'}, {"П", 'P'},  {"п", 'p'},  {"Р", 'R'},  {"р", 'r'},
    {"С", 'S'},  {"с", 's'},  {"Т", 'T'}, {"т", 't'},  {"Ќ", 0x5D}, {"ќ", 0x7D}, {"У", 'U'},
    {"у", 'u'},  {"Ф", 'F'},  {"ф", 'f'}, {"Х", 'H'},  {"х", 'h'},  {"Ц", 'C'},  {"ц", 'c'},
    {"Ч", 0x5E}, {"ч", 0x7E}, {"Џ", 'X'}, {"џ", 'x'},  {"Ш", 0x5B}, {"ш", 0x7B},
};

}  // namespace

TEST(LetterCode, EveryPairInBothDirections) {
    std::set<char> codes;
    for (const Letter& l : kLetters) {
        EXPECT_EQ(KONVLATBUKVA(l.cyrillic), std::string(1, l.code)) << l.cyrillic;
        EXPECT_EQ(KONVKIRBUKVA(l.code), l.cyrillic) << l.code;
        codes.insert(l.code);
    }
    EXPECT_EQ(codes.size(), 62u);
}

TEST(LetterCode, Texts) {
    struct Case {
        const char* cyrillic;
        const char* code;
    } cases[] = {
        {"", ""},
        {"Ѓорѓе Ќуќу", "\\or|e ]u}u"},
        {"Жаба Чаша Шише", "@aba ^a{a [i{e"},
        {"ABC 123", "ABC 123"},  // Latin letters are copied one way...
    };
    for (const auto& c : cases) EXPECT_EQ(KONVLAT(c.cyrillic), c.code) << c.cyrillic;
    // ...and become Cyrillic on the way back.
    EXPECT_EQ(KONVKIR("ABC 123"), "АБЦ 123");
    EXPECT_EQ(KONVKIR("\\or|e ]u}u"), "Ѓорѓе Ќуќу");
    EXPECT_EQ(KONVLAT("   "), "");
    EXPECT_EQ(KONVKIR("   "), "");
    EXPECT_EQ(KONVLAT("  ана  марија "), "ana  marija");
    EXPECT_EQ(KONVLAT("абв").size(), 3u);
    EXPECT_EQ(KONVKIR("abv").size(), 6u);
    // Letters outside the table and bytes of other encodings pass unchanged.
    EXPECT_EQ(KONVLAT("Ђ Ћ ы"), "Ђ Ћ ы");
    EXPECT_EQ(KONVKIR("12 \xE8\x80"), "12 \xE8\x80");
    // Broken UTF-8 passes unchanged byte by byte, and the letters beside it are still coded: a
    // lead byte cut short by another takes only itself.
    EXPECT_EQ(KONVLAT("\xD0\xD0\xB0\x80\xD0\xB1\xFF\xD1"),
              std::string("\xD0") + "a\x80" + "b\xFF\xD1");
    EXPECT_EQ(KONVLAT("€\xE2\x82\xD0\x96"), "€\xE2\x82@");
}
