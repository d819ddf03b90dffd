// The one number rule: how a text becomes a whole number, and how an exact quotient rounds.
#include "common/number.h"

#include <gtest/gtest.h>

#include <limits>

using namespace common;

namespace {

constexpr long long kMax = std::numeric_limits<long long>::max();

struct ReadCase {
    const char* text;
    NumberError error;
    long long value;
};

TEST(NumberRule, ReadsTextAsAWholeNumber) {
    using E = NumberError;
    const ReadCase cases[] = {
        {"", E::Empty, 0},
        {"   ", E::Empty, 0},
        {"12", E::None, 12},
        {"007", E::None, 7},
        {"  42", E::None, 42},  // a grid's right-aligned amount
        {"42\t", E::None, 42},
        {"-150", E::None, -150},
        {"+5", E::None, 5},
        {"-0", E::None, 0},
        // Halves away from zero, decided on the written digits.
        {"2.5", E::None, 3},
        {"2.4", E::None, 2},
        {"-2.5", E::None, -3},
        {"-0.5", E::None, -1},
        {"0.49", E::None, 0},
        {"999.5", E::None, 1000},
        {"2.4999999999999999999", E::None, 2},
        {"2.5000000000000000001", E::None, 3},
        {"7.", E::None, 7},
        {".5", E::None, 1},
        // Groups of three after one comma, the first group of one to three digits.
        {"1,000", E::None, 1000},
        {"12,345,678", E::None, 12345678},
        {"1,000.5", E::None, 1001},
        {"12,5", E::NotANumber, 0},  // a decimal comma is never a group
        {"1,00", E::NotANumber, 0},
        {"1,0000", E::NotANumber, 0},
        {"1234,567", E::NotANumber, 0},
        {",123", E::NotANumber, 0},
        {"1,", E::NotANumber, 0},
        {"1,,000", E::NotANumber, 0},
        {"1.000,5", E::NotANumber, 0},
        // Anything else is no number: nothing is read from its start.
        {"12abc", E::NotANumber, 0},
        {"abc", E::NotANumber, 0},
        {"0x10", E::NotANumber, 0},
        {"1e3", E::NotANumber, 0},
        {"1.0e+20", E::NotANumber, 0},
        {"1 000", E::NotANumber, 0},
        {"- 5", E::NotANumber, 0},
        {"--5", E::NotANumber, 0},
        {"-", E::NotANumber, 0},
        {".", E::NotANumber, 0},
        {"1.2.3", E::NotANumber, 0},
        {"١٢", E::NotANumber, 0},  // digits of another script
        // The range of the value, exactly, and one past it: refused, never cut or wrapped.
        {"999999999999999999", E::None, 999999999999999999},
        {"9223372036854775807", E::None, kMax},
        {"-9223372036854775807", E::None, -kMax},
        {"00000000000000000000000012", E::None, 12},
        {"9223372036854775808", E::TooLong, 0},
        {"9223372036854775807.5", E::TooLong, 0},
        {"99999999999999999999999", E::TooLong, 0},
    };
    for (const ReadCase& c : cases) {
        const NumberReading r = readNumber(c.text);
        EXPECT_EQ(r.error, c.error) << '"' << c.text << '"';
        EXPECT_EQ(r.value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(numberOr(c.text, -7), c.error == E::None ? c.value : -7) << '"' << c.text << '"';
    }
}

TEST(NumberRule, TellsWhatWasWritten) {
    const NumberReading plain = readNumber("0012");
    EXPECT_EQ(plain.digits, 4);  // leading zeros count: they take places in a box
    EXPECT_FALSE(plain.sign || plain.fraction || plain.grouped || plain.padded);
    const NumberReading all = readNumber(" -1,234.50 ");
    EXPECT_TRUE(all.ok());
    EXPECT_EQ(all.value, -1235);
    EXPECT_EQ(all.digits, 4);
    EXPECT_TRUE(all.sign && all.fraction && all.grouped && all.padded);
}

struct QuotientCase {
    long long numerator, denominator;
    std::optional<long long> rounded;
};

TEST(NumberRule, RoundsExactQuotientsHalfAwayFromZero) {
    const QuotientCase cases[] = {
        {25 * 10, 100, 3},                  // a tax of exactly 2.5
        {25 * 18, 100, 5},                  // a VAT of exactly 4.5
        {59 * 56, 944, 4},                  // 3.5, which binary floating point puts below the half
        {57 * 88, 912, 6},                  // 5.5
        {22 * 100, 900, 2},                 // 2.44…
        {10001 * 25, 100, 2500},            // 2500.25
        {89999999LL * 100, 900, 10000000},  // 9,999,999.88…
        {99999999LL * 18, 100, 18000000},   // 17,999,999.82
        {-5, 2, -3},
        {5, -2, -3},
        {-5, -2, 3},
        {-4, 3, -1},
        {0, 7, 0},
        {7, 1, 7},
        {kMax, 2, kMax / 2 + 1},
        {kMax, kMax, 1},
        {std::numeric_limits<long long>::min(), 2, std::numeric_limits<long long>::min() / 2},
        {1, 0, std::nullopt},
        {std::numeric_limits<long long>::min(), -1, std::nullopt},
    };
    for (const QuotientCase& c : cases)
        EXPECT_EQ(roundedQuotient(c.numerator, c.denominator), c.rounded)
            << c.numerator << " / " << c.denominator;
}

}  // namespace
