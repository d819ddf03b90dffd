#include "common/combo.h"

#include "common/text.h"

namespace common {

std::string trimmed(const std::string& text) { return std::string(trimmedView(text)); }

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
