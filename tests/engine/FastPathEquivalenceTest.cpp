// The engine's operations against the plain digit steps kept in reference/, the oracle: on
// seeded random operands, the edge lengths and extreme exponents, every field of every result
// record must be the same, digit for digit. The engine forms the results in its packed loops
// and its division loop on binary limbs; the rows below also reach their rare branches:
// remainders that turn negative, windows widened, tiny caps, 300-digit divisors.
#include "ReferenceEngine.h"
#include "TestNumbers.h"

#include <algorithm>
#include <array>
#include <climits>
#include <random>

namespace {

// Every field, the reserved word included, and the digits up to the length.
::testing::AssertionResult SameFields(const char* actualText, const char* expectedText,
                                      const DigitNumber& actual, const DigitNumber& expected) {
    ::testing::AssertionResult same = SameRecord(actualText, expectedText, actual, expected);
    if (same && actual.reserved != expected.reserved)
        return ::testing::AssertionFailure()
               << actualText << " has reserved word " << actual.reserved << ", " << expectedText
               << " has " << expected.reserved;
    return same;
}

#define EXPECT_SAME_FIELDS(actual, expected) EXPECT_PRED_FORMAT2(SameFields, actual, expected)

// How the digits of a random record are drawn: uniformly, mostly the top digit (long runs of
// 9 or F carry and borrow far), mostly zeros (sparse values, powers), or the two mixed.
enum class Mix { Uniform, Top, Zeros, Blocks };

class RandomRecords {
public:
    explicit RandomRecords(unsigned seed) : m_random(seed) {}

    int32_t Below(int32_t bound) {
        return static_cast<int32_t>(m_random() % static_cast<unsigned>(bound));
    }
    bool Chance(int32_t percent) { return Below(100) < percent; }
    template <size_t N> int32_t OneOf(const std::array<int32_t, N>& values) {
        return values[static_cast<size_t>(Below(N))];
    }

    // The edge lengths half the time, otherwise any length up to limit.
    int32_t Length(int32_t limit = MaxDigits) {
        static constexpr std::array<int32_t, 14> kEdges = {1,  2,  3,  48, 49,  50,  51,
                                                           52, 59, 60, 61, 298, 299, 300};
        if (Chance(50)) {
            const int32_t edge = OneOf(kEdges);
            if (edge <= limit)
                return edge;
        }
        return 1 + Below(limit);
    }

    // Mostly moderate exponents; now and then one near the ends of the 32-bit range.
    int32_t Exponent(int32_t spread) {
        if (Chance(4))
            return Chance(50) ? INT32_MAX - Below(400) : INT32_MIN + Below(400);
        return Below(2 * spread + 1) - spread;
    }

    Mix AnyMix() { return static_cast<Mix>(Below(4)); }

    // A normalised nonzero record.
    DigitNumber Normalized(int32_t radix, int32_t length, int32_t exponent, int32_t negative,
                           Mix mix) {
        DigitNumber number{};
        ClearNumber(number, radix);
        bool runOfTop = false;
        for (int32_t i = 0; i < length; ++i) {
            int32_t digit = Below(radix);
            switch (mix) {
            case Mix::Uniform: break;
            case Mix::Top: digit = Chance(90) ? radix - 1 : digit; break;
            case Mix::Zeros: digit = Chance(90) ? 0 : digit; break;
            case Mix::Blocks:
                if (Chance(10))
                    runOfTop = !runOfTop;
                digit = runOfTop ? radix - 1 : (Chance(70) ? 0 : digit);
                break;
            }
            if ((i == 0 || i == length - 1) && digit == 0)
                digit = 1 + Below(radix - 1);
            number.digits[i] = digit;
        }
        number.length = length;
        number.exponent = exponent;
        number.negative = negative;
        return number;
    }

    DigitNumber Normalized(int32_t radix, int32_t maxLength, int32_t spread) {
        return Normalized(radix, Length(maxLength), Exponent(spread), Below(2), AnyMix());
    }

    // A number as the entry holds it while it is typed: maybe a leading zero digit (begun with
    // the point), maybe fraction zeros at the end, never normalised.
    DigitNumber Typed(int32_t radix, int32_t maxLength) {
        const int32_t length = 1 + Below(maxLength);
        DigitNumber number{};
        ClearNumber(number, radix);
        for (int32_t i = 0; i < length; ++i)
            number.digits[i] = Below(radix);
        number.length = length;
        number.exponent = Below(length + 2) - 2;
        if (Chance(30))
            number.digits[0] = 0;
        return number;
    }

