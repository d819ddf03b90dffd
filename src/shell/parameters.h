// The two percentages kept as the program's parameters, loaded once at start-up and shared by
// the whole program until it ends; the parameters dialog shows and changes them.
#pragma once

#include <string_view>

namespace shell {

// Personal income tax percentage and VAT percentage of the session.
extern long long MPROCENTZAPD;
extern long long MPROCENTZADDV;

// The defaults a new database starts with.
inline constexpr long long kDefaultProcentZaPD = 10;
inline constexpr long long kDefaultProcentZaDDV = 18;

// Loads the parameters from the table Parametri of data::DB, creating the table when it is
// missing and storing the defaults when it is empty. When the table cannot be read (the error
// has been shown) the session goes on with the defaults and nothing is written.
void PARAMETRIGETDATA();

// The number at the start of a stored value, rounded half away from zero; 0 for a text that is
// no number.
long long parameterNumber(const std::string_view text);

}  // namespace shell
