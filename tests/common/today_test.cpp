// Today's date: a test fixes the day and everything that asks for today gets it; without a
// fixed day it is the clock's, and a text that is no date never becomes today.
#include "common/today.h"
#include "common/dates.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class Today : public ::testing::Test {
protected:
    void TearDown() override { common::releaseToday(); }
};

TEST_F(Today, AFixedDayIsTodayAndGivesTheCurrentYear) {
    struct Case {
        const char* day;
        int year;
    } cases[] = {
        {"20240229", 2024},  // a leap day
        {"20231231", 2023},
        {"00010101", 1},
        {"99991231", 9999},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(common::fixToday(c.day)) << c.day;
        EXPECT_EQ(common::today(), c.day);
        EXPECT_EQ(common::currentYear(), c.year) << c.day;
    }
}

TEST_F(Today, ATextThatIsNoDateChangesNothing) {
    ASSERT_TRUE(common::fixToday("20250314"));
    for (const char* bad : {"20230229", "20241301", "20240100", "2024-02-29", "29.02.2024", "",
                            "202402290", "00000101", " 2024022"}) {
        EXPECT_FALSE(common::fixToday(bad)) << bad;
        EXPECT_EQ(common::today(), "20250314") << bad;
    }
    EXPECT_THROW(common::FixedToday("20230229"), std::invalid_argument);
    EXPECT_EQ(common::today(), "20250314");
}

TEST_F(Today, WithoutAFixedDayTodayIsTheClocksDay) {
    {
        common::FixedToday fixed("19990101");
        EXPECT_EQ(common::today(), "19990101");
    }
    // The clock's day: a real date no earlier than this code, not the day fixed before.
    const std::string day = common::today();
    EXPECT_TRUE(common::isValidDate(day)) << day;
    EXPECT_GE(day, "20250101");
    EXPECT_EQ(common::currentYear(), std::stoi(day.substr(0, 4)));
    ASSERT_TRUE(common::fixToday("20000101"));
    common::releaseToday();
    EXPECT_NE(common::today(), "20000101");
}

}  // namespace