    // A raw record of any digit words, as sums and products leave them before normalisation.
    DigitNumber Raw(int32_t radix, int32_t length, int32_t wordSpread) {
        DigitNumber number{};
        ClearNumber(number, radix);
        for (int32_t i = 0; i < length; ++i) {
            switch (Below(4)) {
            case 0: number.digits[i] = Below(radix); break;
            case 1: number.digits[i] = Below(4 * radix + 1) - 2 * radix; break;
            case 2: number.digits[i] = Below(2 * wordSpread + 1) - wordSpread; break;
            default: number.digits[i] = Chance(50) ? 0 : radix - 1; break;
            }
        }
        number.length = length;
        number.exponent = Exponent(400);
        number.negative = Below(2);
        return number;
    }

    // workDigits as the calculator sets it (50, 60 inside a square root) or anything else.
    int32_t WorkDigits() {
        static constexpr std::array<int32_t, 10> kEdges = {1,  2,   3,   49,  51,
                                                           59, 299, 300, 301, 1000};
        const int32_t pick = Below(10);
        if (pick < 4)
            return 50;
        if (pick < 6)
            return 60;
        if (pick < 8)
            return OneOf(kEdges);
        return 1 + Below(MaxDigits);
    }

private:
    std::mt19937 m_random;
};

// The conversions' plain steps are slow in a build without optimisation (the sanitizer build
// of make test): there they run on fewer random inputs than in an optimised build.
#ifdef NDEBUG
constexpr int kSlowRounds = 8;
#else
constexpr int kSlowRounds = 1;
#endif

class FastPathEquivalence : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        BuildPowerTables();
        ReferenceBuildPowerTables();
    }
    RestingContext m_context;
};

// What a result record holds before the call: something other than any result.
DigitNumber Stale(int32_t radix) { return Raw({1, 0, 1}, 7, 1, radix); }

TEST_F(FastPathEquivalence, NormalizeNumber) {
    RandomRecords random(101);
    for (int round = 0; round < 4000; ++round) {
        SCOPED_TRACE(round);
        const int32_t radix = random.OneOf(std::array<int32_t, 5>{10, 16, 2, 7, 36});
        DigitNumber raw = random.Raw(radix, random.Below(MaxDigits + 1), 100000);
        if (random.Chance(20) && raw.length > 0) {
            // Words near the ends of their range, one of them alone so that no carry overflows.
            for (int32_t i = 0; i < raw.length; ++i)
                raw.digits[i] = random.Below(radix);
            raw.digits[random.Below(raw.length)] =
                random.Chance(50) ? INT32_MAX - random.Below(100) : INT32_MIN + random.Below(100);
        }
        DigitNumber expected = raw;
        DigitNumber actual = raw;
        ReferenceNormalizeNumber(expected);
        NormalizeNumber(actual);
        EXPECT_SAME_FIELDS(actual, expected);
    }
}

// The carry pass takes four words at a time in radix 2, 10 and 16 and one at a time in any
// other radix: every length from 1 to 9 and at the edges, every word at an end of the 32-bit
// range (all alike, alternating, or mixed with digits), so that the carries are the largest
// a group can send.
TEST_F(FastPathEquivalence, NormalizeNumberWithWordsAtTheEndsOfTheirRange) {
    RandomRecords random(111);
    constexpr std::array<int32_t, 15> kLengths = {1, 2,  3,  4,  5,   6,   7,  8,
                                                  9, 49, 50, 51, 298, 299, 300};
    for (const int32_t radix : {2, 3, 10, 16}) {
        for (const int32_t length : kLengths) {
            for (int pattern = 0; pattern < 4; ++pattern) {
                SCOPED_TRACE(::testing::Message() << "radix " << radix << " length " << length
                                                  << " pattern " << pattern);
                DigitNumber raw{};
                ClearNumber(raw, radix);
                for (int32_t i = 0; i < length; ++i) {
                    const bool high = pattern == 0 || (pattern == 2 && i % 2 == 0) ||
                                      (pattern == 3 && random.Chance(50));
                    raw.digits[i] = high ? INT32_MAX : INT32_MIN;
                    if (pattern == 3 && random.Chance(50))
                        raw.digits[i] = random.Below(radix);
                }
                raw.length = length;
                raw.exponent = random.Exponent(400);
                DigitNumber expected = raw;
                DigitNumber actual = raw;
                ReferenceNormalizeNumber(expected);
                NormalizeNumber(actual);
                EXPECT_SAME_FIELDS(actual, expected);
            }
        }
    }
}

