// The bits panel's lines of a word: the worked rows of every word, and the decimal and octal
// readings against exact arithmetic (GMP).
#include "WordReadings.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// A pattern written in hexadecimal.
WordBits PatternFromHex(const std::string& hex) {
    // Each digit moves the earlier ones up four bits and fills the gap below: "A5" gives A, then
    // A0 | 5 = A5. The longest word's 32 digits exactly fill the 128 bits, so a longer text would
    // push its first digits out at the top. std::stoi throws on a character that is no hexadecimal
    // digit.
    WordBits pattern = 0;
    for (const char c : hex) {
        pattern = pattern << 4 | static_cast<WordBits>(std::stoi(std::string(1, c), nullptr, 16));
    }
    return pattern;
}

// The bits of a pattern written in hexadecimal, four to a digit, a space between digits.
std::string NibblesOf(const std::string& hex) {
    // The digit's bits are picked from the top down by shifts of 3, 2, 1 and 0, so A, which is 10,
    // becomes 1010. No point is ever written, only spaces, which is why rows of the 4:4 word must
    // spell out their bits.
    std::string text;
    for (const char c : hex) {
        const int digit = std::stoi(std::string(1, c), nullptr, 16);
        text += (text.empty() ? "" : " ") + std::string{static_cast<char>('0' + (digit >> 3 & 1)),
                                                        static_cast<char>('0' + (digit >> 2 & 1)),
                                                        static_cast<char>('0' + (digit >> 1 & 1)),
                                                        static_cast<char>('0' + (digit & 1))};
    }
    return text;
}

mpz_class ToMpz(WordBits pattern) {
    // mpz_class cannot be built from a 128-bit integer, so the value goes over in two halves. The
    // second cast drops the upper half, which relies on an unsigned long of 64 bits.
    mpz_class high(static_cast<unsigned long>(pattern >> 64));
    return (high << 64) + mpz_class(static_cast<unsigned long>(pattern));
}

// One pattern and the text expected on each line of the panel for it.
struct PanelRow {
    const char* id;
    int32_t widthMode;
    // Changes only the name of the word: A5 reads -91 and 165 with the sign bit on or off.
    bool signBit;
    const char* hex; // the word's pattern, all its digits
    const char* word;
    const char* bits; // nullptr: the hexadecimal digits' nibbles (not in the 4:4 word)
    // The pattern in two's complement: A5 is 165 - 256 = -91. In the 4:4 word the result is also
    // divided by 2^16: FFFE8000 is -98304 units, thus -1.5.
    const char* signedValue;
    const char* unsignedValue;
    // Taken from the whole pattern as one integer, even in the 4:4 word: 00020000 there reads 2 in
    // decimal but 400000 in octal.
    const char* octal;
    // Only the 16, 32 and 64-bit rows expect one.
    const char* floatValue; // nullptr: none
};

