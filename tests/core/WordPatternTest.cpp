// The rotates, the counts of bits, the byte swap and the bit reverse of a word's pattern: the
// worked rows through the word as the keys reach it, and every width against a plain model
// that moves one bit at a time.
#include "CoreTestSupport.h"
#include "WordBits.h"
#include "WordWidth.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

constexpr int32_t kWidthModes[] = {0, 1, 2, 3, 4, 5};

int BitsOfMode(int32_t widthMode) {
    const WordFormat format(widthMode);
    return 4 * (format.IntDigits() + format.FracDigits());
}

mpz_class ToMpz(WordBits bits) {
    mpz_class high(static_cast<unsigned long>(static_cast<uint64_t>(bits >> 64)));
    mpz_class low(static_cast<unsigned long>(static_cast<uint64_t>(bits)));
    return (high << 64) | low;
}

WordBits FromMpz(const mpz_class& value) {
    const mpz_class high = value >> 64;
    const mpz_class low = value - (high << 64);
    return (static_cast<WordBits>(mpz_get_ui(high.get_mpz_t())) << 64) |
           static_cast<WordBits>(mpz_get_ui(low.get_mpz_t()));
}

// The units of a hexadecimal value as the word holds it: fitted, then read.
WordUnits UnitsOfHex(const std::string& text, int32_t widthMode, int32_t signBit) {
    DigitNumber number = ParseNumber(text, 16);
    FitWidth(number, WordRules(widthMode, signBit));
    return ReadWordUnits(number, WordFormat(widthMode));
}

// The two rows of a result pattern, read back through the word as a command reads it:
// written, fitted, then written as a row; the decimal row from the fitted word's exact value.
std::pair<std::string, std::string> RowsOf(const WordUnits& result, int32_t widthMode,
                                           int32_t signBit) {
    const WordFormat format(widthMode);
    DigitNumber hex{};
    WriteWordUnits(result, format, hex);
    FitWidth(hex, WordRules(widthMode, signBit));
    DigitNumber decimal{};
    WriteDecimalWordUnits(ReadWordUnits(hex, format), format, decimal);
    char decimalText[kRowBufferSize];
    char hexText[kRowBufferSize];
    FormatForWidth(decimal, decimalText, WordRules(widthMode, signBit));
    FormatForWidth(hex, hexText, WordRules(widthMode, signBit));
    return {decimalText, hexText};
}

enum class Pattern { RotateLeft, RotateRight, ByteSwap, BitReverse };

WordUnits Apply(Pattern step, const WordUnits& left, const WordUnits& right, WordFormat format,
                int32_t signBit) {
    switch (step) {
    case Pattern::RotateLeft:
        return CombineWords(Operator::RotateLeft, left, right,
                            WordContext{format, signBit != 0, false});
    case Pattern::RotateRight:
        return CombineWords(Operator::RotateRight, left, right,
                            WordContext{format, signBit != 0, false});
    case Pattern::ByteSwap: return SwapWordBytes(left, format);
    case Pattern::BitReverse: return ReverseWordBits(left, format);
    }
    return {};
}

// A result pattern of the keys: left, the step (with right, applied `times` times, as equals
// repeats it), and both rows. Hexadecimal operands; "-1" is the typed 1r.
struct PatternRow {
    const char* id;
    int32_t widthMode;
    int32_t signBit;
    const char* left;
    Pattern step;
    const char* right;
    int times;
    const char* decimalRow;
    const char* hexRow;
};

