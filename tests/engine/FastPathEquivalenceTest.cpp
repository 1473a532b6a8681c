// The engine's fast kernels against their references in reference/, function by function, as
// GMP checks mpn against refmpn: the carry kernel (CarryPass, ScaleAndCarryRun), the division
// loop (DivideDigits) and the two conversion loops (ConvertByTable, ConvertByPowers) must give
// what their twins give, digit for digit, on seeded random operands, the edge lengths and
// extreme exponents. Each row also runs the operation around the kernel (NormalizeNumber,
// MulBySmall, DivNumbers, ScaleToRadix, ConvertRadix), whose every field must be that of the
// record the reference's digits make; the rows reach the kernels' rare branches: remainders that
// turn negative, windows widened, tiny caps, 300-digit divisors.
//
// The operations with no fast twin (the five forms of a sum, the square root, rounding) run
// on the same kind of seeded random and edge inputs against exact arithmetic with GMP, each
// result against the value its rule gives, so that these tests reach them as well.
#include "DigitArray.h"
#include "GmpOracle.h"
#include "NumberInternal.h"
#include "PackedKernels.h"
#include "ReferenceKernels.h"
#include "TestNumbers.h"

#include <algorithm>
#include <array>
#include <climits>
#include <random>
#include <string>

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

// The conversions' references are slow in a build without optimisation (the sanitizer build
// of make test): there they run on fewer random inputs than in an optimised build.
#ifdef NDEBUG
constexpr int kSlowRounds = 8;
#else
constexpr int kSlowRounds = 1;
#endif

class FastPathEquivalence : public ::testing::Test {
protected:
    static void SetUpTestSuite() { BuildPowerTables(); }
};

// What a result record holds before the call: something other than any result.
DigitNumber Stale(int32_t radix) { return Raw({1, 0, 1}, 7, 1, radix); }

// The digit words from..to - 1 of two runs.
::testing::AssertionResult SameDigits(const int32_t* actual, const int32_t* expected, int32_t from,
                                      int32_t to) {
    for (int32_t i = from; i < to; ++i) {
        if (actual[i] != expected[i])
            return ::testing::AssertionFailure()
                   << "digit " << i << " is " << actual[i] << ", the reference's " << expected[i];
    }
    return ::testing::AssertionSuccess();
}

// The record normalised by the reference carry pass, sign flag and all.
DigitNumber Normalized(const DigitNumber& number) {
    DigitNumber normalized = number;
    ReferenceNormalizeNumber(normalized);
    return normalized;
}

// The carry kernel and its twin on the digits of a record (the carry pass where k is 1).
void ExpectSameCarries(const DigitNumber& source, int64_t k) {
    DigitNumber actual = source;
    DigitNumber expected = source;
    const int64_t fast = k == 1 ? digit_array::CarryPass(actual.digits, source.length, source.radix)
                                : digit_array::ScaleAndCarryRun(source.digits, actual.digits,
                                                                source.length, k, source.radix);
    const int64_t plain =
        ReferenceScaleAndCarry(source.digits, expected.digits, source.length, k, source.radix);
    EXPECT_EQ(fast, plain);
    EXPECT_TRUE(SameDigits(actual.digits, expected.digits, 1, source.length));
}

// The division loop and its twin where DivNumbers hands the operands to it; then DivNumbers
// itself, whose result code and record (untouched for a zero divisor) must be those that the
// reference's digits give: the sign flag the exclusive or of the normalised operands', the first
// digit at radix^(dividend exponent - divisor exponent - lower). quotient holds the stale record
// on entry; with aliasing the call also runs into each operand.
void ExpectSameDivision(const DigitNumber& dividend, const DigitNumber& divisor,
                        DigitNumber quotient, const PrecisionContext& context,
                        bool aliasing = false) {
    const DigitNumber a = Normalized(dividend);
    const DigitNumber b = Normalized(divisor);
    const int32_t cap = std::clamp(context.workDigits, 0, MaxDigits);
    DigitNumber expected = quotient;
    int expectedCode = 1;
    if (divisor.length == 0 || (dividend.length != 0 && b.length == 0)) {
        expectedCode = 1;
    } else if (dividend.length == 0 || a.length == 0) {
        expectedCode = 0;
        ClearNumber(expected, dividend.radix);
    } else {
        expectedCode = 0;
        ClearNumber(expected, a.radix);
        DigitNumber leading = a; // the two digit runs read from one leading place
        DigitNumber unit = b;
        leading.exponent = unit.exponent = 0;
        packed_kernels::QuotientDigits formed{0, CompareNumbers(leading, unit) < 0 ? 1 : 0, false};
        if (cap >= 1) {
            formed = ReferenceDivideDigits(a, b, cap, expected.digits);
            int32_t fastDigits[MaxDigits];
            const packed_kernels::QuotientDigits fast =
                packed_kernels::DivideDigits(a, b, cap, fastDigits);
            EXPECT_EQ(fast.count, formed.count);
            EXPECT_EQ(fast.lower, formed.lower);
            EXPECT_EQ(fast.carries, formed.carries);
            EXPECT_TRUE(SameDigits(fastDigits, expected.digits, 0, formed.count));
        }
        expected.negative = a.negative != b.negative ? 1 : 0;
        expected.length = formed.count;
        expected.exponent = number_internal::ClampExponent(static_cast<int64_t>(a.exponent) -
                                                           b.exponent - formed.lower);
        ReferenceNormalizeNumber(expected);
    }
    EXPECT_EQ(DivNumbers(dividend, divisor, quotient, context), expectedCode);
    EXPECT_SAME_FIELDS(quotient, expected);
    if (aliasing && expectedCode == 0) {
        DigitNumber aliased = dividend;
        DivNumbers(aliased, divisor, aliased, context);
        EXPECT_SAME_FIELDS(aliased, expected);
        aliased = divisor;
        DivNumbers(dividend, aliased, aliased, context);
        EXPECT_SAME_FIELDS(aliased, expected);
    }
}

