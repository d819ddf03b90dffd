// Conversions of a yes/no flag between its three forms: 0/1 in the database, false/true in a
// check box, " "/"v" in a grid cell.
#pragma once

#include <string>
#include <string_view>

namespace common {

// 0 gives " ", 1 gives "v", any other number the empty text.
std::string CHKINTTOCH(long long value);
// 0 gives false, 1 gives true, any other number false.
bool CHKINTTOBOOL(long long value);
// "v" gives true; everything else (" ", "V", "v ") false.
bool CHKCHTOBOOL(std::string_view cell);
// false gives 0, true gives 1.
int CHKBOOLTOINT(bool value);

// A flag read from a query row as a number, by the number rule (common/number.h): an empty text
// or one that is no number counts as 0.
long long flagNumber(std::string_view text);

}  // namespace common
