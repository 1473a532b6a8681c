// The word's units worked out from decimal digits, against the conversion they spare, and
// written back in decimal, against exact arithmetic (GMP).
#include "CoreTestSupport.h"
#include "PrecisionContexts.h"
#include "WordBits.h"
#include "WordWidth.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

namespace {

// The word of a decimal value the plain way: converted to hexadecimal, fitted, read.
WordUnits ConvertedUnits(const DigitNumber& value, int32_t widthMode, int32_t signBit,
                         int32_t floor) {
    DigitNumber hex{};
    ConvertRadix(value, 16, hex, kRestingPrecision);
    FitWidth(hex, WordRules(widthMode, signBit, floor));
    return ReadWordUnits(hex, WordFormat(widthMode));
}

std::string Describe(const WordUnits& units) {
    mpz_class magnitude;
    mpz_import(magnitude.get_mpz_t(), 2, -1, sizeof(uint64_t), 0, 0,
               std::array<uint64_t, 2>{static_cast<uint64_t>(units.magnitude),
                                       static_cast<uint64_t>(units.magnitude >> 64)}
                   .data());
    return (units.negative ? "-" : "") + magnitude.get_str(16);
}

// A decimal value of 1 to 50 significant digits whose leading digit stands at 10^exponent.
std::string RandomDecimal(std::mt19937& random, int exponent) {
    const int count = 1 + static_cast<int>(random() % 50);
    std::string digits(1, static_cast<char>('1' + random() % 9));
    for (int i = 1; i < count; ++i) {
        digits += static_cast<char>('0' + random() % 10);
    }
    std::string text = random() % 2 == 0 ? "-" : "";
    if (exponent < 0) {
        return text + "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    const size_t point = static_cast<size_t>(exponent) + 1; // the digits before the point
    if (digits.size() <= point) {
        return text + digits + std::string(point - digits.size(), '0');
    }
    return text + digits.substr(0, point) + "." + digits.substr(point);
}

// Every word, both readings, both cuts, on values from 10^-99 to just below 10^48: the
// shortcut gives the units that the conversion and FitWidth give.
TEST(WordBits, DecimalUnitsAreTheConvertedWord) {
    TestCalculator started(kDecimal); // builds the table of powers and rests the context
    std::mt19937 random(4848);
    const int kEdgeExponents[] = {-99, -60, -20, -5, -1, 0, 1, 4, 5, 9, 19, 38, 39, 40, 46, 47};
    for (int iteration = 0; iteration < 3000; ++iteration) {
        const int exponent = iteration % 3 == 0
                                 ? kEdgeExponents[random() % std::size(kEdgeExponents)]
                                 : -99 + static_cast<int>(random() % 147);
        const std::string text = RandomDecimal(random, exponent);
        const DigitNumber value = ParseNumber(text, 10);
        for (int32_t widthMode = 0; widthMode < WordFormat::kFloatingMode; ++widthMode) {
            for (int32_t flags = 0; flags < 4; ++flags) {
                const int32_t signBit = flags & 1;
                const int32_t floor = flags >> 1;
                SCOPED_TRACE(text + " in width mode " + std::to_string(widthMode) + ", sign bit " +
                             std::to_string(signBit) + ", floor " + std::to_string(floor));
                const std::optional<WordUnits> shortcut =
                    DecimalWordUnits(value, WordRules(widthMode, signBit, floor));
                ASSERT_TRUE(shortcut.has_value());
                EXPECT_EQ(Describe(*shortcut),
                          Describe(ConvertedUnits(value, widthMode, signBit, floor)));
            }
        }
    }
}

// Beyond its range the shortcut gives nothing: the conversion must be made.
TEST(WordBits, DecimalUnitsOnlyWhereExact) {
    const WordContext word = WordRules(4, true);
    EXPECT_FALSE(DecimalWordUnits(ParseNumber("1" + std::string(48, '0'), 10), word));
    EXPECT_TRUE(DecimalWordUnits(ParseNumber(std::string(48, '9'), 10), word));
    EXPECT_FALSE(DecimalWordUnits(ParseNumber("0." + std::string(99, '0') + "1", 10), word));
    EXPECT_TRUE(DecimalWordUnits(ParseNumber("0." + std::string(98, '0') + "1", 10), word));
    // A register of more digits than the conversion keeps: -0.5 and a digit at its 61st place,
    // as a hexadecimal fraction converted to decimal leaves it. The conversion does not see
    // that digit, so the word is FFFF.8000, not the FFFF.7FFF of the exact value.
    const DigitNumber longer = ParseNumber("-0.5" + std::string(59, '0') + "1", 10);
    EXPECT_FALSE(DecimalWordUnits(longer, WordRules(5, true, true)));
    const DigitNumber zero = ParseNumber("0", 10);
    EXPECT_EQ(DecimalWordUnits(zero, WordRules(4, true, true)), WordUnits{});
}

// Units written in decimal are the exact value units / 16^F, in every word.
TEST(WordBits, DecimalResultsAreExact) {
    std::mt19937_64 random(1616);
    for (int iteration = 0; iteration < 2000; ++iteration) {
        const int32_t widthMode = static_cast<int32_t>(random() % WordFormat::kFloatingMode);
        const WordFormat format(widthMode);
        const int bits = 4 * (format.IntDigits() + format.FracDigits());
        WordBits magnitude = (static_cast<WordBits>(random()) << 64) | random();
        if (bits < 128) {
            magnitude &= (WordBits{1} << (random() % static_cast<unsigned>(bits + 1))) - 1;
        }
        const WordUnits units{magnitude, magnitude != 0 && random() % 2 == 0};
        SCOPED_TRACE(Describe(units) + " units in width mode " + std::to_string(widthMode));
        // The exact decimal text: units * 5^(4F), with 4F digits after the point.
        mpz_class exact(Describe(WordUnits{units.magnitude, false}), 16);
        std::string text = exact.get_str(10);
        if (format.FracDigits() > 0) {
            mpz_class power;
            mpz_ui_pow_ui(power.get_mpz_t(), 5, 16);
            text = mpz_class(exact * power).get_str(10);
            text = std::string(17, '0') + text;
            text.insert(text.size() - 16, ".");
        }
        const DigitNumber expected = ParseNumber((units.negative ? "-" : "") + text, 10);
        DigitNumber written{};
        WriteDecimalWordUnits(units, format, written);
        EXPECT_EQ(DescribeNumber(written), DescribeNumber(expected));
    }
}

} // namespace
