// Today's date, the one source of it in the program: the filing's default dates and its file
// name, and the payroll import's current year, all ask here. It reads the local clock, unless
// a test has fixed the day, so that what depends on today can be tested on any day.
#pragma once

#include <string>
#include <string_view>

namespace common {

// Today as YYYYMMDD: the local calendar day of the computer's clock, or the day fixed by
// fixToday. Always a valid date (isValidDate).
std::string today();

// The year of today().
int currentYear();

// Makes today() give the given day, until releaseToday(); for tests. False, changing nothing,
// for a text that is not a valid YYYYMMDD.
bool fixToday(std::string_view yyyymmdd);

// Makes today() read the clock again.
void releaseToday();

// Fixes today for as long as it lives, then reads the clock again. For tests:
//   common::FixedToday day("20240229");
class FixedToday {
public:
    explicit FixedToday(std::string_view yyyymmdd);
    ~FixedToday();
    FixedToday(const FixedToday&) = delete;
    FixedToday& operator=(const FixedToday&) = delete;
};

}  // namespace common
