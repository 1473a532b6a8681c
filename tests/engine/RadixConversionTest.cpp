// Radix conversion: the table of powers of 16, decimal to hexadecimal through it, and the
// generic way of hexadecimal to decimal and to radix 2.
#include "GmpOracle.h"
#include "TestNumbers.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Tests ConvertRadix, the decimal table of the powers 16^100 down to 16^-100, and ScaleToRadix,
// which divides a power by a small number. Fixed rows go through RunConversionRows; random values
// go through ExpectExactValueCut, which gets the expected digits from an exact GMP ratio. The
// table is global state shared by the tests: it is built once before the first of them, and the
// test that clears it leaves it rebuilt for those that follow.
class RadixConversion : public ::testing::Test {
protected:
    static void SetUpTestSuite() { BuildPowerTables(); }
};

TEST_F(RadixConversion, PowerTableHoldsTheExactPowersOf16) {
    // Entry i is 16^(100 - i), so the power falls as the index rises: index 98 holds 256 and index
    // 0 holds 16^100.
    EXPECT_RECORD(powerTable[100], Num("1"));
    EXPECT_RECORD(powerTable[101], Num("0.0625"));
    EXPECT_RECORD(powerTable[98], Num("256"));
    EXPECT_EQ(powerTable[0].length, 121);
    EXPECT_EQ(powerTable[0].exponent, 120);
    const int32_t leading[] = {2, 5, 8, 2, 2, 4, 9, 8, 7, 8};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(powerTable[0].digits[i], leading[i]) << i;
    // 16^-100 equals 625^100 x 10^-400, so its 280 digits run from 10^-121 to 10^-400. No entry is
    // longer, which makes the cut at 300 digits below an exact comparison.
    EXPECT_EQ(powerTable[200].length, 280);
    EXPECT_EQ(powerTable[200].exponent, -121);

    for (int i = 0; i < PowerTableSize; ++i) {
        SCOPED_TRACE(i);
        const int power = 100 - i;
        BigInt numerator(1), denominator(1);
        if (power >= 0)
            mpz_ui_pow_ui(numerator, 16, static_cast<unsigned long>(power));
        else
            mpz_ui_pow_ui(denominator, 16, static_cast<unsigned long>(-power));
        EXPECT_RECORD(powerTable[i], CutRatio(numerator, denominator, 10, 300));
    }
}

// The program's start leaves the table unbuilt: the first conversion from decimal to
// hexadecimal builds it, the same table as BuildPowerTables gives, and converts as usual;
// EnsurePowerTables, which the other readers call, does the same.
TEST_F(RadixConversion, FirstConversionBuildsTheTable) {
    const std::vector<DigitNumber> built(powerTable, powerTable + PowerTableSize);
    std::memset(powerTable, 0, sizeof powerTable);
    DigitNumber result = Num("987");
    EXPECT_EQ(ConvertRadix(Num("3.14159"), 16, result, kResting), 0);
    EXPECT_RECORD(result, Num("3.243F3E0370CDC8754F3775B8130164840E1719F7F8CA8198F", 16));
    // memcmp covers whole records, so digit words past an entry's length must match the first
    // build too.
    EXPECT_EQ(std::memcmp(powerTable, built.data(), sizeof powerTable), 0);

    // Every other reader asks for it the same way.
    std::memset(powerTable, 0, sizeof powerTable);
    EnsurePowerTables();
    EXPECT_EQ(std::memcmp(powerTable, built.data(), sizeof powerTable), 0);
    EnsurePowerTables(); // built already: nothing changes
    EXPECT_EQ(std::memcmp(powerTable, built.data(), sizeof powerTable), 0);
}

// One conversion and its outcome: code is the expected return value, 0 for a converted value and 1
// for one outside the table. The record is checked in both cases, because a refused value must
// still leave a zero in the target radix.
struct ConversionRow {
    const char* id;
    DigitNumber source;
    int32_t target;
    int code;
    DigitNumber expected;
};

