// Display conversions of the payment grids: stored dates and amounts to the cells shown.
#include "shell/base/payments.h"

#include "common/dates.h"
#include "common/number.h"
#include "common/text.h"
#include "shell/base/catalogue.h"

namespace shell {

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

namespace {

// Right-aligns a whole number's text in 9 characters; a longer one is shown whole.
std::string padAmount(std::string_view whole) {
    std::string shown;
    if (whole.size() < 9) shown.assign(9 - whole.size(), ' ');
    shown.append(whole);
    return shown;
}

// Stored amounts are nearly always plain digits; up to 18 of them never overflow, so such a
// text reads as itself without its leading zeros. A list converts six of them a row.
bool plainDigits(std::string_view s) {
    if (s.empty() || s.size() > 18) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

std::string displayAmount(std::string_view stored) {
    if (plainDigits(stored)) {
        const std::size_t first = stored.find_first_not_of('0');
        return padAmount(first == std::string_view::npos ? std::string_view("0")
                                                         : stored.substr(first));
    }
    const common::NumberReading r = common::readNumber(stored);
    if (r.ok()) return padAmount(std::to_string(r.value));
    if (r.error == common::NumberError::TooLong) return padAmount(common::trimmedView(stored));
    return padAmount("0");
}

long long amountValue(std::string_view cell) { return common::numberOr(cell); }

void toPaymentDisplay(std::vector<std::string>& row) {
    for (int c :
         {col::DatumNaPlacanje, col::DatumPeriodOd, col::DatumPeriodDo, col::DatumResenieDo}) {
        if (static_cast<std::size_t>(c) <= row.size()) row[c - 1] = displayDate(row[c - 1]);
    }
    for (int c = col::IznosAvans; c <= col::IznosDDV; ++c) {
        if (static_cast<std::size_t>(c) <= row.size()) row[c - 1] = displayAmount(row[c - 1]);
    }
}

std::string totalsQuestion(const std::string& firstLine, long long count, long long sum) {
    auto right10 = [](long long n) {
        std::string s = std::to_string(n);
        return s.size() < 10 ? std::string(10 - s.size(), ' ') + s : s;
    };
    return firstLine + "\r\n" + TXT("CVALUEVKUPNOVIRMANI") + right10(count) + "\r\n" +
           TXT("CVALUEVKUPENIZNOS") + right10(sum) + "\r\n" + TXT("CPORSIGURNI");
}

}  // namespace shell
