// Written numbers made into values of the computing radix: each base into each radix, the cut
// at the working digits, values far outside the range, and seeded numbers checked against exact
// answers from GMP.
#include "CoreTestSupport.h"
#include "ExactConversion.h"
#include "GmpOracle.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace {

// The written number of a text: digits of the base with at most one point, and in base 10 an
// optional "e" and exponent.
WrittenNumber Written(int32_t base, const std::string& text) {
    WrittenNumber number;
    number.base = base;
    bool point = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            point = true;
        } else if (base == 10 && (c == 'e' || c == 'E')) {
            number.decimalExponent = std::stoll(text.substr(i + 1));
            break;
        } else {
            const int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
            number.digits.push_back(static_cast<uint8_t>(digit));
            number.fractionDigits += point ? 1 : 0;
        }
    }
    return number;
}

::testing::AssertionResult SameValue(const DigitNumber& actual, const DigitNumber& expected) {
    const bool same = actual.negative == expected.negative && actual.length == expected.length &&
                      actual.exponent == expected.exponent && actual.radix == expected.radix &&
                      std::equal(actual.digits, actual.digits + actual.length, expected.digits);
    if (same) {
        return ::testing::AssertionSuccess();
    }
    std::string digits;
    for (int32_t i = 0; i < actual.length; ++i) {
        digits += "0123456789ABCDEF"[actual.digits[i]];
    }
    return ::testing::AssertionFailure()
           << "got digits " << digits << " at exponent " << actual.exponent << ", radix "
           << actual.radix << ", length " << actual.length;
}

struct ConversionRow {
    const char* id;
    int32_t base;
    std::string written;
    int32_t radix;
    std::string value; // in the radix, as ParseNumber reads it ("p" scales by its power)
};

TEST(WrittenNumberValue, EachBaseIntoEachRadix) {
    const std::string fifty = std::string(50, '7');
    // clang-format off
    const ConversionRow rows[] = {
        {"decimal in decimal", 10, "12.50", 10, "12.5"},
        {"leading zeros", 10, "007.5", 10, "7.5"},
        {"a point first", 10, ".5", 10, "0.5"},
        {"exponent", 10, "1.5e3", 10, "1500"},
        {"negative exponent", 10, "2.5e-3", 10, "0.0025"},
        {"zero", 10, "0.000", 10, "0"},
        {"zero with an exponent", 10, "0e999999", 10, "0"},
        {"fifty digits stay", 10, fifty, 10, fifty},
        {"the fifty-first digit is cut, not rounded", 10, fifty + "9", 10, fifty + "0"},
        {"cut after the point too", 10, "0." + fifty + "9", 10, "0." + fifty},
        {"hexadecimal in hexadecimal", 16, "1F.8", 16, "1F.8"},
        {"binary in decimal", 2, "1010", 10, "10"},
        {"octal in decimal", 8, "17", 10, "15"},
        {"binary in hexadecimal", 2, "10100101", 16, "A5"},
        {"octal in hexadecimal", 8, "777", 16, "1FF"},
        {"whole hexadecimal in decimal", 16, "FF", 10, "255"},
        {"hexadecimal fraction in decimal, exactly", 16, "1.8", 10, "1.5"},
        {"a sixteenth of a sixteenth", 16, "0.01", 10, "0.00390625"},
        {"trailing zeros of a hexadecimal fraction", 16, "0.8000", 10, "0.5"},
        {"16^-13, exact in 37 digits", 16, "0.0000000000001", 10,
         "0.0000000000000002220446049250313080847263336181640625"},
        {"16^-21, exact in 59 digits, cut at fifty", 16, "0." + std::string(20, '0') + "1", 10,
         "5.1698788284564229679463043254372678347863256931304p-26"},
        {"whole decimal in hexadecimal", 10, "255", 16, "FF"},
        {"a decimal exponent that makes a whole number", 10, "1.5e3", 16, "5DC"},
        {"fraction zeros that leave a whole number", 10, "16.000", 16, "10"},
        {"a decimal fraction that hexadecimal holds", 10, "0.5", 16, "0.8"},
        {"a decimal fraction converted as a radix switch does", 10, "0.1", 16,
         "0.1" + std::string(49, '9')},
    };
    // clang-format on
    for (const ConversionRow& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_TRUE(SameValue(WrittenNumberValue(Written(row.base, row.written), row.radix),
                              ParseNumber(row.value, row.radix)));
    }
}