TEST_F(FastPathEquivalence, MulBySmall) {
    RandomRecords random(202);
    for (int round = 0; round < 3000; ++round) {
        SCOPED_TRACE(round);
        const int32_t radix = random.OneOf(std::array<int32_t, 4>{10, 16, 2, 36});
        const DigitNumber source = random.Normalized(radix, MaxDigits, 400);
        int32_t k = random.OneOf(std::array<int32_t, 8>{0, 1, 2, 5, 8, 10, 16, 625});
        if (random.Chance(40))
            k = random.Chance(10) ? (random.Chance(50) ? INT32_MAX : INT32_MIN + 1)
                                  : random.Below(2000001) - 1000000;
        DigitNumber expected{};
        DigitNumber actual{};
        ReferenceMulBySmall(source, k, expected);
        MulBySmall(source, k, actual);
        EXPECT_SAME_FIELDS(actual, expected);
    }
}

// MulBySmall takes four words a time in radix 2, 10 and 16 while every product stays below
// 2^43, and one at a time otherwise: raw sources (words anywhere in the 32-bit range, or
// just past a digit's range) with small and extreme factors on both sides of that bound, at
// every length from 1 to 9 and at the edges, now and then into the source itself.
TEST_F(FastPathEquivalence, MulBySmallOfRawSources) {
    RandomRecords random(212);
    constexpr std::array<int32_t, 14> kLengths = {1, 2, 3, 4, 5, 6, 7, 8, 9, 49, 50, 51, 299, 300};
    constexpr std::array<int32_t, 10> kFactors = {0,  1,    5,    8,         625,
                                                  -3, 4095, 4096, INT32_MAX, INT32_MIN + 1};
    for (int round = 0; round < 3000; ++round) {
        SCOPED_TRACE(round);
        const int32_t radix = random.OneOf(std::array<int32_t, 4>{10, 16, 2, 3});
        const int32_t length = random.OneOf(kLengths);
        const int32_t spread = random.OneOf(std::array<int32_t, 4>{20, 2047, 2049, 100000});
        DigitNumber source = random.Raw(radix, length, spread);
        if (random.Chance(20))
            source.digits[random.Below(length)] =
                random.Chance(50) ? INT32_MAX - random.Below(100) : INT32_MIN + random.Below(100);
        const int32_t k = random.OneOf(kFactors);
        DigitNumber expected{};
        ReferenceMulBySmall(source, k, expected);
        DigitNumber actual = source;
        if (random.Chance(70)) {
            actual = Stale(radix);
            MulBySmall(source, k, actual);
        } else {
            MulBySmall(actual, k, actual);
        }
        EXPECT_SAME_FIELDS(actual, expected);
    }
}

TEST_F(FastPathEquivalence, SumsAndDifferences) {
    RandomRecords random(303);
    for (int round = 0; round < 3000; ++round) {
        SCOPED_TRACE(round);
        const int32_t radix = random.OneOf(std::array<int32_t, 2>{10, 16});
        precisionContext.workDigits = random.WorkDigits();
        const DigitNumber a = random.Normalized(radix, MaxDigits, 80);
        DigitNumber b = random.Normalized(radix, MaxDigits, 80);
        if (random.Chance(30))
            b.exponent = a.exponent - random.Below(5);
        DigitNumber expected{};
        DigitNumber actual{};
        ReferenceAddNumbers(a, b, expected);
        AddNumbers(a, b, actual);
        EXPECT_SAME_FIELDS(actual, expected);
        ReferenceSubNumbers(a, b, expected);
        SubNumbers(a, b, actual);
        EXPECT_SAME_FIELDS(actual, expected);
        ReferenceAddNumbersFull(a, b, expected);
        AddNumbersFull(a, b, actual);
        EXPECT_SAME_FIELDS(actual, expected);
        expected = a;
        actual = a;
        ReferenceSubInPlace(expected, b);
        SubInPlace(actual, b);
        EXPECT_SAME_FIELDS(actual, expected);
    }
}

