// The one number rule: see number.h.
#include "common/number.h"

#include "common/text.h"

#include <limits>

namespace common {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// True when the digits and commas before the point are grouped the usual way: one to three
// digits, then groups of exactly three, each after one comma.
bool wellGrouped(std::string_view whole) {
    std::size_t first = whole.find(',');
    if (first == 0 || first > 3) return false;
    for (std::size_t i = first; i < whole.size(); i += 4) {
        if (whole[i] != ',' || i + 4 > whole.size()) return false;
        for (std::size_t k = i + 1; k < i + 4; ++k)
            if (!isDigit(whole[k])) return false;
    }
    return true;
}

}  // namespace

NumberReading readNumber(std::string_view text) {
    NumberReading r;
    const std::string_view s = trimmedView(text);
    if (s.empty()) return r;  // Empty
    r.padded = s.size() != text.size();
    r.error = NumberError::NotANumber;

    std::size_t i = 0;
    bool negative = false;
    if (s[i] == '-' || s[i] == '+') {
        r.sign = true;
        negative = s[i++] == '-';
    }
    const std::size_t wholeStart = i;
    while (i < s.size() && (isDigit(s[i]) || s[i] == ',')) ++i;
    const std::string_view whole = s.substr(wholeStart, i - wholeStart);
    std::string_view fraction;
    if (i < s.size() && s[i] == '.') {
        r.fraction = true;
        const std::size_t fractionStart = ++i;
        while (i < s.size() && isDigit(s[i])) ++i;
        fraction = s.substr(fractionStart, i - fractionStart);
    }
    if (i != s.size()) return r;  // a character no number has
    r.grouped = whole.find(',') != std::string_view::npos;
    if (r.grouped && !wellGrouped(whole)) return r;
    for (char c : whole) r.digits += isDigit(c) ? 1 : 0;
    if (r.digits == 0 && fraction.empty()) return r;  // a sign or a point alone

    // Whole digits first, then one more when the first fraction digit makes the rest at least a
    // half: the exact value is rounded, whatever follows that digit.
    constexpr unsigned long long kMax = std::numeric_limits<long long>::max();
    unsigned long long magnitude = 0;
    for (char c : whole) {
        if (!isDigit(c)) continue;
        const unsigned d = static_cast<unsigned>(c - '0');
        if (magnitude > (kMax - d) / 10) {
            r.error = NumberError::TooLong;
            return r;
        }
        magnitude = magnitude * 10 + d;
    }
    if (!fraction.empty() && fraction.front() >= '5') {
        if (magnitude == kMax) {
            r.error = NumberError::TooLong;
            return r;
        }
        ++magnitude;
    }
    r.error = NumberError::None;
    r.value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    return r;
}

long long numberOr(std::string_view text, long long otherwise) {
    const NumberReading r = readNumber(text);
    return r.ok() ? r.value : otherwise;
}

std::optional<long long> roundedQuotient(long long numerator, long long denominator) {
    constexpr long long kMin = std::numeric_limits<long long>::min();
    if (denominator == 0 || (numerator == kMin && denominator == -1)) return std::nullopt;
    long long quotient = numerator / denominator;  // towards zero
    const long long remainder = numerator % denominator;
    // Magnitudes as unsigned, so that neither the remainder nor the denominator can overflow
    // when compared: the remainder is at least half the denominator when r >= |d| - r.
    auto magnitude = [](long long v) {
        const auto u = static_cast<unsigned long long>(v);
        return v < 0 ? 0ULL - u : u;
    };
    const unsigned long long r = magnitude(remainder), d = magnitude(denominator);
    if (r != 0 && r >= d - r) {
        // Away from zero: the exact quotient has the sign of numerator times denominator.
        if ((numerator < 0) != (denominator < 0))
            --quotient;
        else
            ++quotient;
    }
    return quotient;
}

}  // namespace common
