// Display conversions of the payment grids: stored dates and amounts to the cells shown.
#include "shell/base/payments.h"

#include "common/dates.h"
#include "common/text.h"
#include "shell/base/catalogue.h"

#include <charconv>

namespace shell {

namespace {

// The whole number at the start of a text as the decimal digits of its value, rounded half away
// from zero when a fraction follows: "-12.5" gives "-13", "007" gives "7", "" and "abc" give
// "0". Works on the digits themselves, so no length of number can overflow.
std::string wholeNumber(std::string_view text) {
    std::string_view s = common::trimmedView(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    std::size_t n = 0;
    while (n < s.size() && s[n] >= '0' && s[n] <= '9') ++n;
    std::string digits(s.substr(0, n));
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
    std::size_t lead = 0;
    while (lead + 1 < digits.size() && digits[lead] == '0') ++lead;
    digits.erase(0, lead);
    if (digits.empty() || digits == "0") return "0";
    return negative ? "-" + digits : digits;
}

}  // namespace

const std::vector<std::string>& AHEADERSTRANSAKCII() { return HEADERS("AHEADERSTRANSAKCII"); }

std::string displayDate(std::string_view stored) {
    std::string shown = common::dateToDisplay(stored);
    return shown.empty() ? std::string(kBlankDate) : shown;
}

std::optional<std::string> storedDate(std::string_view shown) {
    std::string stored = common::dateFromDisplay(shown);
    if (stored.empty()) return std::nullopt;
    return stored;
}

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
    return ec == std::errc() ? value : 0;
}

std::vector<std::string> paymentDisplayRow(std::vector<std::string> row) {
    for (int c :
         {col::DatumNaPlacanje, col::DatumPeriodOd, col::DatumPeriodDo, col::DatumResenieDo}) {
        if (static_cast<std::size_t>(c) <= row.size()) row[c - 1] = displayDate(row[c - 1]);
    }
    for (int c = col::IznosAvans; c <= col::IznosDDV; ++c) {
        if (static_cast<std::size_t>(c) <= row.size()) row[c - 1] = displayAmount(row[c - 1]);
    }
    return row;
}

}  // namespace shell