// Division in both radices, every regime of lengths against workDigits: each partial
// subtraction exact, or cut by the cap (a divisor of 50 digits at 50 work digits, dividends
// longer than the cap), with the quotient aliasing an operand now and then.
TEST_F(FastPathEquivalence, DivNumbers) {
    RandomRecords random(404);
    for (int round = 0; round < 4000; ++round) {
        SCOPED_TRACE(round);
        const int32_t radix = random.OneOf(std::array<int32_t, 2>{10, 16});
        const int32_t workDigits = random.WorkDigits();
        const int32_t dividendLength = random.Chance(20) ? random.Length() : random.Length(61);
        const int32_t divisorLength = random.Chance(20) ? random.Length() : random.Length(61);
        const DigitNumber dividend = random.Normalized(radix, dividendLength, random.Exponent(60),
                                                       random.Below(2), random.AnyMix());
        DigitNumber divisor = random.Normalized(radix, divisorLength, random.Exponent(60),
                                                random.Below(2), random.AnyMix());
        if (random.Chance(10)) {
            // The dividend a multiple of the divisor's leading digits, or the divisor itself.
            divisor = dividend;
            divisor.length = 1 + random.Below(dividend.length);
            while (divisor.digits[divisor.length - 1] == 0)
                --divisor.length;
        }
        precisionContext.workDigits = workDigits;

        DigitNumber expected{};
        const int expectedCode = ReferenceDivNumbers(dividend, divisor, expected);
        DigitNumber actual = Stale(radix);
        EXPECT_EQ(DivNumbers(dividend, divisor, actual), expectedCode);
        EXPECT_SAME_FIELDS(actual, expected);

        if (random.Chance(20)) {
            DigitNumber aliased = dividend;
            DivNumbers(aliased, divisor, aliased);
            EXPECT_SAME_FIELDS(aliased, expected);
            aliased = divisor;
            DivNumbers(dividend, aliased, aliased);
            EXPECT_SAME_FIELDS(aliased, expected);
        }
    }
    precisionContext.workDigits = 50;
}

TEST_F(FastPathEquivalence, DivNumbersCases) {
    struct Row {
        const char* id;
        DigitNumber dividend;
        DigitNumber divisor;
        int32_t workDigits;
    };
    const Row rows[] = {
        {"a digit of 10 from a long divisor", Num("9.7"), Num("3.884"), 3},
        {"a digit of 16 from a long divisor", Num("D.EF7", 16), Num("D.EF9", 16), 3},
        {"16 x divisor confirms F", Num("F0", 16), Num("10", 16), 50},
        {"fifty nines by fifty nines", Repeat(9, 50, 0), Repeat(9, 50, -3), 50},
        {"fifty F by fifty F", Repeat(15, 50, 0, 16), Repeat(15, 50, 7, 16), 50},
        {"one by fifty nines", Num("1"), Repeat(9, 50, 0), 50},
        {"one by fifty F", Num("1", 16), Repeat(15, 50, 0, 16), 50},
        {"three hundred digits by three hundred", Repeat(7, 300, 0), Repeat(3, 300, 0), 300},
        {"one by 298 nines at 300 places", Num("1"), Repeat(9, 298, 0), 300},
        {"exponent held at the top", Num("1p2147483647"), Num("1p-2147483648"), 50},
        {"exponent held at the bottom", Num("1p-2147483648"), Num("3"), 50},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        precisionContext.workDigits = row.workDigits;
        DigitNumber expected{};
        ReferenceDivNumbers(row.dividend, row.divisor, expected);
        DigitNumber actual{};
        DivNumbers(row.dividend, row.divisor, actual);
        EXPECT_SAME_FIELDS(actual, expected);
    }
}

TEST_F(FastPathEquivalence, DivNumbersZerosAndAnyOtherRadix) {
    RandomRecords random(505);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const int32_t radix = random.OneOf(std::array<int32_t, 4>{2, 7, 10, 16});
        precisionContext.workDigits = random.WorkDigits();
        DigitNumber dividend = random.Normalized(radix, 60, 60);
        DigitNumber divisor = random.Normalized(radix, 60, 60);
        if (random.Chance(20))
            dividend = Zero(random.Exponent(60), random.Below(2), radix);
        if (random.Chance(20))
            divisor = Zero(random.Exponent(60), random.Below(2), radix);
        DigitNumber expected = Stale(radix);
        DigitNumber actual = expected;
        EXPECT_EQ(DivNumbers(dividend, divisor, actual),
                  ReferenceDivNumbers(dividend, divisor, expected));
        EXPECT_SAME_FIELDS(actual, expected);
    }
}

