/*
 * Converts a flag between its forms; only 0 and 1 map across exactly, and any other number gives
 * an empty cell or false.
 */
#include "common/flags.h"

#include "common/number.h"

namespace common {

std::string CHKINTTOCH(long long value) {
    if (value == 0) return " ";
    if (value == 1) return "v";
    return "";
}

bool CHKINTTOBOOL(long long value) { return value == 1; }

bool CHKCHTOBOOL(std::string_view cell) { return cell == "v"; }

int CHKBOOLTOINT(bool value) { return value ? 1 : 0; }

long long flagNumber(std::string_view text) { return numberOr(text); }

}  // namespace common
