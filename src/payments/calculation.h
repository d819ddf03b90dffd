// The calculation of a payment's amounts: from the gross amount the deductions, the personal
// income tax, the net amount and the VAT; or from the net amount the tax, the gross amount, the
// deductions and the VAT.
//
// Every amount is a whole number and every step a ratio of whole numbers (denominators 100 or
// 900 + p), rounded half away from zero on its exact value: no floating point is used, so an
// exact half such as net 59 at 44 percent (tax 3.5) always rounds up. The rates of the personal
// income tax (10) and of the VAT (18) are fixed; the percentages of the parameters table are not
// read here.
#pragma once

#include <string_view>

namespace payments {

// The largest amount an amount box takes (mask "99999999").
inline constexpr long long kMaxAmount = 99'999'999;
// Personal income tax and VAT, in percent.
inline constexpr long long kTaxRate = 10;
inline constexpr long long kVatRate = 18;

// What the calculation takes from the chosen sub-type and recipient.
struct CalcBasis {
    long long percent = 0;  // deductions percentage of the sub-type, 0 to 100
    bool taxPaid = false;   // the sub-type's personal-tax flag is 1
    bool vatPayer = false;  // the recipient's VAT flag is 1
};

enum class CalcError {
    None,
    BadPercent,     // the percentage lies outside 0 to 100
    BadAmount,      // the amount calculated from lies outside 0 to kMaxAmount
    GrossTooLarge,  // the gross calculated from a net would have more than 8 digits
};

// The amounts of one calculation; all 0 unless error is None, and then none is negative and
// none exceeds kMaxAmount.
struct Calculation {
    CalcError error = CalcError::None;
    long long deductions = 0;
    long long tax = 0;
    long long net = 0;
    long long gross = 0;
    long long vat = 0;
    bool operator==(const Calculation&) const = default;
};

// From the gross amount: deductions round(B p / 100), tax round((B - O) 10 / 100) when the tax is
// paid, net B - D (the deductions lower only the tax base), VAT round(B 18 / 100) for a VAT
// payer. gross is the gross given.
Calculation fromGross(long long gross, const CalcBasis& basis);

// From the net amount: tax round(N (100 - p) / (900 + p)) when the tax is paid, gross N + D,
// deductions and VAT from that gross as above. net is the net given. A gross beyond kMaxAmount
// is GrossTooLarge: it is never cut to 8 digits.
Calculation fromNet(long long net, const CalcBasis& basis);

// The deductions percentage as a sub-type row carries it: an empty text is 0; a text that is no
// number by the number rule, or a number outside 0 to 100, gives -1, which fromGross and fromNet
// refuse as BadPercent.
long long percentOf(std::string_view text);

// The two calculations of the open payment entry form, bound to its gross box (lost focus), its
// sub-type combo (every change) and its button "Нето->Бруто". Each reads the chosen sub-type's
// percentage and personal-tax flag, the chosen recipient's VAT flag and the gross (CHANGEBRUTO)
// or net (CHANGENETO) box, and writes the other amount boxes. While no sub-type is chosen they
// change nothing. A calculation that is refused (a percentage outside 0 to 100, a stored amount
// outside the boxes' range, a gross that would have more than 8 digits) shows why and leaves
// every box as it was. The advance box is never read or written.
void CHANGEBRUTO();
void CHANGENETO();

}  // namespace payments
