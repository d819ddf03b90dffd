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

std::string displayAmount(std::string_view stored) {
    const common::NumberReading r = common::readNumber(stored);
    std::string whole;
    if (r.ok())
        whole = std::to_string(r.value);
    else if (r.error == common::NumberError::TooLong)
        whole = common::trimmedView(stored);
    else
        whole = "0";
    if (whole.size() >= 9) return whole;
    return std::string(9 - whole.size(), ' ') + whole;
}

long long amountValue(std::string_view cell) { return common::numberOr(cell); }

std::vector<std::string> paymentDisplayRow(std::vector<std::string> row) {
    toPaymentDisplay(row);
    return row;
}

void toPaymentDisplay(std::vector<std::string>& row) {
    for (int c :
         {col::DatumNaPlacanje, col::DatumPeriodOd, col::DatumPeriodDo, col::DatumResenieDo}) {
        if (static_cast<std::size_t>(c) <= row.size()) row[c - 1] = displayDate(row[c - 1]);
    }
    for (int c = col::IznosAvans; c <= col::IznosDDV; ++c) {
        if (static_cast<std::size_t>(c) <= row.size()) row[c - 1] = displayAmount(row[c - 1]);
    }
}

}  // namespace shell
