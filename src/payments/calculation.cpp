// The calculation from gross and from net, in whole numbers, and its two bindings to the open
// entry form.
#include "payments/calculation.h"

#include "common/combo.h"
#include "common/flags.h"
#include "common/number.h"
#include "payments/transakciichange.h"
#include "registers/register.h"
#include "shell/base/errorbox.h"

#include <optional>

namespace payments {

using common::chosenRow;

namespace {

// numerator / denominator rounded half away from zero. The callers keep both within a few
// hundred times kMaxAmount and the denominator positive, so the quotient always exists.
long long rounded(long long numerator, long long denominator) {
    return common::roundedQuotient(numerator, denominator).value_or(0);
}

std::optional<Calculation> refusal(long long amount, const CalcBasis& basis) {
    if (basis.percent < 0 || basis.percent > 100)
        return Calculation{.error = CalcError::BadPercent};
    if (amount < 0 || amount > kMaxAmount) return Calculation{.error = CalcError::BadAmount};
    return std::nullopt;
}

// Deductions and VAT of a gross.
void fromGrossAmount(Calculation& c, const CalcBasis& basis) {
    c.deductions = rounded(c.gross * basis.percent, 100);
    c.vat = basis.vatPayer ? rounded(c.gross * kVatRate, 100) : 0;
}

}  // namespace

Calculation fromGross(long long gross, const CalcBasis& basis) {
    if (auto refused = refusal(gross, basis)) return *refused;
    Calculation c;
    c.gross = gross;
    fromGrossAmount(c, basis);
    // The deductions lower only the tax base; the net is the gross less the tax alone.
    c.tax = basis.taxPaid ? rounded((gross - c.deductions) * kTaxRate, 100) : 0;
    c.net = gross - c.tax;
    return c;
}

Calculation fromNet(long long net, const CalcBasis& basis) {
    if (auto refused = refusal(net, basis)) return *refused;
    Calculation c;
    c.net = net;
    // The tax is k = (100 - p) × 10 / 100 percent of the gross, so of the net it is
    // k / (100 - k) = (100 - p) / (900 + p).
    c.tax = basis.taxPaid ? rounded(net * (100 - basis.percent), 900 + basis.percent) : 0;
    c.gross = net + c.tax;
    if (c.gross > kMaxAmount) return Calculation{.error = CalcError::GrossTooLarge};
    fromGrossAmount(c, basis);
    return c;
}

long long percentOf(std::string_view text) {
    const common::NumberReading r = common::readNumber(text);
    if (r.error == common::NumberError::Empty) return 0;
    if (!r.ok() || r.value < 0 || r.value > 100) return -1;
    return r.value;
}

namespace {

constexpr const char* kGross = "txtTransakciiIznosBruto";
constexpr const char* kDeductions = "txtTransakciiIznosOdbitoci";
constexpr const char* kTax = "txtTransakciiIznosDanok";
constexpr const char* kNet = "txtTransakciiIznosNeto";
constexpr const char* kVat = "txtTransakciiIznosDDV";

// The basis of the form's current choices; nothing while no sub-type or no recipient is chosen.
std::optional<CalcBasis> formBasis(const ui::Window& form, const TransakciiChange& st) {
    const data::Row* subtype = chosenRow(st.income.APPREC2, form["cbTransakciiPotprihodi"].value);
    const data::Row* recipient = chosenRow(st.APREC2, form["cbTransakciiPrimaci"].value);
    if (!subtype || !recipient) return std::nullopt;
    return CalcBasis{.percent = percentOf(subtype->at(3)),
                     .taxPaid = common::CHKINTTOBOOL(common::flagNumber(subtype->at(4))),
                     .vatPayer = common::CHKINTTOBOOL(common::flagNumber(recipient->at(2)))};
}

// True when the calculation may be written; otherwise shows why it was refused.
bool accepted(const Calculation& c) {
    const char* message = nullptr;
    switch (c.error) {
        case CalcError::None: return true;
        case CalcError::BadPercent: message = "CPORCNEISPRAVENPROCENTODBITOCI"; break;
        case CalcError::BadAmount: message = "CPORNEISPRAVENIZNOS"; break;
        case CalcError::GrossTooLarge: message = "CPORPREGOLEMIZNOSNETO"; break;
    }
    shell::errorBox(message);
    return false;
}

}  // namespace

void CHANGEBRUTO() {
    auto [form, st] = findChangeForm();
    if (!form) return;
    const std::optional<CalcBasis> basis = formBasis(*form, *st);
    if (!basis) return;
    const Calculation c = fromGross((*form)[kGross].number, *basis);
    if (!accepted(c)) return;
    (*form)[kDeductions].setNumber(c.deductions);
    (*form)[kTax].setNumber(c.tax);
    (*form)[kNet].setNumber(c.net);
    (*form)[kVat].setNumber(c.vat);
}

void CHANGENETO() {
    auto [form, st] = findChangeForm();
    if (!form) return;
    const std::optional<CalcBasis> basis = formBasis(*form, *st);
    if (!basis) return;
    const Calculation c = fromNet((*form)[kNet].number, *basis);
    if (!accepted(c)) return;
    (*form)[kDeductions].setNumber(c.deductions);
    (*form)[kTax].setNumber(c.tax);
    (*form)[kGross].setNumber(c.gross);  // runs no event: the gross calculation does not follow
    (*form)[kVat].setNumber(c.vat);
}

}  // namespace payments
