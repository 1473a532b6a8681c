// The word's value as a count of units, its bit pattern, and the operations on patterns.
#include "WordBits.h"

#include <cassert>

namespace {

int32_t BitsOf(WordFormat format) { return 4 * (format.IntDigits() + format.FracDigits()); }

// 2^bits - 1: every bit of the word set.
WordBits MaskOf(WordFormat format) {
    const int32_t bits = BitsOf(format);
    return bits >= 128 ? ~WordBits{0} : (WordBits{1} << bits) - 1;
}

// The pattern moved by n places, left or right, in a word of the given bits. An arithmetic
// right shift of a pattern whose top bit is set inverts it, shifts in zeros and inverts back:
// that is the floor of the signed value divided by 2^n.
WordBits ShiftPattern(WordBits pattern, WordBits n, bool left, bool arithmetic, WordFormat format) {
    const WordBits mask = MaskOf(format);
    const auto bits = static_cast<WordBits>(BitsOf(format));
    const bool topBitSet = ((pattern >> (bits - 1)) & 1) != 0;
    if (left) {
        return n >= bits ? 0 : (pattern << n) & mask;
    }
    if (arithmetic && topBitSet) {
        return n >= bits ? mask : ~((~pattern & mask) >> n) & mask;
    }
    return n >= bits ? 0 : pattern >> n;
}

WordUnits Remainder(const WordUnits& left, const WordUnits& right, bool floor) {
    assert(right.magnitude != 0);
    WordUnits r{left.magnitude % right.magnitude, left.negative};
    if (r.magnitude == 0) {
        return {};
    }
    // Toward minus infinity the quotient is one lower when the signs differ: the remainder
    // then takes the divisor's sign (-7 Mod 2 is 1, 7 Mod -2 is -1).
    if (floor && left.negative != right.negative) {
        r = {right.magnitude - r.magnitude, right.negative};
    }
    return r;
}

} // namespace

WordUnits ReadWordUnits(const DigitNumber& word, WordFormat format) {
    assert(format.HasWord() && word.radix == 16);
    [[maybe_unused]] const int32_t places = format.IntDigits() + format.FracDigits();
    WordUnits units{0, word.negative == 1};
    for (int32_t i = 0; i < word.length; ++i) {
        // The digit's place counted from the word's last one.
        const int32_t place = word.exponent - i + format.FracDigits();
        assert(place >= 0 && place < places && word.digits[i] >= 0 && word.digits[i] < 16);
        units.magnitude |= static_cast<WordBits>(word.digits[i]) << (4 * place);
    }
    if (units.magnitude == 0) {
        units.negative = false;
    }
    return units;
}

void WriteWordUnits(const WordUnits& units, WordFormat format, DigitNumber& out) {
    assert(format.HasWord());
    const int32_t places = format.IntDigits() + format.FracDigits();
    ClearNumber(out, 16);
    for (int32_t i = 0; i < places; ++i) {
        out.digits[i] = static_cast<int32_t>((units.magnitude >> (4 * (places - 1 - i))) & 0xF);
    }
    out.length = places;
    out.exponent = format.IntDigits() - 1;
    out.negative = units.negative ? 1 : 0;
    NormalizeNumber(out); // strips the leading and trailing zeros
}

WordBits PatternOf(const WordUnits& units, WordFormat format) {
    const WordBits mask = MaskOf(format);
    return (units.negative ? ~units.magnitude + 1 : units.magnitude) & mask;
}

WordUnits CombineWords(Operator op, const WordUnits& left, const WordUnits& right,
                       WordFormat format, int32_t signBit, int32_t roundToMinusInf) {
    const WordBits a = PatternOf(left, format);
    const WordBits b = PatternOf(right, format);
    switch (op) {
    case Operator::And: return {a & b, false};
    case Operator::Or: return {a | b, false};
    case Operator::Xor: return {a ^ b, false};
    case Operator::ShiftLeft:
    case Operator::ShiftRight: {
        // The count is the integer part of the right operand's value, its sign the direction.
        const WordBits n = right.magnitude >> (4 * format.FracDigits());
        const bool leftward = (op == Operator::ShiftLeft) != right.negative;
        return {ShiftPattern(a, n, leftward, signBit == 1, format), false};
    }
    case Operator::Mod: return Remainder(left, right, signBit == 1 && roundToMinusInf == 1);
    default: assert(false && "not a word operator"); return {};
    }
}

WordUnits InvertWordUnits(const WordUnits& units, WordFormat format) {
    return {PatternOf(units, format) ^ MaskOf(format), false};
}
