// The calculation from gross and from net: the worked examples of both directions, and every
// percentage from 0 to 100 over a range of amounts against an exact rational reference.
#include "payments/calculation.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using payments::CalcBasis;
using payments::CalcError;
using payments::Calculation;
using payments::fromGross;
using payments::fromNet;

struct GrossCase {
    long long gross, percent;
    bool taxPaid, vatPayer;
    long long deductions, tax, net, vat;
};

// Each row traced by the rule the reference below follows: 10,000 at 25 % gives deductions 2,500,
// tax 10 % of 7,500 = 750, net 9,250 and VAT 18 % of 10,000 = 1,800. For 10,001 only the net
// moves, since 2,500.25, 750.1 and 1,800.18 all round down. For 12,345 at 33 %, 4,073.85 rounds to
// 4,074, 10 % of 8,271 to 827, and 2,222.1 to 2,222.
TEST(Calculation, FromGrossGivesTheWorkedExamples) {
    const GrossCase cases[] = {
        {10'000, 0, true, false, 0, 1000, 9000, 0},
        {10'000, 25, true, false, 2500, 750, 9250, 0},
        {10'000, 25, true, true, 2500, 750, 9250, 1800},
        {10'001, 25, true, true, 2500, 750, 9251, 1800},
        {25, 0, true, true, 0, 3, 22, 5},  // exact halves 2.5 and 4.5 round up
        {12'345, 33, true, true, 4074, 827, 11'518, 2222},
        {10'000, 100, true, false, 10'000, 0, 10'000, 0},
        {10'000, 25, false, true, 2500, 0, 10'000, 1800},
        {99'999'999, 0, true, true, 0, 10'000'000, 89'999'999, 18'000'000},
        {0, 40, true, true, 0, 0, 0, 0},
    };
    for (const GrossCase& c : cases) {
        const Calculation got = fromGross(c.gross, {c.percent, c.taxPaid, c.vatPayer});
        // The aggregate's order is error, deductions, tax, net, gross, VAT, so the case's fields
        // are rearranged here, and the gross is expected back unchanged.
        const Calculation want{CalcError::None, c.deductions, c.tax, c.net, c.gross, c.vat};
        EXPECT_EQ(got, want) << c.gross << " at " << c.percent;
    }
}

struct NetCase {
    long long net, percent;
    bool taxPaid, vatPayer;
    long long tax, gross, deductions, vat;
};

// Traced with k = (100 − p) / 10: net 9,250 at 25 % has k = 7.5 and tax 9,250 × 7.5 / 92.5 = 750.
// Net 59 at 44 % has k = 5.6 and tax 330.4 / 94.4 = 3.5, which rounds to 4, so the gross is 63 and
// the deductions 27.72 round to 28.
TEST(Calculation, FromNetGivesTheWorkedExamples) {
    const NetCase cases[] = {
        {9250, 25, true, false, 750, 10'000, 2500, 0},
        {9000, 0, true, false, 1000, 10'000, 0, 0},
        {22, 0, true, false, 2, 24, 0, 0},    // not the inverse of gross 25 after rounding
        {59, 44, true, false, 4, 63, 28, 0},  // tax exactly 3.5
        {57, 12, true, true, 6, 63, 8, 11},   // tax exactly 5.5
        {10'000, 25, false, true, 0, 10'000, 2500, 1800},
        {10'000, 100, true, false, 0, 10'000, 10'000, 0},
        {89'999'999, 0, true, false, 10'000'000, 99'999'999, 0, 0},
    };
    for (const NetCase& c : cases) {
        const Calculation got = fromNet(c.net, {c.percent, c.taxPaid, c.vatPayer});
        const Calculation want{CalcError::None, c.deductions, c.tax, c.net, c.gross, c.vat};
        EXPECT_EQ(got, want) << c.net << " at " << c.percent;
    }
}

// Each refusal must come back as a default Calculation carrying only the error, so no amount from
// the refused input comes out. Net 90,000,000 at 0 % needs tax 10,000,000 and so a gross of
// 100,000,000, one digit too many.
TEST(Calculation, RefusesWhatNoBoxCanHoldAndChangesNothing) {
    struct Case {
        const char* what;
        Calculation got;
        CalcError error;
    } cases[] = {
        {"net 90,000,000 at 0 percent: gross of 9 digits", fromNet(90'000'000, {0, true, false}),
         CalcError::GrossTooLarge},
        {"net 99,999,999 at 10 percent", fromNet(99'999'999, {10, true, true}),
         CalcError::GrossTooLarge},
        {"negative gross", fromGross(-1, {0, true, true}), CalcError::BadAmount},
        {"negative net", fromNet(-1, {0, true, true}), CalcError::BadAmount},
        {"gross of 9 digits", fromGross(123'456'789, {0, true, true}), CalcError::BadAmount},
        {"percentage above 100", fromGross(1000, {101, true, true}), CalcError::BadPercent},
        {"negative percentage", fromNet(1000, {-5, true, true}), CalcError::BadPercent},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, Calculation{.error = c.error}) << c.what;
    }
    // At percentage 100, or without the tax, no net of 8 digits gives too large a gross.
    EXPECT_EQ(fromNet(99'999'999, {100, true, true}).error, CalcError::None);
    EXPECT_EQ(fromNet(99'999'999, {0, false, true}).error, CalcError::None);
}

// percentOf reads an empty or blank text as 0 and answers −1 for anything outside 0 to 100 or not
// plain digits, a decimal comma included.
TEST(Calculation, ThePercentageOfASubtypeRow) {
    const std::pair<const char*, long long> cases[] = {{"", 0},    {"  ", 0},    {"0", 0},
                                                       {"25", 25}, {"100", 100}, {"101", -1},
                                                       {"-1", -1}, {"abc", -1},  {"12,5", -1}};
    for (const auto& [text, percent] : cases) EXPECT_EQ(payments::percentOf(text), percent) << text;
}

// ---- Exact rational reference ----------------------------------------------------------------

// A non-negative fraction in lowest terms.
struct Fraction {
    long long num, den;
};
// Reduces by the gcd. A zero numerator becomes 0/1, since gcd(0, d) = d: make(0, 100) = {0, 1},
// and make(25, 100) = {1, 4}.
Fraction make(long long num, long long den) {
    const long long g = std::gcd(num, den);
    return {num / g, den / g};
}
Fraction times(Fraction a, Fraction b) { return make(a.num * b.num, a.den * b.den); }
Fraction over(Fraction a, Fraction b) { return make(a.num * b.den, a.den * b.num); }
// Used here only as 100 − k with k at most 10, so the result stays positive.
Fraction minus(Fraction a, Fraction b) {
    return make(a.num * b.den - b.num * a.den, a.den * b.den);
}
// The nearest whole number, an exact half rounded up: floor(x + 1/2) = floor((2n + d) / 2d).
long long nearest(Fraction f) { return (2 * f.num + f.den) / (2 * f.den); }
Fraction whole(long long n) { return {n, 1}; }

// Each amount is rounded separately from its exact product. The tax is taken from the gross less
// the already rounded deductions, so a rounding in the deductions carries into the tax.
Calculation referenceFromGross(long long b, long long p, bool taxPaid, bool vatPayer) {
    Calculation c;
    c.gross = b;
    c.deductions = nearest(times(whole(b), make(p, 100)));
    c.tax = taxPaid ? nearest(times(whole(b - c.deductions), make(10, 100))) : 0;
    c.net = b - c.tax;
    // For gross 25 the VAT is 25 × 9/50 = 9/2, and nearest gives (18 + 2) / 4 = 5.
    c.vat = vatPayer ? nearest(times(whole(b), make(18, 100))) : 0;
    return c;
}

// Written the way the rule states it: k = (100 - p) × 10 / 100, the tax N × k / (100 - k).
Calculation referenceFromNet(long long n, long long p, bool taxPaid, bool vatPayer) {
    Calculation c;
    c.net = n;
    const Fraction k = times(whole(100 - p), make(10, 100));
    // minus(100, k) is at least 90, so the division never meets a zero denominator.
    c.tax = taxPaid ? nearest(over(times(whole(n), k), minus(whole(100), k))) : 0;
    // The gross is the net plus the rounded tax, and the deductions and VAT come from that gross,
    // so the result need not match fromGross of any gross: net 22 at 0 % gives gross 24, not 25.
    c.gross = n + c.tax;
    c.deductions = nearest(times(whole(c.gross), make(p, 100)));
    c.vat = vatPayer ? nearest(times(whole(c.gross), make(18, 100))) : 0;
    return c;
}

// Small amounts, every exact half, and amounts near the top of the boxes.
std::vector<long long> amounts() {
    std::vector<long long> out;
    for (long long a = 0; a <= 1200; ++a) out.push_back(a);
    // Each step multiplies by 7/5 in whole numbers and adds 13 (1,201 → 1,694 → 2,384), about 40 %
    // growth, so a few dozen amounts span up to 2,000,000.
    for (long long a = 1201; a < 2'000'000; a = a * 7 / 5 + 13) out.push_back(a);
    // Every 37th net from 89,999,000 up to and including 89,999,999. At 0 %, net 89,999,999 needs
    // tax 9,999,999.89, which rounds to 10,000,000, giving gross 99,999,999: the largest net whose
    // gross still fits eight digits.
    for (long long a = 89'999'000; a <= 89'999'999; a += 37) out.push_back(a);
    // Every one of the top hundred eight-digit amounts. Here fromNet must refuse whenever the tax
    // is taken at a percentage under 100, while fromGross must accept them.
    for (long long a = 99'999'900; a <= 99'999'999; ++a) out.push_back(a);
    return out;
}

// ASSERT stops at the first mismatch; there are 404 combinations of percentage and flags, each run
// over every amount.
TEST(Calculation, EveryPercentageAgreesWithTheExactReference) {
    const std::vector<long long> values = amounts();
    for (long long p = 0; p <= 100; ++p) {
        for (int flags = 0; flags < 4; ++flags) {
            // Bit 1 turns on the tax and bit 2 the VAT, so flags 0 to 3 cover all four pairs.
            const bool taxPaid = flags & 1, vatPayer = flags & 2;
            const CalcBasis basis{p, taxPaid, vatPayer};
            for (long long a : values) {
                const Calculation g = fromGross(a, basis);
                ASSERT_EQ(g, referenceFromGross(a, p, taxPaid, vatPayer))
                    << "gross " << a << " at " << p << " flags " << flags;
                ASSERT_GE(g.tax, 0);
                ASSERT_LE(g.net, a);
                const Calculation reference = referenceFromNet(a, p, taxPaid, vatPayer);
                const Calculation n = fromNet(a, basis);
                // The reference has no cap, so its gross decides whether fromNet must refuse; a
                // refusal carries only the error, with every amount at its default.
                if (reference.gross > payments::kMaxAmount) {
                    ASSERT_EQ(n, Calculation{.error = CalcError::GrossTooLarge}) << a << " " << p;
                } else {
                    ASSERT_EQ(n, reference) << "net " << a << " at " << p << " flags " << flags;
                }
            }
        }
    }
}

}  // namespace
