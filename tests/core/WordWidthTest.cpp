// FitToWord, FitWidth and FormatForWidth on their own, the resting precision context, and
// GroupBits of the bit view.
#include "BitView.h"
#include "CoreTestSupport.h"
#include "PrecisionContexts.h"
#include "WordWidth.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <random>

namespace {

// Each row sends one value through FitWidth and then FormatForWidth. The rows show the words: mode
// 0 holds two hexadecimal digits, 2 holds eight, 3 sixteen, 4 thirty-two, and 5 four on each side
// of the point. Mode 6 has no word and leaves the value floating.
struct FitRow {
    const char* id;
    const char* value; // hexadecimal
    int32_t widthMode;
    int32_t signBit;
    // Counts only together with signBit: -2.8 becomes -3 with both set, but stays at -2 when
    // signBit is 0.
    int32_t floor;
    // With signBit the result lies in the signed range of the word, so 80 comes back as -80.
    // Without it the magnitude wraps and the sign stays, so -1FF gives -FF.
    const char* fitted; // hexadecimal
    // With signBit a negative value is written as its complement: -2 in two digits is 100 - 2 =
    // FE.
    const char* text;   // FormatForWidth
};

// Traced for minus a third with floor in 4:4: the digits past the fourth place are dropped, the
// magnitude goes up to 0.5556, and the text is 10000.0000 - 0.5556 = FFFF.AAAA.
const FitRow kFitRows[] = {
    {"1FF unsigned", "1FF", 0, 0, 0, "FF", "FF."},
    {"1FF signed", "1FF", 0, 1, 0, "-1", "FF."},
    {"7F", "7F", 0, 1, 0, "7F", "7F."},
    {"80 turns negative", "80", 0, 1, 0, "-80", "80."},
    {"-1", "-1", 0, 1, 0, "-1", "FF."},
    {"-80", "-80", 0, 1, 0, "-80", "80."},
    {"-81 wraps", "-81", 0, 1, 0, "7F", "7F."},
    {"-1FF unsigned", "-1FF", 0, 0, 0, "-FF", "-FF."},
    {"-1FF signed", "-1FF", 0, 1, 0, "1", "1."},
    {"100 wraps to zero", "100", 0, 1, 0, "0", "0."},
    {"-2.8 toward zero", "-2.8", 0, 1, 0, "-2", "FE."},
    {"-2.8 toward negative infinity", "-2.8", 0, 1, 1, "-3", "FD."},
    {"2.8 toward negative infinity", "2.8", 0, 1, 1, "2", "2."},
    {"-2.8 unsigned ignores the floor", "-2.8", 0, 0, 1, "-2", "-2."},
    {"-0.8 toward zero", "-0.8", 2, 1, 0, "0", "0."},
    {"-0.8 toward negative infinity", "-0.8", 2, 1, 1, "-1", "FFFFFFFF."},
    {"FFFFFFFF", "FFFFFFFF", 2, 1, 0, "-1", "FFFFFFFF."},
    {"7FFFFFFF", "7FFFFFFF", 2, 1, 0, "7FFFFFFF", "7FFFFFFF."},
    {"100000005", "100000005", 2, 1, 0, "5", "5."},
    {"1.8 in 4:4", "1.8", 5, 1, 0, "1.8", "1.8000"},
    {"-1.8 in 4:4", "-1.8", 5, 1, 0, "-1.8", "FFFE.8000"},
    {"-1.8 in unsigned 4:4", "-1.8", 5, 0, 0, "-1.8", "-1.8"},
    {"a third in 4:4", "0.5555555555555555555555555555555555555555", 5, 1, 0, "0.5555", "0.5555"},
    {"minus a third in 4:4", "-0.5555555555555555555555555555555555555555", 5, 1, 0, "-0.5555",
     "FFFF.AAAB"},
    {"minus a third toward negative infinity", "-0.5555555555555555555555555555555555555555", 5, 1,
     1, "-0.5556", "FFFF.AAAA"},
    {"12345 in 4:4", "12345", 5, 1, 0, "2345", "2345.0000"},
    {"8000 in 4:4", "8000", 5, 1, 0, "-8000", "8000.0000"},
    {"-0.00001 toward negative infinity", "-0.00001", 5, 1, 1, "-0.0001", "FFFF.FFFF"},
    {"-0.00001 toward zero", "-0.00001", 5, 1, 0, "0", "0."},
    {"-12345678 in 16 digits", "-12345678", 3, 1, 0, "-12345678", "FFFFFFFFEDCBA988."},
    {"-12345678 unsigned", "-12345678", 3, 0, 0, "-12345678", "-12345678."},
    {"2/3 floating", "0.AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", 6, 1, 1,
     "0.AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", "0.AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"},
    {"-1.0000 toward negative infinity stays -1", "-1", 0, 1, 1, "-1", "FF."},
    {"the 32-digit word", "-1", 4, 1, 0, "-1", "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF."},
    {"the 4:4 word, 16", "10", 5, 1, 0, "10", "10.0000"},
};

TEST(WordWidth, FitAndFormat) {
    for (const FitRow& row : kFitRows) {
        SCOPED_TRACE(row.id);
        DigitNumber number = ParseNumber(row.value, 16);
        FitWidth(number, WordRules(row.widthMode, row.signBit, row.floor));
        const DigitNumber expected = ParseNumber(row.fitted, 16);
        EXPECT_EQ(CompareNumbers(number, expected), 0)
            << DescribeNumber(number) << " vs " << DescribeNumber(expected);
        // A zero has no sign worth checking, so the flag is compared only when the expected value
        // has digits.
        if (expected.length > 0) {
            EXPECT_EQ(number.negative, expected.negative);
        }
        char text[kRowBufferSize];
        // The number is already fitted here, so the floor setting is not passed on.
        FormatForWidth(number, text, WordRules(row.widthMode, row.signBit));
        EXPECT_STREQ(text, row.text);
    }
}

// The entry as typed reaches FitToWord raw: fraction zeros, a leading zero after the point,
// a zero made of zero digits.
struct RawRow {
    const char* id;
    int32_t digits[6];
    // Counts the zeros typed at either end too; the elements of digits past it are not copied.
    int32_t length;
    // The power of 16 at which digits[0] stands: 0 is the units place and -1 the first place after
    // the point, so {0, 8} at -1 is 0.08.
    int32_t exponent;
    int32_t negative;
    int32_t widthMode;
    int32_t signBit;
    int32_t floor;
    const char* fitted;
};

// The first two rows differ only in the last dropped digit. Floor must move -1.0001 down to -2 but
// leave -1.0000 at -1, so what decides is a nonzero dropped digit, not the mere presence of
// dropped digits.
const RawRow kRawRows[] = {
    {"typed -1.0000, floor", {1, 0, 0, 0, 0}, 5, 0, 1, 0, 1, 1, "-1"},
    {"typed -1.0001, floor", {1, 0, 0, 0, 1}, 5, 0, 1, 0, 1, 1, "-2"},
    {"typed -0.0, floor", {0}, 1, -1, 1, 0, 1, 1, "0"},
    {"typed -0.0 in 4:4", {0}, 1, -1, 1, 5, 1, 0, "0"},
    {"typed -0.08 in 4:4", {0, 8}, 2, -1, 1, 5, 1, 0, "-0.08"},
    {"typed 1.80 in 4:4, negative", {1, 8, 0}, 3, 0, 1, 5, 1, 0, "-1.8"},
    {"typed 0.00008 toward zero", {0, 0, 0, 0, 8}, 5, -1, 0, 5, 1, 0, "0"},
};

TEST(WordWidth, RawEntries) {
    for (const RawRow& row : kRawRows) {
        SCOPED_TRACE(row.id);
        DigitNumber number{};
        ClearNumber(number, 16);
        // The fields are filled directly instead of through ParseNumber, so that the zeros reach
        // FitWidth exactly as the row lists them.
        for (int32_t i = 0; i < row.length; ++i) {
            number.digits[i] = row.digits[i];
        }
        number.length = row.length;
        number.exponent = row.exponent;
        number.negative = row.negative;
        FitWidth(number, WordRules(row.widthMode, row.signBit, row.floor));
        // The row fixes a value, not the form of the record. Normalising a copy lets the values be
        // compared while number keeps what FitWidth left, for the message and the sign check
        // below.
        DigitNumber normalised = number;
        NormalizeNumber(normalised);
        const DigitNumber expected = ParseNumber(row.fitted, 16);
        EXPECT_EQ(CompareNumbers(normalised, expected), 0) << DescribeNumber(number);
        if (expected.length > 0) {
            EXPECT_EQ(number.negative, expected.negative);
        }
    }
}

TEST(WordWidth, NothingForZeroOrFloating) {
    DigitNumber zero{};
    ClearNumber(zero, 16);
    // A sign and an exponent on a number without digits: FitWidth must return before it touches
    // either, even under signed rules with floor.
    zero.negative = 1;
    zero.exponent = 7;
    FitWidth(zero, WordRules(0, 1, 1));
    EXPECT_EQ(zero.length, 0);
    EXPECT_EQ(zero.negative, 1);
    EXPECT_EQ(zero.exponent, 7);

    // Twenty-five digits, more than several of the words could hold, so a cut or a wrap in mode 6
    // would show.
    DigitNumber big = ParseNumber("123456789ABCDEF0123456789", 16);
    const DigitNumber before = big;
    FitWidth(big, WordRules(6, 1, 1));
    EXPECT_EQ(CompareNumbers(big, before), 0);
}

TEST(WordWidth, DecimalIsAlwaysAutomatic) {
    char text[kRowBufferSize];
    FormatForWidth(ParseNumber("-5", 10), text, WordRules(0, 1));
    EXPECT_STREQ(text, "-5.");
    FormatForWidth(ParseNumber("-5", 16), text, WordRules(0, 0));
    EXPECT_STREQ(text, "-5.");
    FormatForWidth(ParseNumber("-5", 16), text, WordRules(6, 1));
    EXPECT_STREQ(text, "-5.");
    // Radix 2 does use the word: two hexadecimal digits are eight bits, so -1 is eight ones.
    FormatForWidth(ParseNumber("-1", 2), text, WordRules(0, 1));
    EXPECT_STREQ(text, "11111111.");
    // The 4:4 word has sixteen bits on each side of the point. Minus one half is FFFF.8 in
    // hexadecimal, hence sixteen ones, the point, a one and fifteen zeros.
    FormatForWidth(ParseNumber("-0.1", 2), text, WordRules(5, 1));
    EXPECT_STREQ(text, "1111111111111111.1000000000000000");
}

// The resting context by what it does to numbers: a quotient keeps 50 digits, the automatic
// notation is floating with 40 significant digits, and the fixed notation fills 40 fraction
// digits after no integer digit and writes a negative value with its sign.
TEST(PrecisionContexts, RestingContextByItsEffects) {
    const auto format = [](const DigitNumber& number, Notation notation) {
        char text[4 * MaxDigits];
        FormatNumber(number, text, sizeof text, notation, NoAppendedExponent, 0, kRestingPrecision);
        return std::string(text);
    };
    DigitNumber third;
    // Without a result code of 0 there is no quotient to print, so a failure ends the test here.
    ASSERT_EQ(DivNumbers(ParseNumber("1", 10), ParseNumber("3", 10), third, kRestingPrecision), 0);
    // All 50 digits are expected in the text although the notation has 40 significant digits, so
    // FormatNumber is not expected to round the quotient.
    EXPECT_EQ(format(third, Notation::Automatic), "0." + Repeat("3", 50)) << "a third";
    // Exponents up to 41 are written plain, from 42 up in scientific notation.
    EXPECT_EQ(format(ParseNumber("1" + Repeat("0", 41), 10), Notation::Automatic),
              "1" + Repeat("0", 41) + ".");
    EXPECT_EQ(format(ParseNumber("1" + Repeat("0", 42), 10), Notation::Automatic), "1.e+42");
    // The 5 and 39 zeros make the 40 fraction digits.
    EXPECT_EQ(format(ParseNumber("-0.5", 10), Notation::Fixed), "-0.5" + Repeat("0", 39));
}

// ---- Seeded random words against exact integer arithmetic (GMP) ----

// A count of hexadecimal places (0 or more) as the bits of a GMP shift.
mp_bitcnt_t HexBits(int places) { return 4 * static_cast<mp_bitcnt_t>(places); }

// The expected word value in units of 16^-F: v cut to a multiple of the unit (toward zero, or
// down with signBit and floor), then reduced modulo 16^(I+F).
mpz_class ExpectedUnits(const mpz_class& n, int k, bool negative, int I, int F, int signBit,
                        int floor) {
    // The value is n * 16^-k with its sign held apart, so t is a magnitude until the sign is
    // applied below. When F >= k nothing is cut and a shift gives the exact count of units.
    mpz_class t;
    if (F >= k) {
        t = n << HexBits(F - k);
    } else {
        const mpz_class divisor = mpz_class(1) << HexBits(k - F);
        t = n / divisor;
        // Going down from a negative value means a larger magnitude: -2.8 has n = 28, divisor 10
        // and t = 2 with 8 left over, so t becomes 3 and the result -3.
        if (negative && signBit == 1 && floor == 1 && n % divisor != 0) {
            t += 1;
        }
    }
    if (negative) {
        t = -t;
    }
    const mpz_class modulus = mpz_class(1) << HexBits(I + F);
    if (signBit == 1) {
        // The remainder in GMP takes the sign of t, so it is first moved into 0 to modulus - 1,
        // and then its upper half goes down by one modulus. For two digits, -81 becomes 7F and
        // stays, while 80 becomes -80.
        mpz_class r = t % modulus;
        if (r < 0) {
            r += modulus;
        }
        if (r >= modulus / 2) {
            r -= modulus;
        }
        return r;
    }
    // Without the sign bit only the magnitude wraps and the sign is put back afterwards: -1FF
    // gives -FF, not 1.
    mpz_class magnitude = abs(t) % modulus;
    return t < 0 ? mpz_class(-magnitude) : magnitude;
}

// The number as an integer count of units 16^-F; fails when it is not a whole count.
mpz_class UnitsOf(const DigitNumber& number, int F) {
    mpz_class value = 0;
    for (int32_t i = 0; i < number.length; ++i) {
        // Digit i stands at 16^(exponent - i), and adding F counts it in units of the last place.
        // In 4:4, 1.8 is 1 * 16^4 + 8 * 16^3 = 18000. A negative power means that a digit below
        // the word survived the fit.
        const int32_t power = number.exponent - i + F;
        EXPECT_GE(power, 0) << DescribeNumber(number);
        value += mpz_class(number.digits[i]) << HexBits(power);
    }
    return number.negative ? mpz_class(-value) : value;
}

// The text of a word: the complement for a negative value, no leading zeros, F fraction
// digits, zero as "0.". Without the sign bit only integer words are written this way (the
// automatic notation may turn a fraction scientific).
std::string ExpectedWordText(const mpz_class& units, int I, int F, int signBit) {
    if (units == 0) {
        return "0.";
    }
    mpz_class value = units;
    std::string sign;
    if (value < 0) {
        if (signBit == 1) {
            // Adding the modulus gives the complement: in 4:4, -0.5555 is 100000000 - 5555 =
            // FFFFAAAB, written FFFF.AAAB.
            value += mpz_class(1) << HexBits(I + F);
        } else {
            sign = "-";
            value = -value;
        }
    }
    std::string digits = value.get_str(16);
    for (char& c : digits) {
        // GMP writes lower-case digits for base 16, while FormatForWidth writes capitals.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    const size_t fracDigits = static_cast<size_t>(F);
    // Pads to F + 1 digits so that one zero stands before the point: 8 units in 4:4 become 00008
    // and then 0.0008. With F = 0 this never applies.
    if (digits.size() <= fracDigits) {
        digits = std::string(fracDigits + 1 - digits.size(), '0') + digits;
    }
    return sign + digits.substr(0, digits.size() - fracDigits) + "." +
           digits.substr(digits.size() - fracDigits);
}

TEST(WordWidth, RandomAgainstExactArithmetic) {
    // The seed is fixed and the draws use the generator's output directly, so a failing iteration
    // comes back on each run. Adding or moving a draw changes the cases after it.
    std::mt19937 random(20260412);
    const int kWidthModes[] = {0, 1, 2, 3, 4, 5};
    for (int iteration = 0; iteration < 4000; ++iteration) {
        const int widthMode = kWidthModes[random() % 6];
        const WordFormat format(widthMode);
        ASSERT_TRUE(format.HasWord());
        const int I = format.IntDigits();
        const int F = format.FracDigits();
        const int signBit = static_cast<int>(random() % 2);
        const int floor = static_cast<int>(random() % 2);
        const bool negative = random() % 2 == 1;
        // Up to 40 digits, so that even the 32-digit word has to wrap.
        const size_t hexDigits = 1 + random() % 40;
        const int k = static_cast<int>(random() % 12); // fraction digits of the value
        std::string hex;
        for (size_t i = 0; i < hexDigits; ++i) {
            hex += "0123456789ABCDEF"[random() % 16];
        }
        // Runs of F and of 0 make the carries and the boundaries of the word likely.
        if (random() % 4 == 0) {
            // An example of what this reaches: -FF.7 in two digits with floor goes to -100, which
            // wraps to zero.
            hex = std::string(hexDigits, random() % 2 ? 'F' : '0') + hex.substr(0, 1);
        }
        // Taken from the digits before the point is inserted, so n and k describe exactly the
        // value that ParseNumber reads from text.
        const mpz_class n(hex, 16);
        std::string text = hex;
        if (k > 0) {
            const size_t places = static_cast<size_t>(k);
            // The extra zeros leave a digit before the point even when hex is shorter than k: 7
            // with k = 3 becomes 00007 and then 00.007.
            text = std::string(places + 1, '0') + hex;
            text.insert(text.size() - places, ".");
        }
        if (negative) {
            text = "-" + text;
        }
        SCOPED_TRACE(text + " mode " + std::to_string(widthMode) + " sign " +
                     std::to_string(signBit) + " floor " + std::to_string(floor));
        DigitNumber number = ParseNumber(text, 16);
        FitWidth(number, WordRules(widthMode, signBit, floor));
        const mpz_class expected = ExpectedUnits(n, k, negative, I, F, signBit, floor);
        ASSERT_EQ(UnitsOf(number, F), expected);
        // Wrapping can uncover zeros at the front, as when 100000005 becomes 5, and cutting can
        // leave them at the end. The fitted record must hold neither.
        if (number.length > 0) {
            ASSERT_NE(number.digits[0], 0);
            ASSERT_NE(number.digits[number.length - 1], 0);
        }
        char buffer[kRowBufferSize];
        FormatForWidth(number, buffer, WordRules(widthMode, signBit));
        // An unsigned 4:4 value is left out because its text is not padded to the word: -1.8 stays
        // -1.8.
        if (signBit == 1 || F == 0) {
            ASSERT_EQ(std::string(buffer), ExpectedWordText(expected, I, F, signBit));
        }
    }
}

// ---- GroupBits ----

struct GroupRow {
    const char* id;
    const char* source;
    // Groups are counted outward from the point. The integer part is filled with zeros on the left
    // to whole groups of eight, while the last fraction group stays short: seventeen fraction bits
    // give 8, 8 and 1.
    const char* grouped;
};

const GroupRow kGroupRows[] = {
    {"three bits", "101.", "00000101."},
    {"zero", "0.", "00000000."},
    {"nine bits", "100000000.", "00000001 00000000."},
    {"with a fraction", "10101010101.01", "00000101 01010101.01"},
    {"seventeen fraction bits", "1.10101010101010101", "00000001.10101010 10101010 1"},
    {"the 4:4 word", "1111111111111111.1000000000000000", "11111111 11111111.10000000 00000000"},
    {"eight bits exactly", "11111111.", "11111111."},
    {"thirty-two bits", "11111111111111111111111111111110.",
     "11111111 11111111 11111111 11111110."},
    {"no point", "101", "00000101"},
    {"eight fraction bits, no trailing space", "0.10000000", "00000000.10000000"},
};

TEST(BitView, GroupBits) {
    for (const GroupRow& row : kGroupRows) {
        SCOPED_TRACE(row.id);
        char grouped[kRowBufferSize];
        GroupBits(row.source, grouped, sizeof grouped);
        EXPECT_STREQ(grouped, row.grouped);
    }
}

TEST(BitView, GroupBitsStaysInItsBuffer) {
    const std::string source(60, '1');
    char grouped[kRowBufferSize + 1];
    // A guard just past the size given to GroupBits; it changes if the terminator or a digit lands
    // one place too far.
    grouped[kRowBufferSize] = 'x';
    GroupBits(source.c_str(), grouped, kRowBufferSize);
    EXPECT_EQ(grouped[kRowBufferSize], 'x');
    // Sixty bits fill up to 64 and take seven spaces, 71 characters in all. The text must use the
    // whole capacity and leave the last place for the terminator.
    EXPECT_EQ(std::string(grouped).size(), static_cast<size_t>(kRowBufferSize - 1));
}

} // namespace
