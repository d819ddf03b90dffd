// Macedonian alphabetical order of UTF-8 texts (ICU's collation for the locale "mk"): А, Б, В,
// Г, Д, Ѓ, Е, ... Ш, digits and blanks before letters, Cyrillic before Latin. Used to order
// what the user reads (combo lists, a column sort); stored texts are never changed by it.
#pragma once

#include <string>
#include <string_view>

namespace common {

// <0, 0 or >0 as a comes before, is equal to or comes after b in that order. Texts that are
// not valid UTF-8 are compared by their bytes.
int collate(std::string_view a, std::string_view b);

// Appends the text's sort key to out: two keys compared by their bytes (as unsigned values)
// give the order of collate(), leaving out case (texts that differ in case only have equal
// keys). A key holds no NUL byte. Without the collation data the key is
// the text itself with every NUL dropped.
void appendCollationKey(std::string_view text, std::string& out);

// True when sorting the text in that order can differ from sorting it by its bytes: it holds
// a letter (ASCII or not). Digits, blanks and punctuation only (amounts, codes, dates) sort by
// their bytes.
bool needsCollation(std::string_view text);

}  // namespace common