void RunConversionRows(const ConversionRow* rows, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const ConversionRow& row = rows[i];
        SCOPED_TRACE(row.id);
        // Starting from 987 makes a conversion that leaves its result untouched fail, also in the
        // rows with code 1.
        DigitNumber result = Num("987");
        EXPECT_EQ(ConvertRadix(row.source, row.target, result, kResting), row.code);
        EXPECT_RECORD(result, row.expected);
    }
}

TEST_F(RadixConversion, DecimalToHexadecimal) {
    // Decimal 0.1 is 0.1999... in radix 16. The digit after the fiftieth is again 9, more than
    // half of 16, so rounding would turn the last 9 into A.
    const std::string hex49Nines = std::string(49, '9');
    // Decimal 0.05 is 0.0CCC... in radix 16, hence fifty 12s from 16^-2. The lowest entry,
    // 16^-100, is about 3.87 x 10^-121: it fits once into 4 x 10^-121, which gives 1p-100, but not
    // into 10^-121, which gets code 1.
    const ConversionRow rows[] = {
        {"255", Num("255"), 16, 0, Num("FF", 16)},
        {"0.5", Num("0.5"), 16, 0, Num("0.8", 16)},
        {"0.1 is cut, not rounded", Num("0.1"), 16, 0, Num("0.1" + hex49Nines, 16)},
        {"0.0625", Num("0.0625"), 16, 0, Num("0.1", 16)},
        {"1, found as 16 at 16^-1", Num("1"), 16, 0, Num("1", 16)},
        {"16", Num("16"), 16, 0, Num("10", 16)},
        {"256", Num("256"), 16, 0, Num("100", 16)},
        {"-10", Num("-10"), 16, 0, Num("-A", 16)},
        {"1000000", Num("1000000"), 16, 0, Num("F4240", 16)},
        {"4294967295", Num("4294967295"), 16, 0, Num("FFFFFFFF", 16)},
        {"3.14159", Num("3.14159"), 16, 0,
         Num("3.243F3E0370CDC8754F3775B8130164840E1719F7F8CA8198F", 16)},
        {"0.001: the 50th digit is 0", Num("0.001"), 16, 0,
         Num("0.004189374BC6A7EF9DB22D0E5604189374BC6A7EF9DB22D0E56", 16)},
        {"10^123 is outside the table", Num("1p123"), 16, 1, Zero(0, 0, 16)},
        {"outside the table keeps the sign flag", Num("-1p123"), 16, 1, Zero(0, 1, 16)},
        {"4 x 10^-121", Num("4p-121"), 16, 0, Num("1p-100", 16)},
        {"10^-121 is below the table", Num("1p-121"), 16, 1, Zero(0, 0, 16)},
        {"zero", Zero(3, 1), 16, 0, Zero(0, 0, 16)},
        {"zero of radix 16", Zero(0, 0, 16), 16, 0, Zero(0, 0, 16)},
        {"typed 0.0", Raw({0}, -1), 16, 0, Zero(0, 0, 16)},
        {"typed 0.05", Raw({0, 5}, -1), 16, 0, Repeat(12, 50, -2, 16)},
        {"typed 1.50", Raw({1, 5, 0}, 0), 16, 0, Num("1.8", 16)},
    };
    RunConversionRows(rows, std::size(rows));
}

