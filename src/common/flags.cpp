#include "common/flags.h"

#include <charconv>

namespace common {

std::string CHKINTTOCH(long long value) {
    if (value == 0) return " ";
    if (value == 1) return "v";
    return "";
}

bool CHKINTTOBOOL(long long value) { return value == 1; }

bool CHKCHTOBOOL(std::string_view cell) { return cell == "v"; }

int CHKBOOLTOINT(bool value) { return value ? 1 : 0; }

long long flagNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    long long value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc()) return 0;
    (void)ptr;
    return value;
}

}  // namespace common
