/*
 * Checks that an eight-digit stored date (year, month, day) shows as day.month.year and reads back
 * to the same text, while leap-year errors such as 1900, impossible days or months, year zero,
 * blanks and wrong lengths show as an empty text.
 */
#include "common/dates.h"

#include <gtest/gtest.h>

using namespace common;

TEST(Dates, StoredAndShownForms) {
    struct Case {
        const char* stored;
        const char* shown;  // "" when the stored text is no date
    } cases[] = {
        {"20261216", "16.12.2026"},
        {"20240229", "29.02.2024"},
        {"20000229", "29.02.2000"},
        {"19000229", ""},
        {"20260230", ""},
        {"20261301", ""},
        {"00001201", ""},
        {"        ", ""},
        {"", ""},
        {"2026121", ""},
        {"2026-1-1", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dateToDisplay(c.stored), c.shown) << c.stored;
        // Only a shown date is read back, since an empty shown form has no stored text to return
        // to.
        if (*c.shown) {
            EXPECT_EQ(dateFromDisplay(c.shown), c.stored) << c.shown;
        }
    }
    for (const char* bad : {"31.04.2026", "1.1.2026", "aa.bb.cccc", "16/12/2026", ""})
        EXPECT_EQ(dateFromDisplay(bad), "") << bad;
}