TEST_F(RadixConversion, DecimalToHexadecimalAtTheEndsOfTheTable) {
    DigitNumber result;
    EXPECT_EQ(ConvertRadix(Num("1p122"), 16, result, kResting), 0);
    // 10^122 is about 38.7 times the top entry, 16^100. The count 38 is 2 x 16 + 6, so it takes
    // two digits, and the result starts at 16^101 with 2 and 6.
    EXPECT_EQ(result.length, 51);
    EXPECT_EQ(result.exponent, 101);
    const int32_t begin122[] = {2, 6, 11, 9, 13, 5};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(result.digits[i], begin122[i]) << i;

    EXPECT_EQ(ConvertRadix(Num(std::string(123, '9')), 16, result, kResting), 0);
    // Just under 10^123 the top entry fits 387 times, and 387 is 1 x 256 + 8 x 16 + 3: three
    // digits, starting at 16^102.
    EXPECT_EQ(result.length, 52);
    EXPECT_EQ(result.exponent, 102);
    const int32_t begin123[] = {1, 8, 3, 4, 2, 5};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(result.digits[i], begin123[i]) << i;

    // Exactly 16^-100: no entry lies below it; it gets the digit 1 at 16^-100, as the exact
    // powers whose decimal form fits in workDigits digits do.
    EXPECT_EQ(ConvertRadix(powerTable[200], 16, result, kResting), 0);
    EXPECT_RECORD(result, Num("1p-100", 16));
    EXPECT_EQ(ConvertRadix(powerTable[110], 16, result, kResting), 0);
    EXPECT_RECORD(result, Num("1p-10", 16));
    EXPECT_EQ(ConvertRadix(powerTable[60], 16, result, kResting), 0);
    EXPECT_RECORD(result, Num("1p40", 16));

    // A power with more decimal digits than workDigits loses its low digits in the capped
    // subtractions, and the remainders of the cut produce digits after the leading 1.
    EXPECT_EQ(ConvertRadix(powerTable[0], 16, result, kResting), 0);
    EXPECT_EQ(result.exponent, 100);
    EXPECT_EQ(result.digits[0], 1);
    EXPECT_EQ(result.length, 51);
}

TEST_F(RadixConversion, HexadecimalToDecimal) {
    const std::string hex = std::string(49, '9');
    // In the row for 0.1, one tenth in radix 16 is cut to the same fifty digits as the source. The
    // power for 10^-1 therefore equals the value, and one subtraction leaves zero.
    const ConversionRow rows[] = {
        {"FF", Num("FF", 16), 10, 0, Num("255")},
        {"10", Num("10", 16), 10, 0, Num("16")},
        {"A, found as the digit 10 at 10^0", Num("A", 16), 10, 0, Num("10")},
        {"-5", Num("-5", 16), 10, 0, Num("-5")},
        {"FFFFFFFF", Num("FFFFFFFF", 16), 10, 0, Num("4294967295")},
        {"the form of decimal 0.1 clears at the first digit", Num("0.1" + hex, 16), 10, 0,
         Num("0.1")},
        {"zero", Zero(2, 1, 16), 10, 0, Zero(0, 0, 10)},
    };
    RunConversionRows(rows, std::size(rows));
}

TEST_F(RadixConversion, HexadecimalFractionsToDecimalFillAllPositions) {
    // The powers 10^-k are cut quotients, so digits from the cut appear after the exact ones.
    DigitNumber result;
    // 0.8 in radix 16 is exactly 0.5. The tenth, cut after fifty digits, is too small by 0.6 x
    // 16^-50, so taking it five times leaves about 1.8669 x 10^-60. That remainder appears from
    // index 59 on, the place of 10^-60.
    ConvertRadix(Num("0.8", 16), 10, result, kResting);
    EXPECT_EQ(result.length, 300);
    EXPECT_EQ(result.exponent, -1);
    EXPECT_EQ(result.digits[0], 5);
    for (int i = 1; i <= 58; ++i)
        EXPECT_EQ(result.digits[i], 0) << i;
    const int32_t next[] = {1, 8, 6, 6, 9, 0, 4, 5};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(result.digits[59 + i], next[i]) << i;

    ConvertRadix(Num("-0.1", 16), 10, result, kResting);
    EXPECT_EQ(result.length, 300);
    EXPECT_EQ(result.exponent, -2);
    EXPECT_EQ(result.negative, 1);
    const int32_t sixteenth[] = {6, 2, 5};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(result.digits[i], sixteenth[i]) << i;
    for (int i = 3; i < 59; ++i)
        EXPECT_EQ(result.digits[i], 0) << i;
    EXPECT_NE(result.digits[59], 0);
}

TEST_F(RadixConversion, HexadecimalToBinary) {
    // Halving a power is exact in radix 16, so no stray digits follow as they do in radix 10. The
    // fraction 0.18 has the bits 0001 1000 after the point, which gives 0.00011.
    const ConversionRow rows[] = {
        {"FF", Num("FF", 16), 2, 0, Num("11111111", 2)},
        {"A", Num("A", 16), 2, 0, Num("1010", 2)},
        {"-5", Num("-5", 16), 2, 0, Num("-101", 2)},
        {"0.8", Num("0.8", 16), 2, 0, Num("0.1", 2)},
        {"0.18", Num("0.18", 16), 2, 0, Num("0.00011", 2)},
        {"80000000", Num("80000000", 16), 2, 0, Num("1p31", 2)},
    };
    RunConversionRows(rows, std::size(rows));
}