// Beyond a few hundred digits, or with an exponent beyond a thousand, a value is a one far
// outside the range shown: the rows show "Error" for it, as for the value itself.
TEST(WrittenNumberValue, FarOutsideTheRange) {
    struct FarRow {
        const char* id;
        int32_t base;
        std::string written;
        int32_t radix;
        bool above;
    };
    const FarRow rows[] = {
        {"a huge decimal exponent", 10, "1e2000000000", 10, true},
        {"a tiny decimal exponent", 10, "1e-5000", 10, false},
        {"a tiny decimal fraction in hexadecimal", 10, "1e-130", 16, false},
        {"a thousand binary digits in decimal", 2, "1" + std::string(1100, '0'), 10, true},
        {"a whole decimal with many zeros in hexadecimal", 10, "1e400", 16, true},
        {"a tiny hexadecimal fraction in decimal", 16, "0." + std::string(120, '0') + "1", 10,
         false},
    };
    for (const FarRow& row : rows) {
        SCOPED_TRACE(row.id);
        const DigitNumber value = WrittenNumberValue(Written(row.base, row.written), row.radix);
        EXPECT_EQ(value.length, 1);
        EXPECT_EQ(value.digits[0], 1);
        EXPECT_EQ(value.radix, row.radix);
        EXPECT_EQ(value.exponent > 0, row.above);
        EXPECT_GT(std::abs(value.exponent), 999);
    }
    // Far values show "Error" as every value beyond the range does; fitted to a word in
    // hexadecimal input nothing of them is left.
    TestCalculator decimal(kDecimal);
    decimal.calculator.EnterValue(WrittenNumberValue(Written(10, "1e400"), 10));
    EXPECT_EQ(decimal.view.decimalRow, "Error");
    TestCalculator word(Word(2, 0, 16));
    word.calculator.EnterValue(WrittenNumberValue(Written(10, "1e400"), 16));
    EXPECT_EQ(word.view.hexRow, "0.");
}

// Seeded numbers against GMP: the value of the written digits as a ratio, cut toward zero at
// fifty significant digits of the radix.
TEST(WrittenNumberValue, SeededAgainstExactAnswers) {
    std::mt19937 random(31);
    struct Pair {
        int32_t base;
        int32_t radix;
        bool fraction;
    };
    const Pair pairs[] = {{16, 10, true}, {16, 10, false}, {10, 16, false},
                          {2, 10, false}, {8, 16, false},  {2, 16, false},
                          {8, 10, false}, {10, 10, true},  {16, 16, true}};
    for (const Pair& pair : pairs) {
        for (int i = 0; i < 300; ++i) {
            std::string text;
            const int integerDigits = static_cast<int>(random() % 60);
            const int fractionDigits = pair.fraction ? 1 + static_cast<int>(random() % 40) : 0;
            for (int d = 0; d < integerDigits + fractionDigits; ++d) {
                if (d == integerDigits) {
                    text += '.';
                }
                text += "0123456789ABCDEF"[random() % static_cast<unsigned>(pair.base)];
            }
            if (integerDigits == 0 && fractionDigits == 0) {
                text = "0";
            }
            SCOPED_TRACE("base " + std::to_string(pair.base) + " into " +
                         std::to_string(pair.radix) + ": " + text);
            const WrittenNumber written = Written(pair.base, text);
            std::string digits;
            for (const uint8_t d : written.digits) {
                digits += "0123456789ABCDEF"[d];
            }
            const mpz_class numerator(digits, pair.base);
            mpz_class denominator;
            mpz_ui_pow_ui(denominator.get_mpz_t(), static_cast<unsigned long>(pair.base),
                          static_cast<unsigned long>(fractionDigits));
            DigitNumber expected{};
            if (numerator == 0) {
                ClearNumber(expected, pair.radix);
            } else {
                expected = CutRatio(numerator.get_mpz_t(), denominator.get_mpz_t(), pair.radix, 50);
            }
            EXPECT_TRUE(SameValue(WrittenNumberValue(written, pair.radix), expected));
        }
    }
}

TEST(WholeNumberDigits, StopsAtItsLimit) {
    WholeNumberDigits digits(2, 16, 2);
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(digits.Push(1)); // 11111111 is FF
    }
    EXPECT_EQ(digits.LeastSignificantFirst(), (std::vector<int32_t>{15, 15}));
    EXPECT_FALSE(digits.Push(0)); // 1FE has three digits
    EXPECT_TRUE(digits.Overflowed());
    EXPECT_FALSE(digits.Push(0));
}

} // namespace