// The conversion loop of the pair and its twin where ConvertRadix hands the value to it; then
// ConvertRadix itself, whose result code and record must be those that the reference's digits
// give: the source's sign flag (a zero source gives a plain zero), a refusal that leaves the
// zero outside 16^-100 to 10^123, the digit 1 at 16^-100 for a value not above that last entry
// of the table, the digits from the entry below the value or from the starting power.
void ExpectSameConversion(const DigitNumber& source, int32_t targetRadix, int32_t staleRadix,
                          const PrecisionContext& context) {
    DigitNumber value = source;
    value.negative = 0;
    ReferenceNormalizeNumber(value);
    const int32_t cap = std::clamp(context.workDigits, 0, MaxDigits);
    DigitNumber expected;
    ClearNumber(expected, targetRadix);
    expected.negative = value.length != 0 ? source.negative : 0;
    int expectedCode = 0;
    int32_t fastDigits[MaxDigits];
    if (value.length != 0 && value.radix == 10) {
        int32_t entry = 0; // the first entry of the table strictly below the value
        while (entry < PowerTableSize && CompareNumbers(value, powerTable[entry]) <= 0)
            ++entry;
        if (CompareNumbers(value, Num("1p123")) >= 0 ||
            CompareNumbers(value, powerTable[PowerTableSize - 1]) < 0) {
            expectedCode = 1;
        } else if (entry == PowerTableSize) {
            expected.digits[0] = 1;
            expected.length = 1;
            expected.exponent = -100;
        } else {
            expected.exponent = 100 - entry;
            if (cap >= 1) {
                expected.length = ReferenceConvertByTable(value, entry, cap, expected.digits);
                EXPECT_EQ(packed_kernels::ConvertByTable(value, entry, cap, fastDigits),
                          expected.length);
                EXPECT_TRUE(SameDigits(fastDigits, expected.digits, 0, expected.length));
            }
        }
    } else if (value.length != 0 && cap >= 1) {
        const packed_kernels::ConvertedDigits plain =
            ReferenceConvertByPowers(value, targetRadix, cap, expected.digits);
        const packed_kernels::ConvertedDigits fast =
            packed_kernels::ConvertByPowers(value, targetRadix, cap, fastDigits);
        EXPECT_EQ(fast.count, plain.count);
        EXPECT_EQ(fast.firstPlace, plain.firstPlace);
        EXPECT_TRUE(SameDigits(fastDigits, expected.digits, 0, plain.count));
        expected.length = plain.count;
        expected.exponent = number_internal::ClampExponent(plain.firstPlace);
    }
    ReferenceNormalizeNumber(expected);
    DigitNumber actual = Stale(staleRadix);
    EXPECT_EQ(ConvertRadix(source, targetRadix, actual, context), expectedCode);
    EXPECT_SAME_FIELDS(actual, expected);
}

// ---- The carry kernel: CarryPass (NormalizeNumber) and ScaleAndCarryRun (MulBySmall) ----

TEST_F(FastPathEquivalence, CarryPass) {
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
        ExpectSameCarries(raw, 1);
        DigitNumber actual = raw;
        NormalizeNumber(actual);
        EXPECT_SAME_FIELDS(actual, Normalized(raw));
    }
}

// The carry pass takes four words at a time in radix 2, 10 and 16 and one at a time in any
// other radix: every length from 1 to 9 and at the edges, every word at an end of the 32-bit
// range (all alike, alternating, or mixed with digits), so that the carries are the largest
// a group can send.
TEST_F(FastPathEquivalence, CarryPassWithWordsAtTheEndsOfTheirRange) {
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
                ExpectSameCarries(raw, 1);
                DigitNumber actual = raw;
                NormalizeNumber(actual);
                EXPECT_SAME_FIELDS(actual, Normalized(raw));
            }
        }
    }
}