const PatternRow kPatternRows[] = {
    {"81:1=", 0, 0, "81", Pattern::RotateLeft, "1", 1, "3.", "3."},
    {"81;1=", 0, 0, "81", Pattern::RotateRight, "1", 1, "192.", "C0."},
    {"81:1= signed", 0, 1, "81", Pattern::RotateLeft, "1", 1, "3.", "3."},
    {"81:9=", 0, 0, "81", Pattern::RotateLeft, "9", 1, "3.", "3."},
    {"81:1r=", 0, 0, "81", Pattern::RotateLeft, "-1", 1, "192.", "C0."},
    {"1:1===", 0, 0, "1", Pattern::RotateLeft, "1", 3, "8.", "8."},
    {"8001;4= in 16 bits", 1, 0, "8001", Pattern::RotateRight, "4", 1, "6144.", "1800."},
    {"1.8:4= in the 4:4 word", 5, 0, "1.8", Pattern::RotateLeft, "4", 1, "24.", "18."},
    {"1234@ in 16 bits", 1, 0, "1234", Pattern::ByteSwap, "0", 1, "13330.", "3412."},
    {"12@ in 8 bits", 0, 0, "12", Pattern::ByteSwap, "0", 1, "18.", "12."},
    {"12345678@ in 32 bits", 2, 0, "12345678", Pattern::ByteSwap, "0", 1, "2018915346.",
     "78563412."},
    {"1.8@ in the 4:4 word", 5, 0, "1.8", Pattern::ByteSwap, "0", 1, "128.00390625", "80.01"},
    {"28$ in 8 bits", 0, 0, "28", Pattern::BitReverse, "0", 1, "20.", "14."},
    {"1$ in 16 bits", 1, 0, "1", Pattern::BitReverse, "0", 1, "32768.", "8000."},
    {"1$ in signed 32 bits", 2, 1, "1", Pattern::BitReverse, "0", 1, "-2147483648.", "80000000."},
    // Beyond the rows: a turn into the sign bit, and a turn of a negative value in the
    // unsigned word (its pattern is the complement).
    {"40:1= signed 8 bits", 0, 1, "40", Pattern::RotateLeft, "1", 1, "-128.", "80."},
    {"-1;3= unsigned 8 bits", 0, 0, "-1", Pattern::RotateRight, "3", 1, "255.", "FF."},
    {"-2;1= unsigned 16 bits", 1, 0, "-2", Pattern::RotateRight, "1", 1, "32767.", "7FFF."},
    {"-1.8$ in the signed 4:4 word", 5, 1, "-1.8", Pattern::BitReverse, "0", 1,
     "1.4999847412109375", "1.7FFF"},
};

TEST(WordPattern, WorkedRows) {
    for (const PatternRow& row : kPatternRows) {
        SCOPED_TRACE(row.id);
        const WordFormat format(row.widthMode);
        WordUnits value = UnitsOfHex(row.left, row.widthMode, row.signBit);
        const WordUnits right = UnitsOfHex(row.right, row.widthMode, row.signBit);
        for (int i = 0; i < row.times; ++i) {
            // Each result goes back through the word before the next turn, as the
            // accumulator does.
            DigitNumber hex{};
            WriteWordUnits(Apply(row.step, value, right, format, row.signBit), format, hex);
            FitWidth(hex, WordRules(row.widthMode, row.signBit));
            value = ReadWordUnits(hex, format);
        }
        const auto [decimalRow, hexRow] = RowsOf(value, row.widthMode, row.signBit);
        EXPECT_EQ(decimalRow, row.decimalRow);
        EXPECT_EQ(hexRow, row.hexRow);
    }
}

enum class Count { OneBits, LeadingZeros, TrailingZeros };

int32_t CountOf(Count count, const WordUnits& units, WordFormat format) {
    switch (count) {
    case Count::OneBits: return CountOneBits(units, format);
    case Count::LeadingZeros: return CountLeadingZeros(units, format);
    case Count::TrailingZeros: return CountTrailingZeros(units, format);
    }
    return -1;
}

struct CountRow {
    const char* id;
    int32_t widthMode;
    int32_t signBit;
    const char* value; // hexadecimal
    Count count;
    int32_t expected;
};

