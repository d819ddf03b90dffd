// Upper-casing of UTF-8 text by the Unicode simple upper-case mapping.
#include "common/uppertext.h"

#include <gtest/gtest.h>

#include <string>

TEST(UpperText, UpperCaseMapping) {
    struct Case {
        std::string text, upper;
    } cases[] = {
        {"ана марија", "АНА МАРИЈА"},
        {"ѓѕјљњќџ", "ЃЅЈЉЊЌЏ"},
        {"Mixed 12-ab", "MIXED 12-AB"},
        {"straße", "STRAßE"},  // simple mapping: ß has no one-character capital
        {"ǆ ω ı", "Ǆ Ω I"},    // mappings outside Latin-1 and Cyrillic, one of them shorter
        {"a\xff"
         "b\xd0",
         "A\xff"
         "B\xd0"},  // broken UTF-8 passes through
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(common::upperText(c.text), c.upper) << c.text;
}
