// Blank texts and the character measures of UTF-8 texts.
#include "common/text.h"

#include <gtest/gtest.h>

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

}  // namespace