TEST_F(FastPathEquivalence, ScaleAndCarryRun) {
    RandomRecords random(202);
    for (int round = 0; round < 3000; ++round) {
        SCOPED_TRACE(round);
        const int32_t radix = random.OneOf(std::array<int32_t, 4>{10, 16, 2, 36});
        const DigitNumber source = random.Normalized(radix, MaxDigits, 400);
        int32_t k = random.OneOf(std::array<int32_t, 8>{0, 1, 2, 5, 8, 10, 16, 625});
        if (random.Chance(40))
            k = random.Chance(10) ? (random.Chance(50) ? INT32_MAX : INT32_MIN + 1)
                                  : random.Below(2000001) - 1000000;
        ExpectSameCarries(source, k);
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
TEST_F(FastPathEquivalence, ScaleAndCarryRunOfRawSources) {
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
        ExpectSameCarries(source, k);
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

// ---- The division loop: DivideDigits (DivNumbers) ----

// Division in both radices, every regime of lengths against workDigits: each partial
// subtraction exact, or cut by the cap (a divisor of 50 digits at 50 work digits, dividends
// longer than the cap), with the quotient aliasing an operand now and then.
TEST_F(FastPathEquivalence, DivideDigits) {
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
        ExpectSameDivision(dividend, divisor, Stale(radix), WithWorkDigits(workDigits),
                           random.Chance(20));
    }
}

TEST_F(FastPathEquivalence, DivideDigitsCases) {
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
        // The remainder takes all 300 of the divisor's places and one more, and the tail is
        // empty: nothing may point past the dividend's record.
        {"one by 300 nines, capped", Num("1"), Repeat(9, 300, 0), 50},
        {"one by 300 F, capped", Num("1", 16), Repeat(15, 300, 0, 16), 50},
        {"exponent held at the top", Num("1p2147483647"), Num("1p-2147483648"), 50},
        {"exponent held at the bottom", Num("1p-2147483648"), Num("3"), 50},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        ExpectSameDivision(row.dividend, row.divisor, DigitNumber{},
                           WithWorkDigits(row.workDigits));
    }
}

TEST_F(FastPathEquivalence, DivideDigitsZerosAndAnyOtherRadix) {
    RandomRecords random(505);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const int32_t radix = random.OneOf(std::array<int32_t, 4>{2, 7, 10, 16});
        const PrecisionContext context = WithWorkDigits(random.WorkDigits());
        DigitNumber dividend = random.Normalized(radix, 60, 60);
        DigitNumber divisor = random.Normalized(radix, 60, 60);
        if (random.Chance(20))
            dividend = Zero(random.Exponent(60), random.Below(2), radix);
        if (random.Chance(20))
            divisor = Zero(random.Exponent(60), random.Below(2), radix);
        ExpectSameDivision(dividend, divisor, Stale(radix), context);
    }
}

// Every radix from 2 to 16 at the edge lengths, each operand as long or as short as the other
// or the cap: remainders that lead two places above the divisor after a digit equal to the
// radix (tiny caps), dividends whose digits run far below the divisor's last digit, divisors
// of 300 digits whose multiples lose a place to the capacity, and divisors of one limb to
// many.
TEST_F(FastPathEquivalence, DivideDigitsInEveryRadixAtTheEdgeLengths) {
    RandomRecords random(525);
    static constexpr std::array<int32_t, 7> kLengths = {1, 2, 49, 50, 51, 299, 300};
    for (int round = 0; round < 300 * kSlowRounds; ++round) {
        SCOPED_TRACE(round);
        const int32_t radix = 2 + random.Below(15);
        const PrecisionContext context =
            WithWorkDigits(random.Chance(30) ? 1 + random.Below(4) : random.WorkDigits());
        const int32_t dividendLength =
            random.Chance(60) ? random.OneOf(kLengths) : 1 + random.Below(MaxDigits);
        const int32_t divisorLength =
            random.Chance(60) ? random.OneOf(kLengths) : 1 + random.Below(MaxDigits);
        const DigitNumber dividend = random.Normalized(radix, dividendLength, random.Exponent(60),
                                                       random.Below(2), random.AnyMix());
        const DigitNumber divisor = random.Normalized(radix, divisorLength, random.Exponent(60),
                                                      random.Below(2), random.AnyMix());
        ExpectSameDivision(dividend, divisor, Stale(radix), context);
    }
}

// Raw operands, which no caller passes, are divided by their normalised values; a cap of 0
// or less places no digit; a radix above 16, which no caller passes either, is refused like
// a zero divisor.
TEST_F(FastPathEquivalence, DivideDigitsRawOperandsAndNoDigits) {
    RandomRecords random(515);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const int32_t radix = random.OneOf(std::array<int32_t, 2>{10, 16});
        const PrecisionContext context =
            WithWorkDigits(random.Chance(80) ? random.WorkDigits() : -random.Below(3));
        const DigitNumber dividend = random.Raw(radix, 1 + random.Below(60), 3 * radix);
        const DigitNumber divisor = random.Raw(radix, 1 + random.Below(60), 3 * radix);
        ExpectSameDivision(dividend, divisor, Stale(radix), context);
    }
    DigitNumber untouched = Stale(36);
    EXPECT_EQ(DivNumbers(Num("7"), Num("3"), untouched, kResting), 0);
    DigitNumber wide = Num("7");
    wide.radix = 36;
    DigitNumber quotient = Stale(36);
    EXPECT_EQ(DivNumbers(wide, wide, quotient, kResting), 1);
    EXPECT_SAME_FIELDS(quotient, Stale(36));
}

