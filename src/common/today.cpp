// Today's date from the local clock, or the day a test fixed.
#include "common/today.h"

#include "common/dates.h"

#include <cstdio>
#include <ctime>
#include <optional>
#include <stdexcept>

namespace common {

namespace {

std::optional<std::string>& fixedDay() {
    static std::optional<std::string> day;
    return day;
}

// The calendar day of t in the computer's time zone, as YYYYMMDD; "" when the C library
// cannot break the time down or gives a year outside 1 to 9999.
std::string localDay(std::time_t t) {
    std::tm parts{};
#if defined(_WIN32)
    if (localtime_s(&parts, &t) != 0) return {};
#else
    if (localtime_r(&t, &parts) == nullptr) return {};
#endif
    const int year = parts.tm_year + 1900;
    if (year < 1 || year > 9999) return {};
    char text[48];
    std::snprintf(text, sizeof text, "%04d%02d%02d", year, parts.tm_mon + 1, parts.tm_mday);
    return text;
}

}  // namespace

std::string today() {
    if (fixedDay()) return *fixedDay();
    std::string day = localDay(std::time(nullptr));
    // A clock that cannot be read gives the first day the computer's clock can hold rather
    // than a text no date reader accepts.
    return isValidDate(day) ? day : "19700101";
}

int currentYear() {
    const std::string day = today();
    return (day[0] - '0') * 1000 + (day[1] - '0') * 100 + (day[2] - '0') * 10 + (day[3] - '0');
}

bool fixToday(std::string_view yyyymmdd) {
    if (!isValidDate(yyyymmdd)) return false;
    fixedDay() = std::string(yyyymmdd);
    return true;
}

void releaseToday() { fixedDay().reset(); }

FixedToday::FixedToday(std::string_view yyyymmdd) {
    if (!fixToday(yyyymmdd)) throw std::invalid_argument("not a valid YYYYMMDD date");
}

FixedToday::~FixedToday() { releaseToday(); }

}  // namespace common