// Every radix from 2 to 16 at the edge lengths, each operand as long or as short as the other
// or the cap: remainders that lead two places above the divisor after a digit equal to the
// radix (tiny caps), dividends whose digits run far below the divisor's last digit, divisors
// of 300 digits whose multiples lose a place to the capacity, and divisors of one limb to
// many.
TEST_F(FastPathEquivalence, DivNumbersInEveryRadixAtTheEdgeLengths) {
    RandomRecords random(525);
    static constexpr std::array<int32_t, 7> kLengths = {1, 2, 49, 50, 51, 299, 300};
    for (int round = 0; round < 300 * kSlowRounds; ++round) {
        SCOPED_TRACE(round);
        const int32_t radix = 2 + random.Below(15);
        precisionContext.workDigits = random.Chance(30) ? 1 + random.Below(4) : random.WorkDigits();
        const int32_t dividendLength =
            random.Chance(60) ? random.OneOf(kLengths) : 1 + random.Below(MaxDigits);
        const int32_t divisorLength =
            random.Chance(60) ? random.OneOf(kLengths) : 1 + random.Below(MaxDigits);
        const DigitNumber dividend = random.Normalized(radix, dividendLength, random.Exponent(60),
                                                       random.Below(2), random.AnyMix());
        const DigitNumber divisor = random.Normalized(radix, divisorLength, random.Exponent(60),
                                                      random.Below(2), random.AnyMix());
        DigitNumber expected = Stale(radix);
        DigitNumber actual = expected;
        EXPECT_EQ(DivNumbers(dividend, divisor, actual),
                  ReferenceDivNumbers(dividend, divisor, expected));
        EXPECT_SAME_FIELDS(actual, expected);
    }
    precisionContext.workDigits = 50;
}

// Raw operands, which no caller passes, are divided by their normalised values; a cap of 0
// or less places no digit; a radix above 16, which no caller passes either, is refused like
// a zero divisor.
TEST_F(FastPathEquivalence, DivNumbersRawOperandsAndNoDigits) {
    RandomRecords random(515);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const int32_t radix = random.OneOf(std::array<int32_t, 2>{10, 16});
        precisionContext.workDigits = random.Chance(80) ? random.WorkDigits() : -random.Below(3);
        const DigitNumber dividend = random.Raw(radix, 1 + random.Below(60), 3 * radix);
        const DigitNumber divisor = random.Raw(radix, 1 + random.Below(60), 3 * radix);
        DigitNumber normalizedDividend = dividend;
        DigitNumber normalizedDivisor = divisor;
        ReferenceNormalizeNumber(normalizedDividend);
        ReferenceNormalizeNumber(normalizedDivisor);
        DigitNumber expected = Stale(radix);
        DigitNumber actual = expected;
        const int expectedCode =
            normalizedDivisor.length == 0
                ? 1
                : ReferenceDivNumbers(normalizedDividend, normalizedDivisor, expected);
        EXPECT_EQ(DivNumbers(dividend, divisor, actual), expectedCode);
        EXPECT_SAME_FIELDS(actual, expected);
    }
    precisionContext.workDigits = 50;
    DigitNumber untouched = Stale(36);
    EXPECT_EQ(DivNumbers(Num("7"), Num("3"), untouched), 0);
    DigitNumber wide = Num("7");
    wide.radix = 36;
    DigitNumber quotient = Stale(36);
    EXPECT_EQ(DivNumbers(wide, wide, quotient), 1);
    EXPECT_SAME_FIELDS(quotient, Stale(36));
}

TEST_F(FastPathEquivalence, DivBySmallAndScaleToRadix) {
    RandomRecords random(606);
    for (int round = 0; round < 1000; ++round) {
        SCOPED_TRACE(round);
        precisionContext.workDigits = random.WorkDigits();
        const DigitNumber decimal = random.Normalized(10, MaxDigits, 200);
        const DigitNumber hex = random.Normalized(16, MaxDigits, 200);
        DigitNumber expected{};
        DigitNumber actual{};
        ReferenceDivBySmall(decimal, 2, expected);
        DivBySmall(decimal, 2, actual);
        EXPECT_SAME_FIELDS(actual, expected);
        ReferenceDivBySmall(decimal, 16, expected);
        DivBySmall(decimal, 16, actual);
        EXPECT_SAME_FIELDS(actual, expected);
        ReferenceDivBySmall(hex, 2, expected);
        DivBySmall(hex, 2, actual);
        EXPECT_SAME_FIELDS(actual, expected);
        expected = hex;
        actual = hex;
        ReferenceScaleToRadix(expected, 10);
        ScaleToRadix(actual, 10);
        EXPECT_SAME_FIELDS(actual, expected);
        expected = hex;
        actual = hex;
        ReferenceScaleToRadix(expected, 2);
        ScaleToRadix(actual, 2);
        EXPECT_SAME_FIELDS(actual, expected);
    }
}