// The halvings and the division by 16 (MulBySmall by 5, 8 and 625, one or four places down)
// and the steps between powers of the target radix (ScaleToRadix: 8 x one place down, or
// DivNumbers by 10 in radix 16) on 300-digit operands at any number of work digits.
TEST_F(FastPathEquivalence, DivBySmallAndScaleToRadix) {
    RandomRecords random(606);
    for (int round = 0; round < 1000; ++round) {
        SCOPED_TRACE(round);
        const PrecisionContext context = WithWorkDigits(random.WorkDigits());
        const DigitNumber decimal = random.Normalized(10, MaxDigits, 200);
        const DigitNumber hex = random.Normalized(16, MaxDigits, 200);
        struct Scaling {
            const DigitNumber& source;
            int32_t divisor;
            int32_t factor;
            int32_t places;
        };
        for (const Scaling& scaling :
             {Scaling{decimal, 2, 5, 1}, Scaling{decimal, 16, 625, 4}, Scaling{hex, 2, 8, 1}}) {
            ExpectSameCarries(scaling.source, scaling.factor);
            DigitNumber expected{};
            ReferenceMulBySmall(scaling.source, scaling.factor, expected);
            expected.exponent -= scaling.places;
            DigitNumber actual{};
            DivBySmall(scaling.source, scaling.divisor, actual, context);
            EXPECT_SAME_FIELDS(actual, expected);
        }
        DigitNumber expected{};
        ReferenceMulBySmall(hex, 8, expected);
        --expected.exponent;
        DigitNumber actual = hex;
        ScaleToRadix(actual, 2, context);
        EXPECT_SAME_FIELDS(actual, expected);

        DigitNumber quotient{};
        ExpectSameDivision(hex, Num("A", 16), Stale(16), context);
        DivNumbers(hex, Num("A", 16), quotient, context);
        actual = hex;
        ScaleToRadix(actual, 10, context);
        EXPECT_SAME_FIELDS(actual, quotient);
    }
}

// ---- The conversion loops: ConvertByTable and ConvertByPowers (ConvertRadix) ----

// Decimal to hexadecimal: values across the whole table and beyond its ends, up to 300 digits.
TEST_F(FastPathEquivalence, ConvertByTable) {
    RandomRecords random(808);
    for (int round = 0; round < 500 * kSlowRounds; ++round) {
        SCOPED_TRACE(round);
        // Below 3 work digits a subtraction can leave the remainder as it was and the steps
        // never end: the entry lies up to two places below the remainder's leading digit.
        const PrecisionContext context =
            WithWorkDigits(random.Chance(70) ? 50 : std::max(3, random.WorkDigits()));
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
            source = powerTable[random.Below(PowerTableSize)];
        ExpectSameConversion(source, 16, 10, context);
    }
}

// Hexadecimal to decimal, fractions above all (the 300 passes), and to radix 2.
TEST_F(FastPathEquivalence, ConvertByPowers) {
    RandomRecords random(909);
    for (int round = 0; round < 120 * kSlowRounds; ++round) {
        SCOPED_TRACE(round);
        const PrecisionContext context =
            WithWorkDigits(random.Chance(70) ? 50 : random.WorkDigits() % 70 + 1);
        DigitNumber source;
        if (random.Chance(15)) {
            source = random.Typed(16, 40);
        } else {
            const int32_t length = random.Chance(10) ? random.Length() : random.Length(61);
            source = random.Normalized(16, length, random.Below(121) - 60, random.Below(2),
                                       random.AnyMix());
        }
        ExpectSameConversion(source, 10, 10, context);
        if (source.length <= 60 && source.exponent >= -20 && source.exponent <= 20)
            ExpectSameConversion(source, 2, 10, context);
    }
}

// Remainders whose digits read exactly as an entry's leading digits while the entry goes on
// below the packed window: only the entry's further digits put it above the remainder. With 61
// work digits, twice the entry's first 61 digits leaves such a remainder after one subtraction
// when the entry's 62nd digit is 0.
TEST_F(FastPathEquivalence, ConvertByTableAtLongEntries) {
    int rows = 0;
    for (int i = 0; i < PowerTableSize; ++i) {
        const DigitNumber& entry = powerTable[i];
        if (entry.length <= 62 || entry.digits[61] != 0 || entry.digits[0] >= 5)
            continue;
        SCOPED_TRACE(i);
        ++rows;
        DigitNumber head = entry;
        head.length = 61;
        NormalizeNumber(head);
        DigitNumber source{};
        AddNumbersFull(head, head, source);
        ExpectSameConversion(source, 16, 10, WithWorkDigits(61));
    }
    EXPECT_GT(rows, 4);
}

