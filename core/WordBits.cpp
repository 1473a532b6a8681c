// The word's value as a count of units, its bit pattern, and the operations on patterns.
#include "WordBits.h"

#include "CoreInternal.h"

#include <bit>
#include <cassert>

namespace {

// The pattern moved by n places, left or right, in a word of the given bits. An arithmetic
// right shift of a pattern whose top bit is set inverts it, shifts in zeros and inverts back:
// that is the floor of the signed value divided by 2^n.
WordBits ShiftPattern(WordBits pattern, WordBits n, bool left, bool arithmetic, WordFormat format) {
    const WordBits mask = WordMask(format);
    const auto bits = static_cast<WordBits>(WordBitCount(format));
    const bool topBitSet = ((pattern >> (bits - 1)) & 1) != 0;
    if (left) {
        return n >= bits ? 0 : (pattern << n) & mask;
    }
    if (arithmetic && topBitSet) {
        return n >= bits ? mask : ~((~pattern & mask) >> n) & mask;
    }
    return n >= bits ? 0 : pattern >> n;
}

// The pattern turned left by n places in a word of the given bits, n below bits.
WordBits RotatePattern(WordBits pattern, int32_t n, WordFormat format) {
    assert(n >= 0 && n < WordBitCount(format));
    if (n == 0) {
        return pattern; // (a turn by the full width would shift by all 128 bits)
    }
    return ((pattern << n) | (pattern >> (WordBitCount(format) - n))) & WordMask(format);
}

// The bits of WordBits, made of two 64-bit halves.
constexpr int32_t kPatternBits = 128;
static_assert(sizeof(WordBits) * 8 == kPatternBits && kPatternBits == 2 * 64);

// The two halves of a 128-bit pattern, and the pattern they make.
uint64_t HighHalf(WordBits pattern) { return static_cast<uint64_t>(pattern >> 64); }
uint64_t LowHalf(WordBits pattern) { return static_cast<uint64_t>(pattern); }
WordBits FromHalves(uint64_t high, uint64_t low) {
    return (static_cast<WordBits>(high) << 64) | low;
}

// The 64 bits of x in reverse order: neighbouring bits, pairs and nibbles exchanged, then the
// bytes.
uint64_t ReverseBits64(uint64_t x) {
    x = ((x >> 1) & 0x5555555555555555u) | ((x & 0x5555555555555555u) << 1);
    x = ((x >> 2) & 0x3333333333333333u) | ((x & 0x3333333333333333u) << 2);
    x = ((x >> 4) & 0x0F0F0F0F0F0F0F0Fu) | ((x & 0x0F0F0F0F0F0F0F0Fu) << 4);
    return __builtin_bswap64(x);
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

// The conversion to hexadecimal is exact down to the word's last place, and finds every
// nonzero digit below it, for a value of at most 50 significant digits (its remainders then
// fit the 50 places that the conversion keeps, and it ends before the powers of 16 that are
// longer than that) below 10^48 (its 50 hexadecimal digits start at most at 16^39, so they
// reach 16^-10); from 10^-99 on it lies within the table of powers. A longer register, such as
// a hexadecimal fraction converted to decimal, whose far places the conversion does not see,
// takes the conversion.
constexpr int32_t kExactDecimalExponent = 47;

// 10^19, the largest power of ten in 64 bits.
constexpr uint64_t kTenTo19 = 10'000'000'000'000'000'000u;

// Writes the decimal digits of n, most significant first, and returns their count (at most 39).
int32_t DecimalDigits(WordBits n, int32_t* digits) {
    // Three parts of up to 19 digits, so that only two divisions are 128-bit ones.
    uint64_t parts[3];
    int32_t count = 0;
    while (n != 0) {
        parts[count++] = static_cast<uint64_t>(n % kTenTo19);
        n /= kTenTo19;
    }
    int32_t written = 0;
    for (int32_t part = count - 1; part >= 0; --part) {
        int32_t reversed[19];
        int32_t length = 0;
        for (uint64_t p = parts[part]; p != 0 || (part < count - 1 && length < 19); p /= 10) {
            reversed[length++] = static_cast<int32_t>(p % 10);
        }
        while (length > 0) {
            digits[written++] = reversed[--length];
        }
    }
    return written;
}

} // namespace

std::optional<WordUnits> DecimalWordUnits(const DigitNumber& value, const WordContext& word) {
    const WordFormat format = word.format;
    assert(value.radix == 10 && format.HasWord());
    if (value.length == 0) {
        return WordUnits{};
    }
    if (value.exponent > kExactDecimalExponent || value.exponent < -kDisplayExponentLimit ||
        value.length > kRestingPrecision.workDigits) {
        return std::nullopt;
    }
    // The value in units of the word's last place: times 16^fracDigits, exact.
    DigitNumber scaled;
    const DigitNumber* units = &value;
    if (format.FracDigits() > 0) {
        MulBySmall(value, 1 << (4 * format.FracDigits()), scaled);
        units = &scaled;
    }
    // Its whole part modulo 2^128 (the arithmetic wraps), and whether a fraction is dropped.
    WordBits whole = 0;
    bool dropped = false;
    for (int32_t i = 0; i < units->length; ++i) {
        assert(units->digits[i] >= 0 && units->digits[i] < 10);
        if (units->exponent - i >= 0) {
            whole = whole * 10 + static_cast<WordBits>(units->digits[i]);
        } else if (units->digits[i] != 0) {
            dropped = true;
        }
    }
    for (int32_t place = units->exponent - units->length + 1; place > 0; --place) {
        whole *= 10; // the whole part's zeros after its last stored digit
    }
    const bool negative = value.negative == 1;
    // Toward minus infinity a negative value with a dropped fraction goes one unit further.
    if (word.FloorsFractions() && negative && dropped) {
        whole += 1;
    }
    const WordBits magnitude = whole & WordMask(format);
    if (magnitude == 0) {
        return WordUnits{};
    }
    if (!word.signBit) {
        return WordUnits{magnitude, negative};
    }
    return SignedReading(negative ? (~magnitude + 1) & WordMask(format) : magnitude, format);
}

void WriteDecimalWordUnits(const WordUnits& units, WordFormat format, DigitNumber& out) {
    ClearNumber(out, 10);
    if (units.magnitude == 0) {
        return;
    }
    // units / 16^F = units * 5^(4F) / 10^(4F); only the 4:4 word has fraction digits, and its
    // 32 bits times 5^16 stay far below 2^128.
    WordBits scaled = units.magnitude;
    int32_t places = 0;
    if (format.FracDigits() > 0) {
        assert(WordBitCount(format) <= 32);
        for (int32_t i = 0; i < 4 * format.FracDigits(); ++i) {
            scaled *= 5;
        }
        places = 4 * format.FracDigits();
    }
    const int32_t count = DecimalDigits(scaled, out.digits);
    out.length = count;
    out.exponent = count - 1 - places;
    out.negative = units.negative ? 1 : 0;
    NormalizeNumber(out); // strips the trailing zeros
}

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
    const WordBits mask = WordMask(format);
    return (units.negative ? ~units.magnitude + 1 : units.magnitude) & mask;
}