const CountRow kCountRows[] = {
    {"B5#", 0, 0, "B5", Count::OneBits, 5},
    {"FF#", 0, 0, "FF", Count::OneBits, 8},
    {"1r# in signed 128 bits", 4, 1, "-1", Count::OneBits, 128},
    {"28l", 0, 0, "28", Count::LeadingZeros, 2},
    {"28t", 0, 0, "28", Count::TrailingZeros, 3},
    {"0l", 0, 0, "0", Count::LeadingZeros, 8},
    {"0t", 0, 0, "0", Count::TrailingZeros, 8},
    {"1l in 128 bits", 4, 0, "1", Count::LeadingZeros, 127},
    // Beyond the rows: the 4:4 word counts its fraction bits, a zero word its every bit, and
    // a negative value in the unsigned word its complement.
    {"1.8# in the 4:4 word", 5, 0, "1.8", Count::OneBits, 2},
    {"1.8l in the 4:4 word", 5, 0, "1.8", Count::LeadingZeros, 15},
    {"1.8t in the 4:4 word", 5, 0, "1.8", Count::TrailingZeros, 15},
    {"0.0001t in the 4:4 word", 5, 0, "0.0001", Count::TrailingZeros, 0},
    {"0l in the 4:4 word", 5, 1, "0", Count::LeadingZeros, 32},
    {"0t in 64 bits", 3, 0, "0", Count::TrailingZeros, 64},
    {"-2t unsigned 16 bits", 1, 0, "-2", Count::TrailingZeros, 1},
    {"-2l unsigned 16 bits", 1, 0, "-2", Count::LeadingZeros, 0},
    {"-2# unsigned 16 bits", 1, 0, "-2", Count::OneBits, 15},
    {"top bit t in 128 bits", 4, 0, "80000000000000000000000000000000", Count::TrailingZeros, 127},
};

TEST(WordPattern, CountRows) {
    for (const CountRow& row : kCountRows) {
        SCOPED_TRACE(row.id);
        const WordUnits units = UnitsOfHex(row.value, row.widthMode, row.signBit);
        EXPECT_EQ(CountOf(row.count, units, WordFormat(row.widthMode)), row.expected);
    }
}

// ---- Every width against a model that moves one bit at a time ----

// The word's pattern of a signed count of units: the value modulo 2^bits.
mpz_class ModelPattern(const WordUnits& units, int bits) {
    mpz_class value = ToMpz(units.magnitude);
    if (units.negative) {
        value = -value;
    }
    mpz_class pattern;
    mpz_fdiv_r_2exp(pattern.get_mpz_t(), value.get_mpz_t(), static_cast<mp_bitcnt_t>(bits));
    return pattern;
}

bool BitOf(const mpz_class& pattern, int i) {
    return mpz_tstbit(pattern.get_mpz_t(), static_cast<mp_bitcnt_t>(i)) == 1;
}

// Bit i of the result is bit from(i) of the pattern.
template <typename From> mpz_class MovedBits(const mpz_class& pattern, int bits, From from) {
    mpz_class result = 0;
    for (int i = 0; i < bits; ++i) {
        if (BitOf(pattern, from(i))) {
            mpz_setbit(result.get_mpz_t(), static_cast<mp_bitcnt_t>(i));
        }
    }
    return result;
}

// A value of the word of the given bits: any pattern, often one with few bits set or with
// runs at either end, as the magnitude of a value of either sign.
WordUnits RandomUnits(std::mt19937_64& random, int bits) {
    WordBits magnitude = (static_cast<WordBits>(random()) << 64) | random();
    switch (random() % 4) {
    case 0: magnitude &= magnitude >> (random() % 7); break;             // fewer ones
    case 1: magnitude >>= random() % static_cast<unsigned>(bits); break; // leading zeros
    case 2: magnitude <<= random() % static_cast<unsigned>(bits); break; // trailing zeros
    default: break;
    }
    if (bits < 128) {
        magnitude &= (WordBits{1} << bits) - 1;
    }
    return {magnitude, magnitude != 0 && random() % 2 == 0};
}

