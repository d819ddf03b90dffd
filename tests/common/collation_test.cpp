// Macedonian alphabetical order, and its one rule for texts that are not valid UTF-8, in the
// comparison of the database's collation and in the grid's sort keys alike.
#include "common/collation.h"
#include "common/uppertext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The grid's key of a text: that of its upper-cased form.
std::string gridKey(const std::string& text) {
    std::string key;
    common::appendCollationKey(common::upperText(text), key);
    return key;
}

std::string shown(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        static constexpr char kDigits[] = "0123456789abcdef";
        if (u < 0x80)
            out += c;
        else
            out += std::string("\\x") + kDigits[u >> 4] + kDigits[u & 15];
    }
    return out;
}

}  // namespace

// Texts that are not UTF-8 come first, by their upper-cased bytes, then by their bytes: two
// bytes that ICU reads alike stay apart, and a valid beginning does not take such a text among
// the valid ones. Each text comes strictly before every later one, and the keys agree.
TEST(Collation, TextsThatAreNotUtf8ComeFirstAndNoTwoOfThemAreEqual) {
    const std::vector<std::string> ordered = {
        "a\x81",  // by the upper-cased bytes "A\x81" before "B\x80", by the bytes after
        "B\x80",
        "\xd0\xb0\xd0\xbd\xd0",          // "ан" and a letter cut short: a beginning of the next
        "\xd0\x90\xd0\x9d\xd0\x90\xff",  // "АНА" and a byte that is no character
        "\xd0\xb0\xd0\xbd\xd0\xb0\xff",  // "ана" the same upper-cased: then by the bytes
        "\xfe",
        "\xff",
        "",
        " 5",
        "Ана",
        "Ѓорѓи",
        "Шабан",
        "abc",
        "Zoran",
    };
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        EXPECT_EQ(common::collate(ordered[i], ordered[i]), 0) << shown(ordered[i]);
        for (std::size_t j = i + 1; j < ordered.size(); ++j) {
            const std::string pair = shown(ordered[i]) + " / " + shown(ordered[j]);
            EXPECT_LT(common::collate(ordered[i], ordered[j]), 0) << pair;
            EXPECT_GT(common::collate(ordered[j], ordered[i]), 0) << pair;
            EXPECT_LE(gridKey(ordered[i]), gridKey(ordered[j])) << pair;
        }
    }
    // Equal keys only where the upper-cased texts are equal.
    EXPECT_NE(gridKey("\xfe"), gridKey("\xff"));
    EXPECT_NE(gridKey("\xd0\xb0\xd0\xbd\xd0"), gridKey("\xd0\xb0\xd0\xbd\xd0\xb0\xff"));
    EXPECT_EQ(gridKey("\xd0\x90\xd0\x9d\xd0\x90\xff"), gridKey("\xd0\xb0\xd0\xbd\xd0\xb0\xff"));
}

// The comparison and the keys tell a broken text from a valid one alike, for every kind of
// sequence that is not UTF-8, and take the edges of UTF-8 for text.
TEST(Collation, TheComparisonAndTheKeysTakeTheSameTextsForBroken) {
    struct Case {
        std::string text;
        bool broken;
    } cases[] = {
        {"\x80", true},                   // a continuation byte alone
        {"\xc0\x80", true},               // an overlong NUL
        {"\xe0\x80\xaf", true},           // an overlong "/"
        {"\xed\xa0\x80", true},           // a surrogate
        {"\xf4\x90\x80\x80", true},       // above U+10FFFF
        {"\xf5\x80\x80\x80", true},       // a lead byte UTF-8 does not have
        {"\xe2\x82", true},               // "€" cut short
        {"\xd0\x90\xe2\x82\xac", false},  // "А€"
        {"\xed\x9f\xbf", false},          // U+D7FF, below the surrogates
        {"\xef\xbf\xbf", false},          // U+FFFF
        {"\xf4\x8f\xbf\xbf", false},      // U+10FFFF
        {std::string("a\0b", 3), false},  // a NUL is a character
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gridKey(c.text).front() == '\0', c.broken) << shown(c.text);
        // A broken text comes before the empty text, the first of the valid ones.
        EXPECT_EQ(common::collate(c.text, "") < 0, c.broken) << shown(c.text);
    }
}
