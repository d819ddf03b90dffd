// The one rule by which a text becomes a whole number, and the rounding of exact quotients.
//
// A number is written as: an optional sign ("-" or "+"), decimal digits, and optionally a "."
// with more decimal digits ("7.", ".5" and "12.50" are numbers), with blanks allowed before and
// after but not inside. The digits before the point may be grouped by "," in the usual way: one
// to three digits, then groups of exactly three ("1,000", "12,345,678"). A comma anywhere else
// ("12,5", "1,00", "1234,567") makes the text no number: it is never read as a group, nor as a
// decimal comma. Nothing else is a number: no letters, no hex ("0x10"), no exponent ("1e3").
//
// The value is the exact decimal value rounded half away from zero to a whole number, decided
// on the written digits themselves ("2.4999999999999999999" is 2, "2.5" is 3, "-2.5" is -3), so
// no floating-point approximation can move a half. A number whose rounded value lies beyond
// the range of long long is refused as too long rather than cut or wrapped.
#pragma once

#include <optional>
#include <string_view>

namespace common {

enum class NumberError {
    None,        // a number, and its value fits
    Empty,       // empty text, or blanks only
    NotANumber,  // any text not written as above
    TooLong,     // written as a number, but its rounded value lies beyond long long
};

// A text read by the rule, with what was written, so that a caller can take less than the rule
// does (a numeric box takes neither a sign nor a point).
struct NumberReading {
    NumberError error = NumberError::Empty;
    long long value = 0;    // the rounded value; 0 unless error is None
    bool sign = false;      // a "-" or "+" was written
    bool grouped = false;   // "," group separators were written
    bool fraction = false;  // a "." was written
    bool padded = false;    // blanks stood before or after the number
    int digits = 0;         // digits written before the point, leading zeros included

    bool ok() const { return error == NumberError::None; }
};

// Reads a text by the rule above. Never throws.
NumberReading readNumber(std::string_view text);

// The value of a text that holds a number; `otherwise` for an empty text, one that is no number
// and one too long for the value.
long long numberOr(std::string_view text, long long otherwise = 0);

// numerator / denominator rounded half away from zero to a whole number, computed exactly in
// whole numbers (net 59 at 44 percent gives a tax of 59 × 56 / 944 = 3.5, which is 4). Nothing
// for a denominator of 0 or a quotient beyond long long.
std::optional<long long> roundedQuotient(long long numerator, long long denominator);

}  // namespace common
