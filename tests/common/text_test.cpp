// Blank texts and the character measures of UTF-8 texts.
#include "common/text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

TEST(Text, WidthsCountCharactersNotBytes) {
    struct Case {
        const char* text;
        std::size_t characters;
        const char* padded13;  // filled with blanks to 13 characters
        const char* first3;
    } cases[] = {
        {"", 0, "             ", ""},
        {"403", 3, "403          ", "403"},
        {"МК4030", 6, "МК4030       ", "МК4"},
        {"4030000000000123", 16, "4030000000000123", "403"},  // longer: kept whole
        {"ЃЌЉ", 3, "ЃЌЉ          ", "ЃЌЉ"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(common::characterCount(c.text), c.characters) << c.text;
        EXPECT_EQ(common::padRight(c.text, 13), c.padded13) << c.text;
        EXPECT_EQ(common::firstCharacters(c.text, 3), c.first3) << c.text;
    }
    EXPECT_EQ(common::firstCharacters("Ана", 0), "");
}

// The characters of a text, one after the other, as characterLength splits it.
std::vector<std::string> split(std::string_view text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size(); i += common::characterLength(text, i))
        out.emplace_back(text.substr(i, common::characterLength(text, i)));
    return out;
}

TEST(Text, ACharacterIsItsLeadByteWithTheContinuationBytesItAnnounces) {
    using Chars = std::vector<std::string>;
    struct Case {
        const char* text;
        Chars characters;
    } cases[] = {
        {"", {}},
        {"a1 ", {"a", "1", " "}},
        {"Ѓо", {"Ѓ", "о"}},                                // two bytes each
        {"€\xEF\xBF\xBF", {"€", "\xEF\xBF\xBF"}},          // three
        {"\xF0\x9F\x98\x80z", {"\xF0\x9F\x98\x80", "z"}},  // four
        {"\x80z\xBF", {"\x80", "z", "\xBF"}},              // continuation bytes alone
        {"\xD0\xB0\x80", {"\xD0\xB0", "\x80"}},            // one more than announced
        {"\xF8\x80\xFFz", {"\xF8", "\x80", "\xFF", "z"}},  // bytes that lead nothing
        {"\xD0z", {"\xD0", "z"}},                          // cut short by a letter
        {"\xE2\x82\xD0\xB0", {"\xE2\x82", "\xD0\xB0"}},    // by the next lead byte
        {"\xE2\x82", {"\xE2\x82"}},                        // by the end
        {"\xF0\x9F\x98", {"\xF0\x9F\x98"}},
        {"\xC0\xAF\xF4\x90\x80\x80", {"\xC0\xAF", "\xF4\x90\x80\x80"}},  // split, not validated
    };
    for (const Case& c : cases) {
        EXPECT_EQ(split(c.text), c.characters) << c.text;
        EXPECT_EQ(common::characterCount(c.text), c.characters.size()) << c.text;
        for (std::size_t n = 0; n <= c.characters.size() + 1; ++n) {
            std::string first;
            for (std::size_t k = 0; k < n && k < c.characters.size(); ++k) first += c.characters[k];
            EXPECT_EQ(common::firstCharacters(c.text, n), first) << c.text << " " << n;
        }
    }
}

// Well-formed UTF-8 splits into its code points, as every earlier way of stepping through
// characters split it: by the bytes that continue no character, or by the length that the lead
// byte announces.
TEST(Text, WellFormedTextSplitsAsByItsLeadBytesAlone) {
    const auto byNonContinuationBytes = [](std::string_view text) {
        std::vector<std::string> out;
        for (char c : text) {
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 || out.empty()) out.emplace_back();
            out.back() += c;
        }
        return out;
    };
    const auto byAnnouncedLength = [](std::string_view text) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < text.size();) {
            const auto lead = static_cast<unsigned char>(text[i]);
            const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            out.emplace_back(text.substr(i, length));
            i += length;
        }
        return out;
    };
    for (const char* text : {"", "Ѓорѓи Јованоски", "Скопје, ул. „Македонија“ 12 — €5",
                             "МК4030\tж\r\n", "a\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF\xEF\xBF\xBD"}) {
        ASSERT_TRUE(common::isValidUtf8(text)) << text;
        EXPECT_EQ(split(text), byNonContinuationBytes(text)) << text;
        EXPECT_EQ(split(text), byAnnouncedLength(text)) << text;
    }
}

}  // namespace