// Remainders that equal a trial multiple of a power of 10 cut by the cap, or lie one unit of
// its last place off it: the digit then rests on the cut sums, and the exact multiple that is
// subtracted may exceed the remainder. The same remainders also turn up at the second pass,
// after the power one place up is subtracted once. At 300 work digits the trial multiples are
// also cut at the 300 digits of a record (fewer powers there: the references are slow).
TEST_F(FastPathEquivalence, ConvertByPowersAtCutTrialMultiples) {
    for (const int32_t workDigits : {50, 300}) {
        const PrecisionContext context = WithWorkDigits(workDigits);
        const int lastPower = workDigits == 50 ? 8 : (kSlowRounds > 1 ? 3 : 2);
        DigitNumber power = Num("1", 16);
        int rows = 0;
        for (int m = 1; m <= lastPower; ++m) {
            const DigitNumber above = power;
            ScaleToRadix(power, 10, context);
            DigitNumber trial = power;
            for (int k = 2; k <= 10; ++k) {
                // Only a sum that starts a place above the power reaches past the cap.
                const bool capped = trial.exponent > power.exponent && power.length == workDigits;
                AddInPlace(trial, power, context);
                for (int32_t offset = -1; offset <= 1 && capped; ++offset) {
                    SCOPED_TRACE(::testing::Message() << workDigits << " work digits, 10^-" << m
                                                      << " x " << k << " + " << offset);
                    ++rows;
                    DigitNumber source = trial;
                    if (offset != 0) {
                        AddDigitAt(source, source.exponent - source.length + 1, offset);
                        NormalizeNumber(source);
                    }
                    ExpectSameConversion(source, 10, 16, context);
                    if (offset == 0 && m > 1) {
                        DigitNumber later{};
                        AddNumbersFull(above, source, later);
                        ExpectSameConversion(later, 10, 16, context);
                    }
                }
            }
        }
        EXPECT_GT(rows, workDigits == 50 ? 30 : 5);
    }
}

// Hexadecimal values at and next to the powers of 10 that the starting power of the generic
// way steps through: upward the exact powers and, past 300 digits, the powers cut to 300;
// downward the quotients cut after workDigits digits. Also values far out, where that search
// is long.
TEST_F(FastPathEquivalence, ConvertByPowersNearPowersOfTen) {
    // The power itself, one unit of its last place off it, and the power with a 1 far below
    // its last digit (300 places below its leading digit, or 70 for a short one).
    const auto check = [](const DigitNumber& power, const char* way, int m) {
        for (int32_t offset = -1; offset <= 2; ++offset) {
            SCOPED_TRACE(::testing::Message() << way << " 10^" << m << " + " << offset);
            DigitNumber source = power;
            if (offset == 2 && power.length < MaxDigits) {
                AddDigitAt(source, source.exponent - (power.length <= 50 ? 70 : MaxDigits - 1), 1);
            } else if (offset != 0) {
                AddDigitAt(source, source.exponent - source.length + 1, offset == 2 ? 1 : offset);
                NormalizeNumber(source);
            }
            ExpectSameConversion(source, 10, 16, kResting);
        }
    };
    const std::array<int, 8> upward = {1, 10, 100, 361, 362, 516, 517, 999};
    DigitNumber power = Num("1", 16);
    for (int m = 1; m <= upward.back(); ++m) {
        MulBySmall(power, 10, power);
        if (std::find(upward.begin(), upward.end(), m) != upward.end())
            check(power, "upward", m);
    }
    const std::array<int, 5> downward = {1, 2, 10, 100, 999};
    power = Num("1", 16);
    for (int m = 1; m <= downward.back(); ++m) {
        ScaleToRadix(power, 10, kResting);
        if (std::find(downward.begin(), downward.end(), m) != downward.end())
            check(power, "downward", -m);
    }

    RandomRecords random(1111);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        const int32_t exponent = (random.Chance(50) ? 1 : -1) * (100 + random.Below(1900));
        const DigitNumber source =
            random.Normalized(16, random.Length(61), exponent, random.Below(2), random.AnyMix());
        ExpectSameConversion(source, 10, 16, kResting);
    }
}

// At 299 and 300 work digits the trial multiples and the remainder reach the 300 digits of a
// record, and normalisation cuts them there as well as the cap does.
TEST_F(FastPathEquivalence, ConvertByPowersAtFullCapacity) {
    RandomRecords random(1313);
    for (const int32_t workDigits : {299, 300}) {
        const PrecisionContext context = WithWorkDigits(workDigits);
        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE(::testing::Message() << workDigits << " work digits, round " << round);
            const DigitNumber source = random.Normalized(16, round % 2 == 0 ? 40 : 300,
                                                         random.Below(3) - 1, 0, random.AnyMix());
            ExpectSameConversion(source, 10, 10, context);
        }
    }
}