TEST(WordPattern, UnaryStepsAgainstTheModel) {
    std::mt19937_64 random(2828);
    for (const int32_t widthMode : kWidthModes) {
        const WordFormat format(widthMode);
        const int bits = BitsOfMode(widthMode);
        std::vector<WordUnits> values = {{0, false}, {1, false}, {1, true}};
        for (int i = 0; i < 400; ++i) {
            values.push_back(RandomUnits(random, bits));
        }
        for (const WordUnits& units : values) {
            const mpz_class pattern = ModelPattern(units, bits);
            SCOPED_TRACE("pattern " + pattern.get_str(16) + " in width mode " +
                         std::to_string(widthMode));
            int ones = 0;
            int leading = 0;
            int trailing = 0;
            while (leading < bits && !BitOf(pattern, bits - 1 - leading)) {
                ++leading;
            }
            while (trailing < bits && !BitOf(pattern, trailing)) {
                ++trailing;
            }
            for (int i = 0; i < bits; ++i) {
                ones += BitOf(pattern, i) ? 1 : 0;
            }
            EXPECT_EQ(CountOneBits(units, format), ones);
            EXPECT_EQ(CountLeadingZeros(units, format), leading);
            EXPECT_EQ(CountTrailingZeros(units, format), trailing);

            const mpz_class swapped = MovedBits(pattern, bits, [bits](int i) {
                return (bits / 8 - 1 - i / 8) * 8 + i % 8; // byte i / 8 from the other end
            });
            const mpz_class reversed =
                MovedBits(pattern, bits, [bits](int i) { return bits - 1 - i; });
            EXPECT_EQ(SwapWordBytes(units, format), (WordUnits{FromMpz(swapped), false}));
            EXPECT_EQ(ReverseWordBits(units, format), (WordUnits{FromMpz(reversed), false}));
        }
    }
}

// The units of a count n (whole, possibly negative) in the word, with any fraction bits of
// the 4:4 word below it, which the count ignores; the count must fit the word.
WordUnits CountUnits(int64_t n, WordBits fraction, WordFormat format) {
    const int fractionBits = 4 * format.FracDigits();
    const auto magnitude = static_cast<WordBits>(n < 0 ? -n : n);
    return {(magnitude << fractionBits) | (fraction & ((WordBits{1} << fractionBits) - 1)), n < 0};
}

TEST(WordPattern, RotatesAgainstTheModel) {
    std::mt19937_64 random(3334);
    for (const int32_t widthMode : kWidthModes) {
        const WordFormat format(widthMode);
        const int bits = BitsOfMode(widthMode);
        // Counts of zero, within the word, at and beyond its bits, negative ones, up to the
        // largest integer part that the word holds (FF in 8 bits).
        const int intBits = 4 * format.IntDigits();
        const int64_t largest = intBits < 20 ? (int64_t{1} << intBits) - 1 : 1'000'000;
        const int64_t b = bits;
        std::vector<int64_t> counts = {0,       1,  b - 1,  b,  b + 1,  2 * b,   2 * b + 3,
                                       largest, -1, -b + 1, -b, -b - 5, -largest};
        for (int i = 0; i < 20; ++i) {
            counts.push_back(static_cast<int64_t>(random() % static_cast<uint64_t>(largest + 1)) *
                             (random() % 2 == 0 ? 1 : -1));
        }
        for (int i = 0; i < 60; ++i) {
            const WordUnits value = RandomUnits(random, bits);
            const mpz_class pattern = ModelPattern(value, bits);
            for (const int64_t n : counts) {
                const WordUnits right = CountUnits(n, static_cast<WordBits>(random()), format);
                // Turned left by n: bit i comes from bit i - n, modulo the bits.
                const int turn = static_cast<int>(((n % bits) + bits) % bits);
                const mpz_class left = MovedBits(
                    pattern, bits, [bits, turn](int bit) { return (bit - turn + bits) % bits; });
                const mpz_class rightward =
                    MovedBits(pattern, bits, [bits, turn](int bit) { return (bit + turn) % bits; });
                SCOPED_TRACE("pattern " + pattern.get_str(16) + " turned by " + std::to_string(n) +
                             " in width mode " + std::to_string(widthMode));
                for (const int32_t signBit : {0, 1}) {
                    EXPECT_EQ(CombineWords(Operator::RotateLeft, value, right,
                                           WordContext{format, signBit == 1, true}),
                              (WordUnits{FromMpz(left), false}));
                    EXPECT_EQ(CombineWords(Operator::RotateRight, value, right,
                                           WordContext{format, signBit == 1, true}),
                              (WordUnits{FromMpz(rightward), false}));
                }
            }
        }
    }
}

} // namespace
