// Display conversions of the payment grids: stored dates and amounts to the cells shown.
#include "shell/payments.h"

#include "shell/catalogue.h"

#include <charconv>

namespace shell {

namespace {

// An empty view passes as all digits, so each caller fixes the length first: displayDate checks
// for 8 characters, and storedDate cuts pieces of 2, 2 and 4 characters.
bool allDigits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Callers pass only runs of 2 or 4 digits, so the value always fits an int. If from_chars reads
// nothing, n stays 0.
int number(std::string_view digits) {
    int n = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return n;
}

// Gregorian rule: 2024 and 2000 are leap years, 1900 and 2023 are not.
bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Checks that the date exists on the calendar. The year must be at least 1, and the last day of
// the month comes from the table, with one day added for February in a leap year. For example,
// (2024, 2, 29) is accepted, (2023, 2, 29) is refused, and (2024, 4, 31) is refused.
bool realDate(int y, int m, int d) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || m < 1 || m > 12 || d < 1) return false;
    int last = days[m - 1] + (m == 2 && isLeap(y) ? 1 : 0);
    return d <= last;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The whole number at the start of a text as the decimal digits of its value, rounded half away
// from zero when a fraction follows: "-12.5" gives "-13", "007" gives "7", "" and "abc" give
// "0". Works on the digits themselves, so no length of number can overflow.
std::string wholeNumber(std::string_view text) {
    std::string_view s = trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    std::size_t n = 0;
    while (n < s.size() && s[n] >= '0' && s[n] <= '9') ++n;
    std::string digits(s.substr(0, n));
    // Only the first digit after the point decides the rounding, and a digit must follow the
    // point. "12.49" gives "12", "12.5" gives "13", and "12." stays "12".
    bool roundUp = n + 1 < s.size() && s[n] == '.' && s[n + 1] >= '5' && s[n + 1] <= '9';
    if (roundUp) {
        // Add one to the digit string.
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    // Drops leading zeros but always keeps the last digit, so "007" gives "7" and "000" gives "0".
    std::size_t lead = 0;
    while (lead + 1 < digits.size() && digits[lead] == '0') ++lead;
    digits.erase(0, lead);
    // Digits are empty when no digit was read, as in "abc" or "". Returning "0" here also keeps
    // "-0" from showing a sign.
    if (digits.empty() || digits == "0") return "0";
    return negative ? "-" + digits : digits;
}

}  // namespace

const std::vector<std::string>& AHEADERSTRANSAKCII() { return HEADERS("AHEADERSTRANSAKCII"); }

// "20240315" gives "15.03.2024". A wrong length, a non-digit or an impossible date such as
// "20230229" gives kBlankDate.
std::string displayDate(std::string_view stored) {
    if (stored.size() != 8 || !allDigits(stored)) return std::string(kBlankDate);
    int y = number(stored.substr(0, 4)), m = number(stored.substr(4, 2)),
        d = number(stored.substr(6, 2));
    if (!realDate(y, m, d)) return std::string(kBlankDate);
    std::string shown;
    shown.reserve(10);
    shown.append(stored.substr(6, 2)).append(".").append(stored.substr(4, 2)).append(".");
    shown.append(stored.substr(0, 4));
    return shown;
}

// The reverse of displayDate: "15.03.2024" gives "20240315". Wrong separators, non-digits and
// impossible days give nullopt.
std::optional<std::string> storedDate(std::string_view shown) {
    if (shown.size() != 10 || shown[2] != '.' || shown[5] != '.') return std::nullopt;
    std::string_view d = shown.substr(0, 2), m = shown.substr(3, 2), y = shown.substr(6, 4);
    if (!allDigits(d) || !allDigits(m) || !allDigits(y)) return std::nullopt;
    if (!realDate(number(y), number(m), number(d))) return std::nullopt;
    std::string stored;
    stored.reserve(8);
    stored.append(y).append(m).append(d);
    return stored;
}

// Right-aligns the rounded whole number in 9 characters. For " 1234.5", wholeNumber gives "1235",
// which gets five leading blanks. A number of 9 or more characters is returned uncut.
std::string displayAmount(std::string_view stored) {
    std::string whole = wholeNumber(stored);
    if (whole.size() >= 9) return whole;
    return std::string(9 - whole.size(), ' ') + whole;
}

long long amountValue(std::string_view cell) {
    std::string whole = wholeNumber(cell);
    long long value = 0;
    auto [end, ec] = std::from_chars(whole.data(), whole.data() + whole.size(), value);
    (void)end;
    // A whole number beyond the range of long long makes from_chars fail, and the value then reads
    // 0.
    return ec == std::errc() ? value : 0;
}

// Column constants are 1-based. A column past the end of a short row is left out, and the row is
// changed in its own copy and returned.
std::vector<std::string> paymentDisplayRow(std::vector<std::string> row) {
    for (int c : {col::DatumNaPlacanje, col::DatumPeriodOd, col::DatumPeriodDo,
                  col::DatumResenieDo}) {
        if (static_cast<std::size_t>(c) <= row.size()) row[c - 1] = displayDate(row[c - 1]);
    }
    // Converts every column from IznosAvans through IznosDDV inclusive, so the amount columns must
    // be numbered consecutively.
    for (int c = col::IznosAvans; c <= col::IznosDDV; ++c) {
        if (static_cast<std::size_t>(c) <= row.size()) row[c - 1] = displayAmount(row[c - 1]);
    }
    return row;
}

}  // namespace shell
