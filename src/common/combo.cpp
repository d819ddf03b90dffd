/*
 * Turns query rows into combo item texts and maps a combo's 1-based choice back to its row and ID.
 * NAPUNINIZIZAKOMBO and blankFirstItems build the items, and positionOfKey picks the starting
 * position. chosenRow, chosenID and chosenIDAfterBlank read a choice back; the last shifts past
 * the leading blank item before looking up the row.
 */
#include "common/combo.h"

#include "common/text.h"

namespace common {

std::string trimmed(const std::string& text) { return std::string(trimmedView(text)); }

int positionOfKey(const std::vector<std::vector<std::string>>& rows, const std::string& key) {
    // The scan never stops early, so a later match overwrites an earlier one: with first values
    // "7", "3", "7" and key "7" the result is 3.
    int found = 0;
    for (std::size_t n = 0; n < rows.size(); ++n)
        if (!rows[n].empty() && rows[n][0] == key) found = static_cast<int>(n + 1);
    return found;
}

int NAPUNINIZIZAKOMBO(std::vector<std::string>& items,
                      const std::vector<std::vector<std::string>>& rows, const std::string& key,
                      bool first) {
    std::vector<std::string> made;
    made.reserve(rows.size());
    for (const auto& row : rows) {
        // A row with fewer than two values gives an empty item rather than failing.
        std::string item = row.size() > 1 ? trimmed(row[1]) : std::string();
        std::string third = row.size() > 2 ? trimmed(row[2]) : std::string();
        if (!third.empty()) item += "-" + third;
        made.push_back(std::move(item));
    }
    items = std::move(made);
    const int found = first ? 0 : positionOfKey(rows, key);
    // Both "first" and "no match" leave found at 0, which becomes position 1.
    return found == 0 ? 1 : found;
}

const std::vector<std::string>* chosenRow(const std::vector<std::vector<std::string>>& rows,
                                          int value) {
    if (value < 1 || value > static_cast<int>(rows.size())) return nullptr;
    return &rows[static_cast<std::size_t>(value - 1)];
}

std::string chosenID(const std::vector<std::vector<std::string>>& rows, int value) {
    const std::vector<std::string>* row = chosenRow(rows, value);
    return row && !row->empty() ? row->front() : std::string();
}

std::vector<std::string> blankFirstItems(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::string> items{""};
    items.reserve(rows.size() + 1);
    // row.at throws std::out_of_range for a row with fewer than three values.
    for (const auto& row : rows) items.push_back(trimmed(row.at(1)) + "-" + trimmed(row.at(2)));
    return items;
}

std::string chosenIDAfterBlank(const std::vector<std::vector<std::string>>& rows, int value) {
    // Value 1 is the blank item; value 3 maps to chosenID(rows, 2), that is rows[1].
    return value < 2 ? std::string() : chosenID(rows, value - 1);
}

}  // namespace common