// Exact powers of 2 and their neighbours to radix 2: above 1 the starting power is the one
// below the value, so the first digit comes out as 2 one place lower.
TEST_F(FastPathEquivalence, ConvertByPowersOfTwoToBinary) {
    const char* const sources[] = {"2", "4",   "8",   "10",   "80000000",
                                   "1", "0.8", "0.1", "0.08", "3",
                                   "7", "F",   "11",  "0.18", "FFFFFFFF.FFFFFFFF"};
    for (const int32_t workDigits : {50, 1, 2, 3, 60}) {
        const PrecisionContext context = WithWorkDigits(workDigits);
        for (const char* text : sources) {
            SCOPED_TRACE(::testing::Message() << text << " at " << workDigits);
            ExpectSameConversion(Num(text, 16), 2, 2, context);
        }
    }
}

// Below 3 work digits a table entry can lie wholly under the cut of a subtraction: the plain
// steps would subtract nothing, for ever. The conversion ends its digits there instead, with
// a normalised result of digits below 16, as the reference does.
TEST_F(FastPathEquivalence, ConvertByTableEndsAtOneOrTwoWorkDigits) {
    RandomRecords random(1212);
    for (const int32_t workDigits : {1, 2}) {
        const PrecisionContext context = WithWorkDigits(workDigits);
        for (int round = 0; round < 200; ++round) {
            SCOPED_TRACE(::testing::Message() << workDigits << " work digits, round " << round);
            const DigitNumber source =
                random.Normalized(10, random.Length(61), random.Below(241) - 120, 0, Mix::Uniform);
            DigitNumber result = Stale(10);
            EXPECT_EQ(ConvertRadix(source, 16, result, context), 0);
            EXPECT_EQ(result.radix, 16);
            ASSERT_LE(result.length, 3);
            for (int32_t i = 0; i < result.length; ++i) {
                EXPECT_GE(result.digits[i], 0);
                EXPECT_LT(result.digits[i], 16);
            }
            ExpectSameConversion(source, 16, 10, context);
        }
    }
}

// ---- Operations without a fast twin, against exact arithmetic ----

// The sums, the square root and rounding have one form only: the same kind of seeded random
// and edge inputs runs them against GMP, each result against the value its rule gives.

// What AddNumbers (or SubNumbers, with subtract) leaves at a digit cap: a zero operand gives
// a copy of the other one with all its digits (b with its sign flag turned for a
// difference); otherwise both operands are cut toward zero at the cap's last place, counted
// from the leading place of the operand with the larger exponent, and summed exactly, the sum
// cut after 300 digits.
DigitNumber ExactSum(const DigitNumber& a, const DigitNumber& b, bool subtract, int32_t cap) {
    if (b.length == 0)
        return a;
    if (a.length == 0) {
        DigitNumber copy = b;
        if (subtract)
            copy.negative = copy.negative == 0 ? 1 : 0;
        return copy;
    }
    const int64_t place = static_cast<int64_t>(std::max(a.exponent, b.exponent)) - cap + 1;
    BigInt cutA;
    BigInt cutB;
    CutAtPlace(a, place, cutA);
    CutAtPlace(b, place, cutB);
    BigInt sum;
    if (subtract)
        mpz_sub(sum, cutA, cutB);
    else
        mpz_add(sum, cutA, cutB);
    return CutProduct(sum, place, a.radix, MaxDigits);
}

// A value from exact arithmetic: every field of a nonzero one, the length and radix of a zero
// (whose exponent and sign flag carry no value).
void ExpectValue(const DigitNumber& actual, const DigitNumber& expected) {
    if (expected.length == 0) {
        EXPECT_EQ(actual.length, 0) << Describe(actual);
        EXPECT_EQ(actual.radix, expected.radix);
    } else {
        EXPECT_SAME_FIELDS(actual, expected);
    }
}

// The five forms of a sum, in radix 10 and 16 at any number of work digits (none, one, past
// the capacity): operands of any length up to 300 and of every digit mix, exponents apart or
// close (carries and borrows across the whole run, cancellation), near the ends of the
// 32-bit range now and then, zero operands, the in-place forms into an accumulator with the
// smaller exponent (formed in place) or the larger one.
TEST_F(FastPathEquivalence, SumsAgainstExactArithmetic) {
    RandomRecords random(303);
    for (int round = 0; round < 3000; ++round) {
        SCOPED_TRACE(round);
        const int32_t radix = random.OneOf(std::array<int32_t, 2>{10, 16});
        const int32_t workDigits = random.Chance(3) ? -random.Below(2) : random.WorkDigits();
        const PrecisionContext context = WithWorkDigits(workDigits);
        const int32_t cap = std::clamp(workDigits, 0, MaxDigits);
        DigitNumber a = random.Normalized(radix, MaxDigits, 80);
        DigitNumber b = random.Normalized(radix, MaxDigits, 80);
        if (random.Chance(30)) // exponents close, held within the 32-bit range
            b.exponent = static_cast<int32_t>(
                std::max<int64_t>(INT32_MIN, int64_t{a.exponent} - random.Below(5)));
        if (random.Chance(10)) {
            // The same digits, or a's leading digits: sums that cancel to their last places.
            b = a;
            b.length = 1 + random.Below(a.length);
            while (b.digits[b.length - 1] == 0)
                --b.length;
            b.negative = random.Below(2);
        }
        if (random.Chance(4))
            a = Zero(random.Exponent(80), random.Below(2), radix);
        else if (random.Chance(4))
            b = Zero(random.Exponent(80), random.Below(2), radix);

        DigitNumber out = Stale(radix);
        AddNumbers(a, b, out, context);
        ExpectValue(out, ExactSum(a, b, false, cap));
        out = Stale(radix);
        SubNumbers(a, b, out, context);
        ExpectValue(out, ExactSum(a, b, true, cap));
        out = Stale(radix);
        AddNumbersFull(a, b, out);
        ExpectValue(out, ExactSum(a, b, false, MaxDigits));
        DigitNumber acc = a;
        AddInPlace(acc, b, context);
        ExpectValue(acc, ExactSum(a, b, false, cap));
        acc = a;
        SubInPlace(acc, b, context);
        ExpectValue(acc, ExactSum(a, b, true, cap));
    }
}

