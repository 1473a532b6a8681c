// Division: the quotient cut after workDigits digits, the signs and zeros, the digit search
// through the table of multiples, and the exact halvings.
#include "GmpOracle.h"
#include "TestNumbers.h"

#include <string>

namespace {

// count digits repeating the pattern, as text with the point after the first pointAfter.
std::string Cycle(const std::string& pattern, size_t count, size_t pointAfter) {
    std::string digits;
    // Whole patterns are added until count is reached, and the surplus is then cut: 142857 grows
    // to 54 digits and is trimmed to 50. The pattern must not be empty, or the loop would not end.
    while (digits.size() < count)
        digits += pattern;
    digits.resize(count);
    return digits.substr(0, pointAfter) + "." + digits.substr(pointAfter);
}

TEST(DivNumbers, TableOfCases) {
    struct Row {
        const char* id;
        DigitNumber dividend;
        DigitNumber divisor;
        int32_t workDigits;
        DigitNumber expected;
    };
    // Repeat takes the digit, how many of them, and the exponent of the first, so 1 / 3 is fifty
    // 3s from 10^-1. In the last two rows the true exponents, 4294967295 and one below INT32_MIN,
    // do not fit in 32 bits and are held at the nearest end. A zero dividend gives a plain zero,
    // whatever exponent and sign it had.
    const Row rows[] = {
        {"1 / 3", Num("1"), Num("3"), 50, Repeat(3, 50, -1)},
        {"2 / 3 is cut, not rounded", Num("2"), Num("3"), 50, Repeat(6, 50, -1)},
        {"remainder clears early", Num("10"), Num("4"), 50, Num("2.5")},
        {"1 / 8", Num("1"), Num("8"), 50, Num("0.125")},
        {"100 / 7", Num("100"), Num("7"), 50, Num(Cycle("142857", 50, 2))},
        {"negative dividend", Num("-7"), Num("2"), 50, Num("-3.5")},
        {"negative divisor", Num("7"), Num("-0.5"), 50, Num("-14")},
        {"both negative", Num("-1"), Num("-8"), 50, Num("0.125")},
        {"exponents apart", Num("123.456"), Num("0.001"), 50, Num("123456")},
        {"zero dividend", Zero(0), Num("5"), 50, Zero(0, 0)},
        {"zero dividend, negative divisor and flag", Zero(3, 1), Num("-5"), 50, Zero(0, 0)},
        {"workDigits 5", Num("1"), Num("3"), 5, Repeat(3, 5, -1)},
        {"workDigits 60", Num("1"), Num("3"), 60, Repeat(3, 60, -1)},
        {"workDigits above the capacity", Num("1"), Num("3"), 1000, Repeat(3, 300, -1)},
        {"radix 16: 16 x divisor confirms F", Num("F0", 16), Num("10", 16), 50, Num("F", 16)},
        {"radix 16: FF / F", Num("FF", 16), Num("F", 16), 50, Num("11", 16)},
        {"radix 16: 1 / 7", Num("1", 16), Num("7", 16), 50, Num(Cycle("249", 50, 0), 16)},
        {"radix 16: 2 / 3", Num("2", 16), Num("3", 16), 50, Repeat(10, 50, -1, 16)},
        {"radix 16: digit F throughout", Num("FF.FF", 16), Num("1.01", 16), 50, Num("FF", 16)},
        // A divisor longer than workDigits loses the last digits of its multiples in the
        // capped subtractions, and a remainder can end up not below radix x divisor: that
        // digit is the radix, carried by normalisation (exactly: 2.497..., 0.FFFD...).
        {"radix 10: a digit of 10 from a long divisor", Num("9.7"), Num("3.884"), 3, Num("2.5")},
        {"radix 16: a digit of 16 from a long divisor", Num("D.EF7", 16), Num("D.EF9", 16), 3,
         Num("1", 16)},
        {"exponent held at the top", Num("1p2147483647"), Num("1p-2147483648"), 50,
         Num("1p2147483647")},
        {"exponent held at the bottom", Num("1p-2147483648"), Num("3"), 50,
         Repeat(3, 50, INT32_MIN)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        DigitNumber quotient = Num("4444");
        // The return code is 0 when a quotient was written and 1 when the division was refused.
        EXPECT_EQ(DivNumbers(row.dividend, row.divisor, quotient, WithWorkDigits(row.workDigits)),
                  0);
        EXPECT_RECORD(quotient, row.expected);
    }
}

TEST(DivNumbers, ZeroDivisorLeavesTheQuotientUntouched) {
    // The old content is made easy to disturb: a trailing zero digit that normalisation would
    // strip, a set sign flag, radix 16 and, below, a nonzero reserved word. Clearing the quotient
    // before the divisor is tested would fail here.
    DigitNumber quotient = Raw({4, 12, 0}, 7, 1, 16);
    quotient.reserved = 3;
    const DigitNumber before = quotient;
    EXPECT_EQ(DivNumbers(Num("5"), Zero(2, 1), quotient, kResting), 1);
    EXPECT_RECORD(quotient, before);
    EXPECT_EQ(quotient.reserved, 3);
}

// The quotient is in turn the dividend, the divisor and both at once. Digits, signs and exponents
// must therefore be taken from the operands before the result is cleared or written; -9 / -9 into
// itself also needs both signs to give a positive 1.
TEST(DivNumbers, QuotientMayBeAnOperand) {
    DigitNumber x = Num("7");
    EXPECT_EQ(DivNumbers(x, Num("2"), x, kResting), 0);
    EXPECT_RECORD(x, Num("3.5"));

    DigitNumber y = Num("4");
    EXPECT_EQ(DivNumbers(Num("1"), y, y, kResting), 0);
    EXPECT_RECORD(y, Num("0.25"));

    DigitNumber z = Num("-9");
    EXPECT_EQ(DivNumbers(z, z, z, kResting), 0);
    EXPECT_RECORD(z, Num("1"));
}

TEST(DivNumbers, IsTheExactQuotientCutAfterFiftyDigitsAgainstGmp) {
    std::mt19937 random(31337);
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        const int32_t radix = round % 2 == 0 ? 10 : 16;
        const DigitNumber a = RandomNumber(random, radix, 49, -60, 60);
        const DigitNumber b = RandomNumber(random, radix, round % 4 == 0 ? 3 : 49, -60, 60);
        DigitNumber quotient;
        // Ends the test on a refusal, because a zero b would otherwise put a zero denominator into
        // the exact ratio below.
        ASSERT_EQ(DivNumbers(a, b, quotient, kResting), 0);

        BigInt numeratorA, denominatorA, numeratorB, denominatorB;
        MagnitudeAsRatio(a, numeratorA, denominatorA);
        MagnitudeAsRatio(b, numeratorB, denominatorB);
        // Division by a fraction as a cross product: a / b is (numeratorA x denominatorB) /
        // (denominatorA x numeratorB). The ratio holds magnitudes only, so the sign is set
        // separately, negative when exactly one operand is.
        mpz_mul(numeratorA, numeratorA, denominatorB);
        mpz_mul(denominatorA, denominatorA, numeratorB);
        DigitNumber expected = CutRatio(numeratorA, denominatorA, radix, 50);
        expected.negative = (a.negative != 0) != (b.negative != 0) ? 1 : 0;
        EXPECT_RECORD(quotient, expected);
    }
}

TEST(DivBySmall, TableOfCases) {
    BigInt numerator, denominator;
    // 1/16 is 625/10^4, so 16^-99 is 625^99 / 10^396 and has a finite decimal form.
    mpz_ui_pow_ui(numerator, 625, 99);
    mpz_ui_pow_ui(denominator, 10, 396);
    const DigitNumber sixteenToMinus99 = CutRatio(numerator, denominator, 10, 300);
    mpz_ui_pow_ui(numerator, 625, 100);
    mpz_ui_pow_ui(denominator, 10, 400);
    const DigitNumber sixteenToMinus100 = CutRatio(numerator, denominator, 10, 300);
    // Confirms that both constants fit in 300 digits, so CutRatio dropped nothing and the row that
    // uses them compares exact values.
    ASSERT_EQ(sixteenToMinus99.length, 277);
    ASSERT_EQ(sixteenToMinus100.length, 280);
    ASSERT_EQ(sixteenToMinus100.exponent, -121);

    struct Row {
        const char* id;
        DigitNumber x;
        int32_t divisor;
        DigitNumber expected;
    };
    // Radix 10 by 2 or 16 and radix 16 by 2 are exact multiplications with a shift: 3 / 2 is 3 x 5
    // one place down, 1 / 16 is 625 four places down. They ignore the cap, hence 280 digits under
    // kResting, while 1 / 3 stops at 50. A zero keeps its sign flag and its exponent falls by the
    // same shift, from 5 to 4 or to 1.
    const Row rows[] = {
        {"halving in radix 10", Num("3"), 2, Num("1.5")},
        {"sixteenth in radix 10", Num("1"), 16, Num("0.0625")},
        {"halving in radix 16", Num("1", 16), 2, Num("0.8", 16)},
        {"halving 3 in radix 16", Num("3", 16), 2, Num("1.8", 16)},
        {"negative", Num("-5"), 2, Num("-2.5")},
        {"16^-99 / 16 is exact at 280 digits", sixteenToMinus99, 16, sixteenToMinus100},
        {"zero halved", Zero(5, 1), 2, Zero(4, 1)},
        {"zero divided by 16", Zero(5, 1), 16, Zero(1, 1)},
        {"any other pair is a division", Num("1"), 3, Repeat(3, 50, -1)},
        {"radix 16 by 16 through division", Num("1", 16), 16, Num("0.1", 16)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Starts from another number so that anything left over from it would show in the result.
        DigitNumber y = Num("8");
        DivBySmall(row.x, row.divisor, y, kResting);
        EXPECT_RECORD(y, row.expected);
    }
}

} // namespace