// The words of the worked rows, as the hexadecimal row reads them.
const PanelRow kPanelRows[] = {
    {"8-bit A5", 0, false, "A5", "8-bit unsigned", "1010 0101", "-91", "165", "245", nullptr},
    {"8-bit signed A5", 0, true, "A5", "8-bit signed", "1010 0101", "-91", "165", "245", nullptr},
    {"8-bit 24", 0, false, "24", "8-bit unsigned", "0010 0100", "36", "36", "44", nullptr},
    {"8-bit signed 7F", 0, true, "7F", "8-bit signed", "0111 1111", "127", "127", "177", nullptr},
    {"8-bit 2C", 0, false, "2C", "8-bit unsigned", "0010 1100", "44", "44", "54", nullptr},
    {"8-bit zero", 0, false, "00", "8-bit unsigned", "0000 0000", "0", "0", "0", nullptr},
    {"16-bit 1.0", 1, false, "3C00", "16-bit unsigned", "0011 1100 0000 0000", "15360", "15360",
     "36000", "1.0"},
    {"16-bit signed FFFF", 1, true, "FFFF", "16-bit signed", nullptr, "-1", "65535", "177777",
     "nan"},
    {"32-bit 2.1", 2, false, "40066666", "32-bit unsigned",
     "0100 0000 0000 0110 0110 0110 0110 0110", "1074161254", "1074161254", "10001463146", "2.1"},
    {"32-bit -1.0", 2, false, "BF800000", "32-bit unsigned",
     "1011 1111 1000 0000 0000 0000 0000 0000", "-1082130432", "3212836864", "27740000000", "-1.0"},
    {"32-bit inf", 2, false, "7F800000", "32-bit unsigned", nullptr, "2139095040", "2139095040",
     "17740000000", "inf"},
    {"32-bit -0.0", 2, false, "80000000", "32-bit unsigned", nullptr, "-2147483648", "2147483648",
     "20000000000", "-0.0"},
    {"32-bit nan", 2, false, "7FC00000", "32-bit unsigned", nullptr, "2143289344", "2143289344",
     "17760000000", "nan"},
    {"32-bit least", 2, false, "00000001", "32-bit unsigned", nullptr, "1", "1", "1", "1e-45"},
    {"32-bit signed", 2, true, "00000001", "32-bit signed", nullptr, "1", "1", "1", "1e-45"},
    {"64-bit 0.1", 3, false, "3FB999999999999A", "64-bit unsigned", nullptr, "4591870180066957722",
     "4591870180066957722", "376714631463146314632", "0.1"},
    {"64-bit 2^52", 3, false, "4330000000000000", "64-bit unsigned", nullptr, "4841369599423283200",
     "4841369599423283200", "414600000000000000000", "4503599627370496.0"},
    {"64-bit top", 3, true, "8000000000000000", "64-bit signed", nullptr, "-9223372036854775808",
     "9223372036854775808", "1000000000000000000000", "-0.0"},
    {"128-bit -1", 4, true, "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", "128-bit signed", nullptr, "-1",
     "340282366920938463463374607431768211455", "3777777777777777777777777777777777777777777",
     nullptr},
    {"128-bit top and 1", 4, false, "80000000000000000000000000000001", "128-bit unsigned", nullptr,
     "-170141183460469231731687303715884105727", "170141183460469231731687303715884105729",
     "2000000000000000000000000000000000000000001", nullptr},
    {"4:4 -1.5", 5, true, "FFFE8000", "4:4 signed", "1111 1111 1111 1110.1000 0000 0000 0000",
     "-1.5", "65534.5", "37777500000", nullptr},
    {"4:4 least fraction", 5, false, "00010001", "4:4 unsigned",
     "0000 0000 0000 0001.0000 0000 0000 0001", "1.0000152587890625", "1.0000152587890625",
     "200001", nullptr},
    {"4:4 least negative", 5, true, "FFFFFFFF", "4:4 signed",
     "1111 1111 1111 1111.1111 1111 1111 1111", "-0.0000152587890625", "65535.9999847412109375",
     "37777777777", nullptr},
    {"4:4 whole", 5, false, "00020000", "4:4 unsigned", "0000 0000 0000 0010.0000 0000 0000 0000",
     "2", "2", "400000", nullptr},
};

TEST(WordReadings, WorkedRows) {
    for (const PanelRow& row : kPanelRows) {
        SCOPED_TRACE(row.id);
        const WordFormat format(row.widthMode);
        // A row that leaves out its leading zeros would describe a narrower word, and NibblesOf
        // would write too few groups for it. The assertion ends the test at such a row.
        ASSERT_EQ(static_cast<int32_t>(std::string(row.hex).size()) * 4, WordBitCount(format));
        const WordReadings readings = ReadWord(format, row.signBit, PatternFromHex(row.hex));
        EXPECT_EQ(readings.word, row.word);
        EXPECT_EQ(readings.bits, row.bits != nullptr ? row.bits : NibblesOf(row.hex));
        EXPECT_EQ(readings.signedValue, row.signedValue);
        EXPECT_EQ(readings.unsignedValue, row.unsignedValue);
        EXPECT_EQ(readings.octal, row.octal);
        // The null pointer has to become an empty optional first, since a std::string must not be
        // built from it.
        EXPECT_EQ(readings.floatValue, row.floatValue != nullptr
                                           ? std::optional<std::string>(row.floatValue)
                                           : std::nullopt);
    }
}

// The floating format has no word, and while "Error" shows there is none to read: the name
// alone.
TEST(WordReadings, NameAloneWithoutAWord) {
    // Whole structures are compared, so a stray text in any field besides the name fails the test.
    const WordReadings floating = ReadWord(WordFormat(6), false, std::nullopt);
    EXPECT_EQ(floating, (WordReadings{"floating", {}, {}, {}, {}, {}}));
    // A pattern handed in with the floating format changes nothing, nor does the sign bit.
    EXPECT_EQ(ReadWord(WordFormat(6), true, WordBits{5}), floating);
    // No pattern differs from a pattern of zero, which gives "0" readings in the worked rows; the
    // name still follows the width and the sign bit.
    EXPECT_EQ(ReadWord(WordFormat(0), false, std::nullopt),
              (WordReadings{"8-bit unsigned", {}, {}, {}, {}, {}}));
    EXPECT_EQ(ReadWord(WordFormat(5), true, std::nullopt),
              (WordReadings{"4:4 signed", {}, {}, {}, {}, {}}));
}