TEST_F(RadixConversion, ResultMayBeTheSource) {
    // One record is both source and result, so the conversion must not overwrite digits it still
    // has to read. The second call starts from what the first one wrote.
    DigitNumber x = Num("-255");
    EXPECT_EQ(ConvertRadix(x, 16, x, kResting), 0);
    EXPECT_RECORD(x, Num("-FF", 16));
    EXPECT_EQ(ConvertRadix(x, 10, x, kResting), 0);
    EXPECT_RECORD(x, Num("-255"));
}

// The conversion of x to targetRadix is x's exact value written in that radix and cut after
// maxDigits digits, with x's sign flag.
void ExpectExactValueCut(const DigitNumber& x, int32_t targetRadix, int maxDigits) {
    DigitNumber result;
    // ASSERT_EQ leaves just this helper, so the callers wrap it in ASSERT_NO_FATAL_FAILURE to end
    // their own loop at a failed conversion.
    ASSERT_EQ(ConvertRadix(x, targetRadix, result, kResting), 0);
    BigInt numerator, denominator;
    MagnitudeAsRatio(x, numerator, denominator);
    DigitNumber expected = CutRatio(numerator, denominator, targetRadix, maxDigits);
    expected.negative = x.negative;
    EXPECT_RECORD(result, expected);
}

TEST_F(RadixConversion, DecimalToHexadecimalIsTheExactValueCutAgainstGmp) {
    // The fixed seed repeats the same generator sequence on each run, so the traced round number
    // is enough to find a failing value again.
    std::mt19937 random(161616);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const DigitNumber x = RandomNumber(random, 10, 40, -3, 40);
        ASSERT_NO_FATAL_FAILURE(ExpectExactValueCut(x, 16, 50));
    }
}

TEST_F(RadixConversion, HexadecimalToBinaryIsExactAgainstGmp) {
    std::mt19937 random(2222);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        // Up to 50 hexadecimal digits: the subtractions keep workDigits places of the value.
        const DigitNumber x = RandomNumber(random, 16, 50, -30, 30);
        // Fifty hexadecimal digits make at most 200 bits, so the limit of 300 cuts nothing here.
        ASSERT_NO_FATAL_FAILURE(ExpectExactValueCut(x, 2, 300));
    }
}

TEST_F(RadixConversion, HexadecimalIntegersToDecimalAreExactAgainstGmp) {
    std::mt19937 random(1010);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        // Up to 16^50: the subtractions keep workDigits places of the value.
        DigitNumber x = RandomNumber(random, 16, 40, 0, 0);
        // The exponent runs from length - 1, where the last digit stands at 16^0, up to 49; a
        // length of 40 gives 39 to 49. This keeps x an integer below 16^50, so its decimal form
        // has no fraction that would need the cut negative powers of ten.
        x.exponent =
            x.length - 1 + static_cast<int32_t>(random() % static_cast<unsigned>(51 - x.length));
        ASSERT_NO_FATAL_FAILURE(ExpectExactValueCut(x, 10, 300));
    }
}

TEST_F(RadixConversion, ScaleToRadix) {
    struct Row {
        const char* id;
        DigitNumber power;
        int32_t divisor;
        DigitNumber expected;
    };
    const Row rows[] = {
        {"halving in radix 16 is exact", Num("1", 16), 2, Num("0.8", 16)},
        {"a tenth in radix 16 is cut", Num("1", 16), 10, Num("0.1" + std::string(49, '9'), 16)},
        {"a tenth of 64", Num("64", 16), 10, Num("A", 16)},
        {"an exact sixteenth", Num("1", 16), 16, Num("0.1", 16)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        DigitNumber power = row.power;
        ScaleToRadix(power, row.divisor, kResting);
        EXPECT_RECORD(power, row.expected);
    }
}

} // namespace
