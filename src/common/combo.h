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

// Leading and trailing white space removed.
std::string trimmed(const std::string& text);

}  // namespace common
