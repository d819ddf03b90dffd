// The two percentages kept as the program's parameters (personal income tax and VAT): loaded
// once at start-up into session values that live until the program ends, shown and changed by
// the parameters dialog. No calculation reads them.
#pragma once

#include <string_view>

namespace registers {

// Personal income tax percentage and VAT percentage of the session.
extern long long MPROCENTZAPD;
extern long long MPROCENTZADDV;

// The values a new database starts with.
inline constexpr long long kDefaultProcentZaPD = 10;
inline constexpr long long kDefaultProcentZaDDV = 18;

// Start-up, after the database is open and before the main window: creates Parametri when it
// is missing, reads the first row, and stores one row with the defaults when there is none.
// When the table cannot be read (the error has been shown) the session goes on with the
// defaults and nothing is written.
void PARAMETRIGETDATA();

// Entry of the dialog frmParametri (menu "&Параметри"): shows the session values.
void PARAMETRI();

// The dialog's confirm action: the typed numbers become the session values and are stored in
// every row; the dialog closes when the store ran and stays open with what was typed when it
// was refused.
void PARAMETRISAVE();

// A stored value as a number by the number rule (common/number.h): rounded half away from zero;
// 0 for a text that is no number. The dialog's boxes take at most 18 digits
// (ui::kMaxNumericDigits), so every value the dialog stores reads back unchanged.
long long parameterNumber(std::string_view text);

}  // namespace registers