TEST_F(FastPathEquivalence, SqrtNumber) {
    RandomRecords random(707);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const int32_t radix = random.OneOf(std::array<int32_t, 2>{10, 16});
        precisionContext.workDigits = random.Chance(80) ? 50 : random.WorkDigits() % 120 + 1;
        const int32_t workDigits = precisionContext.workDigits;
        DigitNumber operand;
        if (random.Chance(25)) {
            operand = random.Typed(radix, 40);
        } else {
            operand =
                random.Normalized(radix, random.Chance(10) ? random.Length() : random.Length(61),
                                  random.Below(241) - 120, 0, random.AnyMix());
        }
        DigitNumber expected{};
        DigitNumber actual{};
        ReferenceSqrtNumber(operand, expected);
        EXPECT_EQ(precisionContext.workDigits, workDigits);
        SqrtNumber(operand, actual);
        EXPECT_EQ(precisionContext.workDigits, workDigits);
        EXPECT_SAME_FIELDS(actual, expected);
    }
}

TEST_F(FastPathEquivalence, PowerTable) {
    for (int i = 0; i < PowerTableSize; ++i) {
        SCOPED_TRACE(i);
        EXPECT_SAME_FIELDS(powerTable[i], ReferencePowerTable[i]);
    }
}

// Decimal to hexadecimal: values across the whole table and beyond its ends, up to 300 digits.
TEST_F(FastPathEquivalence, ConvertDecimalToHexadecimal) {
    RandomRecords random(808);
    for (int round = 0; round < 500 * kSlowRounds; ++round) {
        SCOPED_TRACE(round);
        // Below 3 work digits a subtraction can leave the remainder as it was and the steps
        // never end: the entry lies up to two places below the remainder's leading digit.
        precisionContext.workDigits = random.Chance(70) ? 50 : std::max(3, random.WorkDigits());
        DigitNumber source;
        if (random.Chance(15)) {
            source = random.Typed(10, 40);
        } else {
            const int32_t length = random.Chance(20) ? random.Length() : random.Length(61);
            const int32_t exponent =
                random.Chance(10) ? random.Exponent(130) : random.Below(245) - 122;
            source = random.Normalized(10, length, exponent, random.Below(2), random.AnyMix());
        }
        if (random.Chance(5))
            source = ReferencePowerTable[random.Below(PowerTableSize)];
        DigitNumber expected = Stale(10);
        DigitNumber actual = expected;
        EXPECT_EQ(ConvertRadix(source, 16, actual), ReferenceConvertRadix(source, 16, expected));
        EXPECT_SAME_FIELDS(actual, expected);
    }
    precisionContext.workDigits = 50;
}

// Hexadecimal to decimal, fractions above all (the 300 passes), and to radix 2.
TEST_F(FastPathEquivalence, ConvertHexadecimal) {
    RandomRecords random(909);
    for (int round = 0; round < 120 * kSlowRounds; ++round) {
        SCOPED_TRACE(round);
        precisionContext.workDigits = random.Chance(70) ? 50 : random.WorkDigits() % 70 + 1;
        DigitNumber source;
        if (random.Chance(15)) {
            source = random.Typed(16, 40);
        } else {
            const int32_t length = random.Chance(10) ? random.Length() : random.Length(61);
            source = random.Normalized(16, length, random.Below(121) - 60, random.Below(2),
                                       random.AnyMix());
        }
        DigitNumber expected = Stale(10);
        DigitNumber actual = expected;
        EXPECT_EQ(ConvertRadix(source, 10, actual), ReferenceConvertRadix(source, 10, expected));
        EXPECT_SAME_FIELDS(actual, expected);
        if (source.length <= 60 && source.exponent >= -20 && source.exponent <= 20) {
            EXPECT_EQ(ConvertRadix(source, 2, actual), ReferenceConvertRadix(source, 2, expected));
            EXPECT_SAME_FIELDS(actual, expected);
        }
    }
    precisionContext.workDigits = 50;
}

// Remainders whose digits read exactly as an entry's leading digits while the entry goes on
// below the packed window: only the entry's further digits put it above the remainder. With 61
// work digits, twice the entry's first 61 digits leaves such a remainder after one subtraction
// when the entry's 62nd digit is 0.
TEST_F(FastPathEquivalence, ConvertDecimalToHexadecimalAtLongEntries) {
    int rows = 0;
    for (int i = 0; i < PowerTableSize; ++i) {
        const DigitNumber& entry = ReferencePowerTable[i];
        if (entry.length <= 62 || entry.digits[61] != 0 || entry.digits[0] >= 5)
            continue;
        SCOPED_TRACE(i);
        ++rows;
        DigitNumber head = entry;
        head.length = 61;
        ReferenceNormalizeNumber(head);
        DigitNumber source{};
        ReferenceAddNumbersFull(head, head, source);
        precisionContext.workDigits = 61;
        DigitNumber expected = Stale(10);
        DigitNumber actual = expected;
        EXPECT_EQ(ConvertRadix(source, 16, actual), ReferenceConvertRadix(source, 16, expected));
        EXPECT_SAME_FIELDS(actual, expected);
    }
    precisionContext.workDigits = 50;
    EXPECT_GT(rows, 4);
}