// The sign bit picks the second name in every word, while the floating format keeps one name for
// both.
TEST(WordReadings, FormatNames) {
    const struct {
        int32_t widthMode;
        const char* unsignedName;
        const char* signedName;
    } kNames[] = {
        {0, "8-bit unsigned", "8-bit signed"},
        {1, "16-bit unsigned", "16-bit signed"},
        {2, "32-bit unsigned", "32-bit signed"},
        {3, "64-bit unsigned", "64-bit signed"},
        {4, "128-bit unsigned", "128-bit signed"},
        {5, "4:4 unsigned", "4:4 signed"},
        {6, "floating", "floating"},
    };
    for (const auto& row : kNames) {
        SCOPED_TRACE(row.widthMode);
        EXPECT_EQ(WordFormatName(WordFormat(row.widthMode), false), row.unsignedName);
        EXPECT_EQ(WordFormatName(WordFormat(row.widthMode), true), row.signedName);
    }
}

// Seeded patterns of every word, of every length of leading zeros: the decimal readings are
// the exact values (the 4:4 word's the pattern / 2^16 to 16 places, trailing zeros dropped),
// the octal one GMP's, the bits the pattern's.
TEST(WordReadings, ReadingsAreExact) {
    // The fixed seed repeats the same patterns on every run.
    std::mt19937_64 random(2929);
    for (int iteration = 0; iteration < 3000; ++iteration) {
        const WordFormat format(static_cast<int32_t>(random() % WordFormat::kFloatingMode));
        const auto bits = static_cast<mp_bitcnt_t>(WordBitCount(format));
        WordBits pattern = (static_cast<WordBits>(random()) << 64) | random();
        // Keeps the top bits of the 128 random ones, so the pattern fits the word: 8 bits shift by
        // 120 and leave 0 to FF, 128 bits shift by 0.
        pattern >>= 128 - bits;
        // Uniform patterns seldom have many leading zeros, so half of them are shifted down again,
        // by at most bits - 1.
        if (random() % 2 == 0) {
            pattern >>= random() % static_cast<unsigned>(bits);
        }
        const mpz_class unsignedValue = ToMpz(pattern);
        // Two's complement by hand: from 2^(bits - 1) upward the value is the pattern less 2^bits.
        // In 8 bits, 80 is 128 - 256 = -128.
        const mpz_class signedValue = unsignedValue >= (mpz_class(1) << (bits - 1))
                                          ? unsignedValue - (mpz_class(1) << bits)
                                          : unsignedValue;
        SCOPED_TRACE(unsignedValue.get_str(16) + " in width mode " +
                     std::to_string(format.WidthMode()));
        const auto decimal = [&](const mpz_class& value) {
            if (format.FracDigits() == 0) {
                return value.get_str(10);
            }
            // n / 2^16 equals n * 5^16 / 10^16, so 16 decimal places hold any fraction of the 4:4
            // word exactly.
            mpz_class power;
            mpz_ui_pow_ui(power.get_mpz_t(), 5, 16);
            const mpz_class scaled = abs(value) * power; // the value times 10^16
            // The 17 zeros guarantee a digit before the point even for a value of zero. For 98304
            // units the scaled number is 15 followed by 15 zeros, and the point set 16 places from
            // the end makes it 1.5 with trailing zeros.
            std::string digits = std::string(17, '0') + scaled.get_str(10);
            digits.insert(digits.size() - 16, ".");
            // Leading zeros go, but the minimum keeps the one just before the point, so one unit
            // reads 0.0000152587890625 and not .0000152587890625.
            digits.erase(0, std::min(digits.find_first_not_of('0'), digits.find('.') - 1));
            // The point stops this cut, so zeros of the integer part survive: 10.000 becomes
            // "10.", and the step below then drops the point.
            digits.erase(digits.find_last_not_of('0') + 1);
            if (digits.back() == '.') {
                digits.pop_back();
            }
            return (value < 0 ? "-" : "") + digits;
        };
        EXPECT_EQ(SignedReadingText(pattern, format), decimal(signedValue));
        EXPECT_EQ(UnsignedReadingText(pattern, format), decimal(unsignedValue));
        EXPECT_EQ(OctalReadingText(pattern, format), unsignedValue.get_str(8));
        std::string binary = unsignedValue.get_str(2);
        // GMP writes no leading zeros, while the panel shows every bit of the word. The pattern is
        // below 2^bits, so the subtraction cannot wrap.
        binary.insert(0, static_cast<size_t>(bits) - binary.size(), '0');
        const std::string text = WordBitsText(pattern, format);
        std::string withoutGaps;
        for (size_t i = 0; i < text.size(); ++i) {
            // Every fifth character is the gap after a nibble.
            if (i % 5 == 4) {
                // In the 4:4 word the point replaces the gap after the fourth nibble, the end of
                // the 16 integer bits: 4 * 5 - 1 = 19.
                EXPECT_EQ(text[i], format.FracDigits() > 0 && i == 19 ? '.' : ' ') << i;
            } else {
                withoutGaps += text[i];
            }
        }
        EXPECT_EQ(withoutGaps, binary);
    }
}

} // namespace
