/*
 * Checks and converts dates between the stored eight-digit form and dd.mm.yyyy. Both conversions
 * pass through isValidDate, so only days that exist get through in either direction.
 */
#include "common/dates.h"

namespace common {

namespace {

bool allDigits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    // An empty text is not taken as digits.
    return !s.empty();
}

int number(std::string_view digits) {
    int n = 0;
    // Performs no digit check of its own; isValidDate calls it only after allDigits has passed.
    for (char c : digits) n = n * 10 + (c - '0');
    return n;
}

}  // namespace

bool isValidDate(std::string_view s) {
    if (s.size() != 8 || !allDigits(s)) return false;
    const int y = number(s.substr(0, 4)), m = number(s.substr(4, 2)), d = number(s.substr(6, 2));
    if (y < 1 || m < 1 || m > 12 || d < 1) return false;
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // For "20240229": 2024 is divisible by 4 but not by 100, so February allows 28 + 1 days and 29
    // passes.
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= days[m - 1] + (m == 2 && leap ? 1 : 0);
}

std::string dateToDisplay(std::string_view s) {
    if (!isValidDate(s)) return "";
    std::string shown;
    shown.reserve(10);
    shown.append(s.substr(6, 2))
        .append(".")
        .append(s.substr(4, 2))
        .append(".")
        .append(s.substr(0, 4));
    return shown;
}

std::string dateFromDisplay(std::string_view d) {
    // Only the dots are checked here; for example, "31.04.2024" becomes "20240431" and is refused
    // because April has 30 days.
    if (d.size() != 10 || d[2] != '.' || d[5] != '.') return "";
    std::string stored;
    stored.reserve(8);
    stored.append(d.substr(6, 4)).append(d.substr(3, 2)).append(d.substr(0, 2));
    return isValidDate(stored) ? stored : "";
}

}  // namespace common