// The root of |x| cut toward zero after workDigits significant digits (none below 1), from
// the integer root of x's digits scaled by an even power of the radix past that many digits.
DigitNumber ExactRoot(const DigitNumber& x, int32_t workDigits) {
    const int32_t kept = std::clamp(workDigits, 0, MaxDigits);
    BigInt integer;
    DigitsAsInteger(x, integer);
    int64_t power = LastDigitPower(x);
    if (power % 2 != 0) {
        mpz_mul_ui(integer, integer, static_cast<unsigned long>(x.radix));
        --power;
    }
    const int64_t extra = kept + 2;
    BigInt scale;
    mpz_ui_pow_ui(scale, static_cast<unsigned long>(x.radix),
                  static_cast<unsigned long>(2 * extra));
    mpz_mul(integer, integer, scale);
    mpz_sqrt(integer, integer);
    return CutProduct(integer, power / 2 - extra, x.radix, kept);
}

// Known deviations (kept, K11): operands on which the iteration's last estimate is a unit of its
// last place off the cut root. The passes cut each estimate to workDigits digits and each quotient
// to a few more, and next to the square of a short root (0.25 - 10^-50) the estimate that repeats
// can lie a unit above the cut root (as if rounded) or below it; at one work digit the estimates
// can alternate between two values (9 and 10 for 99) and the last pass ends on the upper one. Each
// row gives what the iteration leaves and the cut root, which GMP confirms.
TEST_F(FastPathEquivalence, SquareRootsOffTheCut) {
    struct Row {
        const char* id;
        DigitNumber operand;
        int32_t workDigits;
        DigitNumber iterated;
        DigitNumber cut;
    };
    const Row rows[] = {
        {"0.25 - 10^-50: the root rounded up", Num("0.24" + std::string(48, '9')), 50,
         Num("0.4" + std::string(49, '9')), Num("0.4" + std::string(48, '9') + "8")},
        {"0.25 + 10^-50: the root rounded up", Num("0.25" + std::string(47, '0') + "1"), 50,
         Num("0.5" + std::string(48, '0') + "1"), Num("0.5")},
        {"hexadecimal 0.4 - 16^-50: the root rounded up", Num("0.3" + std::string(49, 'F'), 16), 50,
         Num("0.7" + std::string(49, 'F'), 16), Num("0.7" + std::string(48, 'F') + "E", 16)},
        {"4 + 10^-21 + 10^-36 at 30 digits: the root one unit below the cut",
         Num("4." + std::string(20, '0') + "1" + std::string(14, '0') + "1"), 30,
         Num("2." + std::string(21, '0') + "24999999"), Num("2." + std::string(21, '0') + "25")},
        {"99 at one digit: 9 and 10 alternate", Num("99"), 1, Num("10"), Num("9")},
        {"hexadecimal FF at one digit: F and 10 alternate", Num("FF", 16), 1, Num("10", 16),
         Num("F", 16)},
        {"just below 10^38 at one digit: 9p18 and 1p19 alternate",
         Num(std::string(20, '9') + "21" + std::string(18, '9') + "p-2"), 1, Num("1p19"),
         Num("9p18")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        DigitNumber actual = Stale(row.operand.radix);
        SqrtNumber(row.operand, actual, WithWorkDigits(row.workDigits));
        EXPECT_SAME_FIELDS(actual, row.iterated);
        EXPECT_SAME_FIELDS(ExactRoot(row.operand, row.workDigits), row.cut);
    }
}

// Radix 10 and 16 at 50 work digits and at 1 to 120 (none now and then), on the zeros and
// ones that take no pass, typed entries (a leading zero digit, fraction zeros at the end,
// maybe nothing but zeros), one digit next to the point and normalised operands of 1 to 300
// digits, negative ones taken by their magnitude, the result now and then into the operand
// itself.
TEST_F(FastPathEquivalence, SquareRootAgainstExactArithmetic) {
    const DigitNumber edges[] = {Zero(4, 1),   Zero(0, 0, 16), Raw({0}, -1), Num("1"),
                                 Num("1", 16), Raw({1, 0}, 0), Num("-1"),    Num("0.01")};
    for (const DigitNumber& operand : edges) {
        for (const int32_t workDigits : {50, 1}) {
            SCOPED_TRACE(Describe(operand) + " at " + std::to_string(workDigits) + " work digits");
            DigitNumber actual = Stale(operand.radix);
            SqrtNumber(operand, actual, WithWorkDigits(workDigits));
            ExpectValue(actual, ExactRoot(operand, workDigits));
        }
    }

    RandomRecords random(707);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const int32_t radix = random.OneOf(std::array<int32_t, 2>{10, 16});
        int32_t workDigits = random.Chance(80) ? 50 : random.WorkDigits() % 120 + 1;
        if (random.Chance(2))
            workDigits = -random.Below(2);
        DigitNumber operand;
        if (random.Chance(25)) {
            operand = random.Typed(radix, 40);
        } else if (random.Chance(5)) {
            operand = random.Normalized(radix, 1, random.Below(3) - 1, 0, Mix::Uniform);
        } else {
            operand = random.Normalized(
                radix, random.Chance(10) ? random.Length() : random.Length(61),
                random.Below(241) - 120, random.Chance(10) ? 1 : 0, random.AnyMix());
        }
        DigitNumber actual = Stale(radix);
        if (random.Chance(20)) {
            actual = operand;
            SqrtNumber(actual, actual, WithWorkDigits(workDigits));
        } else {
            SqrtNumber(operand, actual, WithWorkDigits(workDigits));
        }
        SCOPED_TRACE(Describe(operand) + " at " + std::to_string(workDigits) + " work digits");
        ExpectValue(actual, ExactRoot(operand, workDigits));
    }
}

