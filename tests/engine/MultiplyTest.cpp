// Multiplication, scaling by a small integer, and placing a value at a power of the radix.
#include "GmpOracle.h"
#include "TestNumbers.h"

#include <string>
#include <vector>

namespace {

// Checks MulNumbers, MulBySmall and AddDigitAt against tables of exact records, and MulNumbers
// also against two independent routes on seeded random operands. One route is PlainProduct, which
// shares the engine's capacity limit and so can judge products too long to keep. The other is GMP,
// used where the whole product fits. Outputs start with unrelated contents or double as operands,
// so a result that depends on old output words shows up.
std::vector<int32_t> SquareOfTwoHundredNines() {
    std::vector<int32_t> digits(300, 9);
    // The exact square is 199 nines, an 8, 199 zeros and a 1. Leaving out the digit products past
    // the first 300 places takes away 890 units of the last kept place, so the 8 becomes 7 and the
    // rest reads 98 nines and 110. The leading carry then needs a new word and pushes out the
    // final 0, which leaves 1 and 1 at the end.
    digits[199] = 7;
    digits[298] = 1;
    digits[299] = 1;
    return digits;
}

TEST(MulNumbers, TableOfCases) {
    struct Row {
        const char* id;
        DigitNumber a;
        DigitNumber b;
        DigitNumber expected;
    };
    // A zero product has exponent 0 whatever exponent the zero operand held, but its sign flag
    // still combines both flags. In the last row the exponents add up to 2147484000, above the
    // 32-bit limit, so the exponent stops at 2147483647 while the digit is still 6.
    const Row rows[] = {
        {"12 x 34", Num("12"), Num("34"), Num("408")},
        {"leading position carries", Num("99"), Num("99"), Num("9801")},
        {"sign and trailing zero", Num("-2.5"), Num("4"), Num("-10")},
        {"both negative", Num("-0.5"), Num("-0.5"), Num("0.25")},
        {"zero keeps the exclusive or of the flags", Zero(4, 0), Num("-3"), Zero(0, 1)},
        {"(-5) x 0", Num("-5"), Zero(-9, 0), Zero(0, 1)},
        {"radix 16", Num("FF", 16), Num("FF", 16), Num("FE01", 16)},
        {"products beyond the capacity are dropped before carrying",
         Num("9." + std::string(199, '9')), Num("9." + std::string(199, '9')),
         RawDigits(SquareOfTwoHundredNines(), 1)},
        {"extreme exponents are held at the limit", Num("2p2147483000"), Num("3p1000"),
         Num("6p2147483647")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        DigitNumber out = Num("123");
        MulNumbers(row.a, row.b, out);
        EXPECT_RECORD(out, row.expected);
    }
}

TEST(MulNumbers, ResultMayBeAnOperand) {
    // Each block shares the output with a different operand: both, the first, then the second.
    // Writing the output before the operands are fully read would spoil the product.
    DigitNumber x = Num("5");
    MulNumbers(x, x, x);
    EXPECT_RECORD(x, Num("25"));

    DigitNumber a = Num("1.5");
    const DigitNumber b = Num("-12");
    MulNumbers(a, b, a);
    EXPECT_RECORD(a, Num("-18"));

    DigitNumber c = Num("0.25");
    MulNumbers(Num("8"), c, c);
    EXPECT_RECORD(c, Num("2"));
}

// The product placed the plain way: every digit product through AddDigitAt, then one
// normalisation. The engine's direct accumulation must leave the same record.
DigitNumber PlainProduct(const DigitNumber& a, const DigitNumber& b) {
    DigitNumber out;
    ClearNumber(out, a.radix);
    // The first product has the highest place, so it fixes the top of the record and later ones
    // land at or below it. Words are not carried in between: at most 300 products of 15 x 15 meet
    // in one word, 67500, well within 32 bits.
    for (int32_t i = 0; i < a.length; ++i)
        for (int32_t j = 0; j < b.length; ++j)
            AddDigitAt(out, (a.exponent - i) + (b.exponent - j), a.digits[i] * b.digits[j]);
    // The words are sums of nonnegative products, so normalisation finds no negative leading word
    // and leaves this flag alone.
    out.negative = (a.negative != 0) != (b.negative != 0) ? 1 : 0;
    NormalizeNumber(out);
    return out;
}

TEST(MulNumbers, MatchesPlacingEachProductWithAddDigitAt) {
    std::mt19937 random(99);
    for (int round = 0; round < 120; ++round) {
        SCOPED_TRACE(round);
        // Radix and length alternate with periods 2 and 3, so all four pairings occur. Operands of
        // up to 300 digits can overrun the capacity and exercise the dropping of low products;
        // those of up to 60 cannot.
        const int32_t radix = round % 2 == 0 ? 10 : 16;
        const int maxDigits = round % 3 == 0 ? 300 : 60;
        const DigitNumber a = RandomNumber(random, radix, maxDigits, -100, 100);
        const DigitNumber b = RandomNumber(random, radix, maxDigits, -100, 100);
        DigitNumber out;
        MulNumbers(a, b, out);
        EXPECT_RECORD(out, PlainProduct(a, b));
    }
}

TEST(MulNumbers, IsExactBelowTheCapacityAgainstGmp) {
    std::mt19937 random(1234);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const int32_t radix = round % 2 == 0 ? 10 : 16;
        // Two operands of at most 150 digits give at most 300 product digits, so nothing is
        // dropped and the exact answer is the right one to expect.
        const DigitNumber a = RandomNumber(random, radix, 150, -80, 80);
        const DigitNumber b = RandomNumber(random, radix, 150, -80, 80);
        DigitNumber out;
        MulNumbers(a, b, out);

        BigInt numeratorA, denominatorA, numeratorB, denominatorB;
        MagnitudeAsRatio(a, numeratorA, denominatorA);
        MagnitudeAsRatio(b, numeratorB, denominatorB);
        mpz_mul(numeratorA, numeratorA, numeratorB);
        mpz_mul(denominatorA, denominatorA, denominatorB);
        DigitNumber expected = CutRatio(numeratorA, denominatorA, radix, MaxDigits);
        // The ratios hold magnitudes only, so the sign is worked out separately.
        expected.negative = (a.negative != 0) != (b.negative != 0) ? 1 : 0;
        EXPECT_RECORD(out, expected);
    }
}

TEST(MulBySmall, TableOfCases) {
    struct Row {
        const char* id;
        DigitNumber src;
        int32_t k;
        DigitNumber expected;
    };
    // For k = 0 the exponent falls by the digit count: -7000 is one digit at exponent 3, so the
    // zero has exponent 2 and keeps its flag. The extreme values of k give products beyond 32
    // bits, and the magnitude of INT32_MIN has no positive int32_t form.
    const Row rows[] = {
        {"1 x 16", Num("1"), 16, Num("16")},
        {"256 x 16", Num("256"), 16, Num("4096")},
        {"trailing zero stripped", Num("1.2"), 5, Num("6")},
        {"two negatives", Num("-7"), -3, Num("21")},
        {"negative k turns the sign", Num("7"), -3, Num("-21")},
        {"times zero keeps flag and lowers the exponent by the length", Num("-7000"), 0,
         Zero(2, 1)},
        {"radix 16 halving factor", Num("3", 16), 8, Num("18", 16)},
        {"growth at capacity drops the last digit", Num("9." + std::string(299, '9')), 2,
         Num("19." + std::string(298, '9'))},
        {"a 32-bit k of any size", Num("9"), INT32_MAX, Num("19327352823")},
        {"the most negative k", Num("9"), INT32_MIN, Num("-19327352832")},
        {"zero source", Zero(3, 1, 16), 5, Zero(3, 1, 16)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        DigitNumber dst = Num("55");
        MulBySmall(row.src, row.k, dst);
        EXPECT_RECORD(dst, row.expected);

        DigitNumber same = row.src;
        MulBySmall(same, row.k, same);
        EXPECT_RECORD(same, row.expected);
    }
}

TEST(AddDigitAt, PlacesValuesWithoutNormalising) {
    DigitNumber n;
    ClearNumber(n, 10);
    // On an empty record the first value decides the exponent. Later values add to an existing
    // word, lengthen the record downward with zeros, or shift it to open higher places; 25 and -2
    // stay as they are because carrying is left to NormalizeNumber.
    AddDigitAt(n, 3, 7);
    AddDigitAt(n, 3, 2);
    EXPECT_RECORD(n, Raw({9}, 3));
    AddDigitAt(n, 0, 4);
    EXPECT_RECORD(n, Raw({9, 0, 0, 4}, 3));
    AddDigitAt(n, 5, 1);
    EXPECT_RECORD(n, Raw({1, 0, 9, 0, 0, 4}, 5));
    AddDigitAt(n, 1, 25);
    EXPECT_RECORD(n, Raw({1, 0, 9, 0, 25, 4}, 5));
    AddDigitAt(n, 5, -3);
    EXPECT_RECORD(n, Raw({-2, 0, 9, 0, 25, 4}, 5));
}

TEST(AddDigitAt, StaysInsideTheDigitWords) {
    const DigitNumber ten = Raw({1, 2, 3, 4, 5, 6, 7, 8, 9, 1}, 0, 1, 16);
    struct Row {
        const char* id;
        DigitNumber start;
        int32_t pos;
        int32_t value;
        int32_t length;   // expected length
        int32_t exponent; // expected exponent
    };
    // A value goes to word exponent - pos, and only words 0 to 299 exist: 289 places below makes
    // the length 290, while 300 below has no word. Going 295 above moves the ten old digits down
    // 295 words, where five still fit. The two whole-range rows have distances that overflow
    // 32-bit subtraction.
    const Row rows[] = {
        {"289 places below", ten, -289, 5, 290, 0},
        {"300 places below is dropped", ten, -300, 5, 10, 0},
        {"far below is dropped", ten, INT32_MIN, 5, 10, 0},
        {"295 places above keeps five old digits", ten, 295, 3, 300, 295},
        {"1000 places above drops every old digit", ten, 1000, 3, 300, 1000},
        {"the whole exponent range above", Raw({1, 2}, INT32_MIN), INT32_MAX, 3, 300, INT32_MAX},
        {"the whole exponent range below", Raw({1, 2}, INT32_MAX), INT32_MIN, 3, 2, INT32_MAX},
        {"last word of a full record", Repeat(1, 300, 0), -299, 4, 300, 0},
        {"past a full record is dropped", Repeat(1, 300, 0), -300, 4, 300, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        DigitNumber n = row.start;
        AddDigitAt(n, row.pos, row.value);
        EXPECT_EQ(n.length, row.length);
        EXPECT_EQ(n.exponent, row.exponent);
        EXPECT_EQ(n.negative, row.start.negative);
        EXPECT_EQ(n.radix, row.start.radix);
    }

    DigitNumber above = ten;
    AddDigitAt(above, 295, 3);
    EXPECT_EQ(above.digits[0], 3);
    for (int i = 1; i < 295; ++i)
        EXPECT_EQ(above.digits[i], 0) << i;
    for (int i = 295; i < 300; ++i)
        EXPECT_EQ(above.digits[i], ten.digits[i - 295]) << i;

    DigitNumber full = Repeat(1, 300, 0);
    AddDigitAt(full, -299, 4);
    EXPECT_EQ(full.digits[299], 5);

    DigitNumber below = ten;
    // Words 10 to 288 become part of the record here, so they must read as zeros whatever they
    // held before.
    AddDigitAt(below, -289, 5);
    EXPECT_EQ(below.digits[289], 5);
    for (int i = 10; i < 289; ++i)
        EXPECT_EQ(below.digits[i], 0) << i;
}

} // namespace
