#include "common/combo.h"

namespace common {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
}  // namespace

std::string trimmed(const std::string& text) {
    std::size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    return text.substr(b, e - b);
}

int NAPUNINIZIZAKOMBO(std::vector<std::string>& items,
                      const std::vector<std::vector<std::string>>& rows, const std::string& key,
                      bool first) {
    int result = 1;
    std::vector<std::string> made;
    made.reserve(rows.size());
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const auto& row = rows[n];
        std::string item = row.size() > 1 ? trimmed(row[1]) : std::string();
        std::string third = row.size() > 2 ? trimmed(row[2]) : std::string();
        if (!third.empty()) item += "-" + third;
        made.push_back(std::move(item));
        if (!first && !row.empty() && row[0] == key) result = static_cast<int>(n + 1);
    }
    items = std::move(made);
    return result;
}

}  // namespace common