// Remainders that equal a trial multiple of a power of 10 cut by the cap, or lie one unit of
// its last place off it: the digit then rests on the cut sums, and the exact multiple that is
// subtracted may exceed the remainder. The same remainders also turn up at the second pass,
// after the power one place up is subtracted once. At 300 work digits the trial multiples are
// also cut at the 300 digits of a record (fewer powers there: the plain steps are slow).
TEST_F(FastPathEquivalence, ConvertHexadecimalAtCutTrialMultiples) {
    const auto check = [](const DigitNumber& source) {
        DigitNumber expected = Stale(16);
        DigitNumber actual = expected;
        EXPECT_EQ(ConvertRadix(source, 10, actual), ReferenceConvertRadix(source, 10, expected));
        EXPECT_SAME_FIELDS(actual, expected);
    };
    for (const int32_t workDigits : {50, 300}) {
        precisionContext.workDigits = workDigits;
        const int lastPower = workDigits == 50 ? 8 : (kSlowRounds > 1 ? 3 : 2);
        DigitNumber power = Num("1", 16);
        int rows = 0;
        for (int m = 1; m <= lastPower; ++m) {
            const DigitNumber above = power;
            ReferenceScaleToRadix(power, 10);
            DigitNumber trial = power;
            for (int k = 2; k <= 10; ++k) {
                // Only a sum that starts a place above the power reaches past the cap.
                const bool capped = trial.exponent > power.exponent && power.length == workDigits;
                ReferenceAddInPlace(trial, power);
                for (int32_t offset = -1; offset <= 1 && capped; ++offset) {
                    SCOPED_TRACE(::testing::Message() << workDigits << " work digits, 10^-" << m
                                                      << " x " << k << " + " << offset);
                    ++rows;
                    DigitNumber source = trial;
                    if (offset != 0) {
                        ReferenceAddDigitAt(source, source.exponent - source.length + 1, offset);
                        ReferenceNormalizeNumber(source);
                    }
                    check(source);
                    if (offset == 0 && m > 1) {
                        DigitNumber later{};
                        ReferenceAddNumbersFull(above, source, later);
                        check(later);
                    }
                }
            }
        }
        EXPECT_GT(rows, workDigits == 50 ? 30 : 5);
    }
    precisionContext.workDigits = 50;
}

// Hexadecimal values at and next to the powers of 10 that the starting power of the generic
// way steps through: upward the exact powers and, past 300 digits, the powers cut to 300;
// downward the quotients cut after workDigits digits. Also values far out, where that search
// is long.
TEST_F(FastPathEquivalence, ConvertHexadecimalNearPowersOfTen) {
    // The power itself, one unit of its last place off it, and the power with a 1 far below
    // its last digit (300 places below its leading digit, or 70 for a short one).
    const auto check = [](const DigitNumber& power, const char* way, int m) {
        for (int32_t offset = -1; offset <= 2; ++offset) {
            SCOPED_TRACE(::testing::Message() << way << " 10^" << m << " + " << offset);
            DigitNumber source = power;
            if (offset == 2 && power.length < MaxDigits) {
                ReferenceAddDigitAt(source,
                                    source.exponent - (power.length <= 50 ? 70 : MaxDigits - 1), 1);
            } else if (offset != 0) {
                ReferenceAddDigitAt(source, source.exponent - source.length + 1,
                                    offset == 2 ? 1 : offset);
                ReferenceNormalizeNumber(source);
            }
            DigitNumber expected = Stale(16);
            DigitNumber actual = expected;
            EXPECT_EQ(ConvertRadix(source, 10, actual),
                      ReferenceConvertRadix(source, 10, expected));
            EXPECT_SAME_FIELDS(actual, expected);
        }
    };
    const std::array<int, 8> upward = {1, 10, 100, 361, 362, 516, 517, 999};
    DigitNumber power = Num("1", 16);
    for (int m = 1; m <= upward.back(); ++m) {
        ReferenceMulBySmall(power, 10, power);
        if (std::find(upward.begin(), upward.end(), m) != upward.end())
            check(power, "upward", m);
    }
    const std::array<int, 5> downward = {1, 2, 10, 100, 999};
    power = Num("1", 16);
    for (int m = 1; m <= downward.back(); ++m) {
        ReferenceScaleToRadix(power, 10);
        if (std::find(downward.begin(), downward.end(), m) != downward.end())
            check(power, "downward", -m);
    }

    RandomRecords random(1111);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        const int32_t exponent = (random.Chance(50) ? 1 : -1) * (100 + random.Below(1900));
        const DigitNumber source =
            random.Normalized(16, random.Length(61), exponent, random.Below(2), random.AnyMix());
        DigitNumber expected = Stale(16);
        DigitNumber actual = expected;
        EXPECT_EQ(ConvertRadix(source, 10, actual), ReferenceConvertRadix(source, 10, expected));
        EXPECT_SAME_FIELDS(actual, expected);
    }
}

