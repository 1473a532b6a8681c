// The programmer's operations on a machine word: the word's value counted in units of its last
// place, the bit pattern of that count, and AND, OR, XOR, NOT, the shifts, Mod, the rotates,
// the counts of bits, the byte swap and the bit reverse on them.
#pragma once

#include "Commands.h"
#include "DigitNumber.h"
#include "WordWidth.h"

#include <cstdint>
#include <optional>

// Wide enough for the longest word, 32 hexadecimal digits.
__extension__ typedef unsigned __int128 WordBits;

// The bits of format's word: 8 to 128 for the integer words, 32 for the 4:4 word (16 of them
// fraction bits), 0 without a word.
constexpr int32_t WordBitCount(WordFormat format) {
    return 4 * (format.IntDigits() + format.FracDigits());
}

// 2^bits - 1: every bit of the word set. format has a word.
constexpr WordBits WordMask(WordFormat format) {
    const int32_t bits = WordBitCount(format);
    return bits >= 128 ? ~WordBits{0} : (WordBits{1} << bits) - 1;
}

// A word's value counted in units of its last place (16^-fracDigits): a whole number, given by
// its magnitude and sign. An unsigned word may hold a negative value (-FF in two digits), so
// the magnitude goes up to 16^(intDigits + fracDigits) - 1 either way.
struct WordUnits {
    WordBits magnitude = 0;
    bool negative = false;

    bool operator==(const WordUnits&) const = default;
};

// The units of a radix-16 number that fits the word of format (as FitWidth leaves it): 1.8 in
// the 4:4 word is 0x18000 units.
WordUnits ReadWordUnits(const DigitNumber& word, WordFormat format);

// The units of the word of a decimal value: the same as converting it to hexadecimal and
// fitting it to the word of the context (FitWidth), computed from its decimal digits.
// That is exact where the conversion is exact down to the word's last place, for values of at
// most 50 significant digits below 10^48 and from 10^-99 on; for any other value it gives
// nothing and the conversion must be made. value is normalised.
std::optional<WordUnits> DecimalWordUnits(const DigitNumber& value, const WordContext& word);

// The exact decimal value of a word's units, units / 16^fracDigits, normalised: at most 39
// integer digits, or in the 4:4 word 5 integer and 16 fraction digits.
void WriteDecimalWordUnits(const WordUnits& units, WordFormat format, DigitNumber& out);

// The normalised radix-16 number of the given units of format's word: units / 16^fracDigits.
// It is not fitted: a pattern with its top bit set is brought to the signed reading by
// FitWidth afterwards.
void WriteWordUnits(const WordUnits& units, WordFormat format, DigitNumber& out);

// The word's bit pattern: the units modulo 2^bits, so a negative value gives its two's
// complement (-1 in two digits is FF), also in an unsigned word.
WordBits PatternOf(const WordUnits& units, WordFormat format);

// The value a pattern stands for in a signed word: with its top bit set, the pattern minus
// 2^bits (FF in 8 bits is -1).
constexpr WordUnits SignedReading(WordBits pattern, WordFormat format) {
    if (((pattern >> (WordBitCount(format) - 1)) & 1) == 0) {
        return {pattern, false};
    }
    return {(~pattern + 1) & WordMask(format), true};
}

// left op right for the word operators AND to Mod, as units of the word:
//  - AND, OR, XOR combine the two patterns;
//  - a shift moves left's pattern by the integer part (toward zero) of right, the other way
//    when right is negative; bits moved out are lost; a right shift repeats the top bit with
//    the sign bit (the signed word floor-divided by 2^n) and brings in zeros without it;
//  - Mod is left - right * q on the values, q = left / right cut to an integer toward zero,
//    or toward minus infinity when the word floors its fractions. right must not be zero;
//  - a rotate turns left's pattern by the integer part (toward zero) of right modulo the
//    word's bits, the other way when right is negative: bits moved out at one end come in at
//    the other (81 turned left by 1 in 8 bits is 3, by 9 as well).
// The result of AND to the shifts and of the rotates is a pattern (never negative); Mod's
// keeps its sign.
WordUnits CombineWords(Operator op, const WordUnits& left, const WordUnits& right,
                       const WordContext& word);

// NOT: every bit of the pattern inverted.
WordUnits InvertWordUnits(const WordUnits& units, WordFormat format);

// The counts of a word's pattern, whole numbers from 0 to the word's bits (32 in the 4:4 word,
// whose fraction bits count as well): the bits that are 1 (B5 in 8 bits has 5); the zero
// bits above the highest 1 (28 in 8 bits has 2); the zero bits below the lowest 1 (28 has 3).
// A zero word has as many leading and trailing zeros as it has bits.
int32_t CountOneBits(const WordUnits& units, WordFormat format);
int32_t CountLeadingZeros(const WordUnits& units, WordFormat format);
int32_t CountTrailingZeros(const WordUnits& units, WordFormat format);

// The pattern with its bytes in reverse order: 1234 in 16 bits is 3412; an 8-bit word is
// unchanged. A pattern, never negative.
WordUnits SwapWordBytes(const WordUnits& units, WordFormat format);

// The pattern with bit i moved to bit bits - 1 - i: 28 in 8 bits is 14. A pattern, never
// negative.
WordUnits ReverseWordBits(const WordUnits& units, WordFormat format);
