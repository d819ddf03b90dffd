// Filling of a combo box from query rows.
#pragma once

#include <string>
#include <vector>

namespace common {

// Replaces items by one item per row: the row's second value trimmed, followed by "-" and the
// trimmed third value when that is not blank. Every row must hold at least three values.
// Returns the 1-based position to give the combo: the last row whose first value equals key
// exactly, or 1 when first is true, no row matches or there are no rows.
int NAPUNINIZIZAKOMBO(std::vector<std::string>& items,
                      const std::vector<std::vector<std::string>>& rows, const std::string& key,
                      bool first);

// The 1-based position of the last row whose first value equals key exactly, or 0 when none
// does: what a combo reloaded after its chosen row may have gone chooses, so that a row removed
// meanwhile is never replaced unseen by another.
int positionOfKey(const std::vector<std::vector<std::string>>& rows, const std::string& key);

// The row behind a combo's 1-based choice among rows, or nullptr when nothing (or no such row)
// is chosen.
const std::vector<std::string>* chosenRow(const std::vector<std::vector<std::string>>& rows,
                                          int value);

// The ID (first value) of the row behind a combo's 1-based choice, or "" when nothing (or no
// such row) is chosen.
std::string chosenID(const std::vector<std::vector<std::string>>& rows, int value);

// The items of a filter dialog's combo: a blank item first, meaning no condition, then per row
// its second value trimmed, "-" and its third value trimmed; unlike NAPUNINIZIZAKOMBO, the hyphen
// is written before a blank third value too.
std::vector<std::string> blankFirstItems(const std::vector<std::vector<std::string>>& rows);

// The ID behind a choice among such items: the row's at position value - 1, "" for the blank
// item, for no choice and for a position beyond the rows.
std::string chosenIDAfterBlank(const std::vector<std::vector<std::string>>& rows, int value);

// Leading and trailing white space removed.
std::string trimmed(const std::string& text);

}  // namespace common