// At 299 and 300 work digits the trial multiples and the remainder reach the 300 digits of a
// record, and normalisation cuts them there as well as the cap does.
TEST_F(FastPathEquivalence, ConvertHexadecimalAtFullCapacity) {
    RandomRecords random(1313);
    for (const int32_t workDigits : {299, 300}) {
        precisionContext.workDigits = workDigits;
        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE(::testing::Message() << workDigits << " work digits, round " << round);
            const DigitNumber source = random.Normalized(16, round % 2 == 0 ? 40 : 300,
                                                         random.Below(3) - 1, 0, random.AnyMix());
            DigitNumber expected = Stale(10);
            DigitNumber actual = expected;
            EXPECT_EQ(ConvertRadix(source, 10, actual),
                      ReferenceConvertRadix(source, 10, expected));
            EXPECT_SAME_FIELDS(actual, expected);
        }
    }
    precisionContext.workDigits = 50;
}

// Exact powers of 2 and their neighbours to radix 2: above 1 the starting power is the one
// below the value, so the first digit comes out as 2 one place lower.
TEST_F(FastPathEquivalence, ConvertHexadecimalPowersOfTwoToBinary) {
    const char* const sources[] = {"2", "4",   "8",   "10",   "80000000",
                                   "1", "0.8", "0.1", "0.08", "3",
                                   "7", "F",   "11",  "0.18", "FFFFFFFF.FFFFFFFF"};
    for (const int32_t workDigits : {50, 1, 2, 3, 60}) {
        precisionContext.workDigits = workDigits;
        for (const char* text : sources) {
            SCOPED_TRACE(::testing::Message() << text << " at " << workDigits);
            const DigitNumber source = Num(text, 16);
            DigitNumber expected = Stale(2);
            DigitNumber actual = expected;
            EXPECT_EQ(ConvertRadix(source, 2, actual), ReferenceConvertRadix(source, 2, expected));
            EXPECT_SAME_FIELDS(actual, expected);
        }
    }
    precisionContext.workDigits = 50;
}

// Below 3 work digits a table entry can lie wholly under the cut of a subtraction: the plain
// steps would subtract nothing, for ever. The conversion ends its digits there instead, with
// a normalised result of digits below 16.
TEST_F(FastPathEquivalence, ConvertDecimalToHexadecimalEndsAtOneOrTwoWorkDigits) {
    RandomRecords random(1212);
    for (const int32_t workDigits : {1, 2}) {
        precisionContext.workDigits = workDigits;
        for (int round = 0; round < 200; ++round) {
            SCOPED_TRACE(::testing::Message() << workDigits << " work digits, round " << round);
            const DigitNumber source =
                random.Normalized(10, random.Length(61), random.Below(241) - 120, 0, Mix::Uniform);
            DigitNumber result = Stale(10);
            EXPECT_EQ(ConvertRadix(source, 16, result), 0);
            EXPECT_EQ(result.radix, 16);
            ASSERT_LE(result.length, 3);
            for (int32_t i = 0; i < result.length; ++i) {
                EXPECT_GE(result.digits[i], 0);
                EXPECT_LT(result.digits[i], 16);
            }
        }
    }
    precisionContext.workDigits = 50;
}

TEST_F(FastPathEquivalence, RoundNumber) {
    RandomRecords random(1010);
    for (int round = 0; round < 2000; ++round) {
        SCOPED_TRACE(round);
        const int32_t radix = random.OneOf(std::array<int32_t, 3>{10, 16, 2});
        const DigitNumber source =
            random.Chance(20) ? random.Typed(radix, 41) : random.Normalized(radix, MaxDigits, 200);
        DigitNumber expected = Stale(radix);
        DigitNumber actual = expected;
        ReferenceRoundNumber(source, expected);
        RoundNumber(source, actual);
        EXPECT_SAME_FIELDS(actual, expected);
    }
}

} // namespace