// source rounded half up on its magnitude to max(totalDigits, 1) significant digits: the
// digits below them dropped, the last kept one raised when the dropped part is at least half
// a unit of its place.
DigitNumber ExactRounding(const DigitNumber& source, int32_t totalDigits) {
    const int32_t radix = source.radix;
    BigInt integer;
    DigitsAsInteger(source, integer);
    int64_t power = LastDigitPower(source);
    BigInt scale;
    const int64_t kept = std::max(totalDigits, 1);
    int64_t count = static_cast<int64_t>(mpz_sizeinbase(integer, radix));
    mpz_ui_pow_ui(scale, static_cast<unsigned long>(radix), static_cast<unsigned long>(count - 1));
    if (mpz_sgn(integer.value) != 0 && mpz_cmp(integer, scale) < 0)
        --count; // mpz_sizeinbase may count one digit too many
    if (count > kept) {
        mpz_ui_pow_ui(scale, static_cast<unsigned long>(radix),
                      static_cast<unsigned long>(count - kept));
        BigInt remainder;
        mpz_tdiv_qr(integer, remainder, integer, scale);
        mpz_mul_2exp(remainder, remainder, 1);
        if (mpz_cmp(remainder, scale) >= 0)
            mpz_add_ui(integer, integer, 1);
        power += count - kept;
    }
    if (source.negative != 0)
        mpz_neg(integer, integer);
    return CutProduct(integer, power, radix, MaxDigits);
}

// Radix 10, 16 and 2, mostly at the calculator's 40 significant digits, also at 1 to 300 and
// at none: typed entries (leading zero digit, zeros at the end, nothing but zeros), normalised
// sources of up to 300 digits with runs of the top digit that carry into a new leading place,
// exponents near the ends of the 32-bit range, the result now and then into the source
// itself. A zero source sets only the destination's length; a zero result is checked by its
// length and radix.
TEST_F(FastPathEquivalence, RoundingAgainstExactArithmetic) {
    RandomRecords random(1010);
    for (int round = 0; round < 2000; ++round) {
        SCOPED_TRACE(round);
        const int32_t radix = random.OneOf(std::array<int32_t, 3>{10, 16, 2});
        PrecisionContext context = kResting;
        if (random.Chance(30))
            context.totalDigits = random.Chance(10) ? -random.Below(2) : random.Length();
        const DigitNumber source =
            random.Chance(20) ? random.Typed(radix, 41) : random.Normalized(radix, MaxDigits, 200);
        DigitNumber actual = Stale(radix);
        if (random.Chance(20)) {
            actual = source;
            RoundNumber(actual, actual, context);
        } else {
            RoundNumber(source, actual, context);
        }
        ExpectValue(actual, ExactRounding(source, context.totalDigits));
    }
    DigitNumber untouched = Stale(16);
    RoundNumber(Zero(5, 1, 10), untouched, kResting);
    DigitNumber expected = Stale(16);
    expected.length = 0;
    EXPECT_SAME_FIELDS(untouched, expected);
}

} // namespace