WordUnits CombineWords(Operator op, const WordUnits& left, const WordUnits& right,
                       const WordContext& word) {
    const WordFormat format = word.format;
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
        return {ShiftPattern(a, n, leftward, word.signBit, format), false};
    }
    case Operator::Mod: return Remainder(left, right, word.FloorsFractions());
    case Operator::RotateLeft:
    case Operator::RotateRight: {
        // As for the shifts, the count is the integer part of the right operand's value; a
        // turn by the word's bits is no turn, and a turn to the right by n is one to the left
        // by bits - n.
        const int32_t bits = WordBitCount(format);
        const auto n = static_cast<int32_t>((right.magnitude >> (4 * format.FracDigits())) %
                                            static_cast<WordBits>(bits));
        const bool leftward = (op == Operator::RotateLeft) != right.negative;
        return {RotatePattern(a, leftward ? n : (bits - n) % bits, format), false};
    }
    default: assert(false && "not a word operator"); return {};
    }
}

WordUnits InvertWordUnits(const WordUnits& units, WordFormat format) {
    return {PatternOf(units, format) ^ WordMask(format), false};
}

int32_t CountOneBits(const WordUnits& units, WordFormat format) {
    const WordBits pattern = PatternOf(units, format);
    return std::popcount(HighHalf(pattern)) + std::popcount(LowHalf(pattern));
}

int32_t CountLeadingZeros(const WordUnits& units, WordFormat format) {
    const WordBits pattern = PatternOf(units, format);
    if (pattern == 0) {
        return WordBitCount(format);
    }
    // Counted in 128 bits, less the bits above the word.
    const int32_t in128 = HighHalf(pattern) != 0 ? std::countl_zero(HighHalf(pattern))
                                                 : 64 + std::countl_zero(LowHalf(pattern));
    return in128 - (kPatternBits - WordBitCount(format));
}

int32_t CountTrailingZeros(const WordUnits& units, WordFormat format) {
    const WordBits pattern = PatternOf(units, format);
    if (pattern == 0) {
        return WordBitCount(format);
    }
    return LowHalf(pattern) != 0 ? std::countr_zero(LowHalf(pattern))
                                 : 64 + std::countr_zero(HighHalf(pattern));
}

// Both reverse the whole kPatternBits, then move the word's reversed bits (now at the top) down:
// a word narrower than 128 bits has only zeros above it, which the reversal brings below.
WordUnits SwapWordBytes(const WordUnits& units, WordFormat format) {
    const WordBits pattern = PatternOf(units, format);
    const WordBits swapped =
        FromHalves(__builtin_bswap64(LowHalf(pattern)), __builtin_bswap64(HighHalf(pattern)));
    return {swapped >> (kPatternBits - WordBitCount(format)), false};
}

WordUnits ReverseWordBits(const WordUnits& units, WordFormat format) {
    const WordBits pattern = PatternOf(units, format);
    const WordBits reversed =
        FromHalves(ReverseBits64(LowHalf(pattern)), ReverseBits64(HighHalf(pattern)));
    return {reversed >> (kPatternBits - WordBitCount(format)), false};
}
