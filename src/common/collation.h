// Macedonian alphabetical order of UTF-8 texts (ICU's collation for the locale "mk"): А, Б, В,
// Г, Д, Ѓ, Е, ... Ш, digits and blanks before letters, Cyrillic before Latin. Used to order
// what the user reads (combo lists, a column sort); stored texts are never changed by it.
//
// A text that is not valid UTF-8 (common::isValidUtf8) has no place in that alphabet, and ICU
// would read every broken sequence in it as one and the same U+FFFD. Such a text follows one
// rule, in the database's collation (collate) and in the grid's sort keys (appendCollationKey)
// alike: it comes before every valid text, and two such texts are in the order of the bytes of
// their upper-cased forms (common/uppertext.h, the case rule of the grid's sort), then, where
// those are equal, of their own bytes. Two different such texts never compare equal.
#pragma once

#include <string>
#include <string_view>

namespace common {

// <0, 0 or >0 as a comes before, is equal to or comes after b in that order.
int collate(std::string_view a, std::string_view b);

// Appends the text's sort key to out: two keys compared by their bytes (as unsigned values)
// give the order of collate() of the texts, leaving out case (texts that differ in case only
// have equal keys). The grid keys its upper-cased texts; a text that is not valid UTF-8 is its
// own key behind a NUL byte, so that its key is equal only to that of the same bytes. Without
// the collation data a valid text is keyed by its bytes.
void appendCollationKey(std::string_view text, std::string& out);

// True when sorting the text in that order can differ from sorting it by its bytes: it holds
// a letter (ASCII or not) or a byte above ASCII, as every text that is not valid UTF-8 does.
// Digits, blanks and punctuation only (amounts, codes, dates) sort by their bytes.
bool needsCollation(std::string_view text);

}  // namespace common
