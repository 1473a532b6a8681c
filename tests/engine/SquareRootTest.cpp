// Square root: the cut root of Newton's iteration, raw operands, and the caller's work digits.
#include "GmpOracle.h"
#include "TestNumbers.h"

namespace {

// Compares SqrtNumber with written-out roots, with other work digit limits, and with integer
// square roots computed by GMP. The expected roots are cut after the context's work digits, not
// rounded, and shorter where the trailing digits are zero. The random check rewrites the operand
// as an integer times an even power of the radix, so that the integer root and half that power
// give the reference.
TEST(SqrtNumber, TableOfCases) {
    struct Row {
        const char* id;
        DigitNumber x;
        DigitNumber expected;
    };
    // The radix 16 rows read as ordinary roots: 100 is 256 with root 16, written 10, and 0.4 is a
    // quarter with root one half, written 0.8.
    const Row rows[] = {
        {"zero", Zero(4, 1), Zero(0, 0)},
        {"zero in radix 16", Zero(0, 0, 16), Zero(0, 0, 16)},
        {"one", Num("1"), Num("1")},
        {"typed 0.0", Raw({0}, -1), Zero(0, 0)},
        {"typed 1.0", Raw({1, 0}, 0), Num("1")},
        {"typed 0.04", Raw({0, 4}, -1), Num("0.2")},
        {"4", Num("4"), Num("2")},
        {"2", Num("2"), Num("1.4142135623730950488016887242096980785696718753769")},
        {"10", Num("10"), Num("3.1622776601683793319988935444327185337195551393252")},
        {"0.5", Num("0.5"), Num("0.70710678118654752440084436210484903928483593768847")},
        {"99: the 50th digit is 0", Num("99"),
         Num("9.949874371066199547344798210012060051781265636768")},
        {"100", Num("100"), Num("10")},
        {"0.01", Num("0.01"), Num("0.1")},
        {"1.44", Num("1.44"), Num("1.2")},
        {"0.001", Num("0.001"), Num("0.031622776601683793319988935444327185337195551393252")},
        {"radix 16: sixteen", Num("10", 16), Num("4", 16)},
        {"radix 16: 100", Num("100", 16), Num("10", 16)},
        {"radix 16: 0.4", Num("0.4", 16), Num("0.8", 16)},
        {"radix 16: 2", Num("2", 16),
         Num("1.6A09E667F3BCC908B2FB1366EA957D3E3ADEC17512775099D", 16)},
        {"a negative operand is taken by its magnitude", Num("-4"), Num("2")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        DigitNumber result = Num("321");
        SqrtNumber(row.x, result, kResting);
        EXPECT_RECORD(result, row.expected);

        // The operand is also the result here, so the root must not depend on reading x after the
        // result has been written.
        DigitNumber same = row.x;
        SqrtNumber(same, same, kResting);
        EXPECT_RECORD(same, row.expected);
    }
}

TEST(SqrtNumber, CutAtTheCallersWorkDigits) {
    DigitNumber result;
    SqrtNumber(Num("2"), result, WithWorkDigits(20));
    EXPECT_RECORD(result, Num("1.4142135623730950488"));

    // The root of 3 has no last digit, so a limit above the resting 50 must yield that many
    // digits; here the length alone is checked.
    SqrtNumber(Num("3"), result, WithWorkDigits(280));
    EXPECT_EQ(result.length, 280);
}

TEST(SqrtNumber, IsTheRootCutAfterFiftyDigitsAgainstGmp) {
    std::mt19937 random(2718);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const int32_t radix = round % 2 == 0 ? 10 : 16;
        const DigitNumber x = RandomNumber(random, radix, 40, -40, 40, false);
        DigitNumber root;
        SqrtNumber(x, root, kResting);

        // x = integer x radix^power; with an even power the root is exact to scale.
        BigInt integer;
        DigitsAsInteger(x, integer);
        int64_t power = LastDigitPower(x);
        // An odd power cannot be halved, so one factor of the radix moves into the integer: 5 x
        // 10^-1 becomes 50 x 10^-2. Lowering the power is right for negative powers too.
        if (power % 2 != 0) {
            mpz_mul_ui(integer, integer, static_cast<unsigned long>(radix));
            --power;
        }
        // Scale by radix^120 before the integer root so that it has well over 50 digits.
        constexpr int64_t Extra = 60;
        BigInt scale;
        mpz_ui_pow_ui(scale, static_cast<unsigned long>(radix), 2 * Extra);
        mpz_mul(integer, integer, scale);
        // mpz_sqrt drops the fraction, so the scaling adds 60 digits to the root first: for 2 in
        // radix 10 it takes the root of 2 x 10^120, which has 61 digits. Cutting that to 50 gives
        // the same digits as cutting the true root.
        mpz_sqrt(integer, integer);
        const int64_t rootPower = power / 2 - Extra;
        BigInt denominator(1);
        mpz_ui_pow_ui(scale, static_cast<unsigned long>(radix),
                      static_cast<unsigned long>(rootPower < 0 ? -rootPower : rootPower));
        // GMP's power function takes an unsigned exponent, so a negative rootPower becomes a
        // divisor.
        if (rootPower < 0)
            mpz_set(denominator, scale);
        else
            mpz_mul(integer, integer, scale);
        EXPECT_RECORD(root, CutRatio(integer, denominator, radix, 50));
    }
}

} // namespace
