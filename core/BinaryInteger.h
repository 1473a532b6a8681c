// Exact integers in binary, of as many bits as the places of two registers span: the integer
// arithmetic behind the programmer's operators on values (AND to Mod without a word), and the
// conversion of a register's places to binary and back.
#pragma once

#include "CoreInternal.h"
#include "DigitNumber.h"

#include <cassert>
#include <cstdint>

// The most radix places that one of these integers spans: from the highest place that a
// register holds down to the last digit of a register whose leading digit stands at the lowest
// exponent. Mod aligns both operands on the lower of their last places.
constexpr int32_t kMostPlaces = kStoredExponentLimit + 1 + kStoredExponentLimit + MaxDigits - 1;
// A place of radix 10 or 16 takes at most 4 bits: radix^places <= 2^(4 places).
constexpr int32_t kBitsPerPlace = 4;
static_assert(10 <= (1 << kBitsPerPlace) && 16 <= (1 << kBitsPerPlace));
// The bits of the largest integer part of a register, and of the largest integer a register
// stores: below 16^(kStoredExponentLimit + 1).
constexpr int32_t kIntegerPartBits = kBitsPerPlace * (kStoredExponentLimit + 1);
constexpr int32_t kMostBits = kBitsPerPlace * kMostPlaces;
static_assert(kIntegerPartBits < kMostBits);

constexpr int32_t kLimbBits = 32;
// The magnitude's limbs, and one more, so that the two's complement form of any magnitude
// (AND, OR, XOR) has a limb of sign bits at its top.
constexpr int32_t kLimbCount = (kMostBits + kLimbBits - 1) / kLimbBits + 1;
static_assert(kLimbCount * kLimbBits >= kMostBits + 1);

// A signed integer as a magnitude in limbs of 32 bits, least significant first, and a sign.
// limbs[size - 1] is not 0; size 0 is zero, which is never negative. Limbs from size on carry
// no meaning and are written before they are read.
struct BinaryInteger {
    uint32_t limbs[kLimbCount];
    int32_t size = 0;
    bool negative = false;
};

// A copy of x: its limbs in use only, not the whole array.
inline BinaryInteger CopyOf(const BinaryInteger& x) {
    BinaryInteger copy;
    copy.size = x.size;
    copy.negative = x.negative;
    for (int32_t i = 0; i < x.size; ++i) {
        copy.limbs[i] = x.limbs[i];
    }
    return copy;
}

// The bits of the magnitude: 0 for zero, 1 for one.
int32_t BitLength(const BinaryInteger& x);

// The digits of number at its places from lowestPlace up, as one integer in units of
// radix^lowestPlace: 12.34 from place -1 is 123, from place 0 is 12 (the integer part, cut
// toward zero). The sign is number's. number is normalised, of radix 10 or 16; false, with x
// untouched, when its leading place lies more than kMostPlaces above lowestPlace.
bool ReadPlaces(const DigitNumber& number, int32_t lowestPlace, BinaryInteger& x);

// x times radix^lowestPlace as a normalised record of radix 10 or 16, its digits after the
// first maxDigits (at most MaxDigits) dropped toward zero; zero is a cleared record of the
// radix. The exponent is whatever the value's is: the caller judges its range.
void WritePlaces(const BinaryInteger& x, int32_t lowestPlace, int32_t radix, int32_t maxDigits,
                 DigitNumber& out);

// The magnitude times factor, plus addend; the sign stays. The result must fit kLimbCount limbs.
void MultiplyAddToMagnitude(BinaryInteger& x, uint32_t factor, uint32_t addend);

// |a| against |b|: negative, zero or positive as |a| is below, equal to or above |b|.
inline int CompareMagnitudes(const BinaryInteger& a, const BinaryInteger& b) {
    if (a.size != b.size) {
        return a.size < b.size ? -1 : 1;
    }
    for (int32_t i = a.size - 1; i >= 0; --i) {
        if (a.limbs[i] != b.limbs[i]) {
            return a.limbs[i] < b.limbs[i] ? -1 : 1;
        }
    }
    return 0;
}

// The magnitude less |y|, which is not above it; the sign stays, and a magnitude brought to
// zero is no longer negative.
inline void SubtractMagnitude(BinaryInteger& x, const BinaryInteger& y) {
    assert(CompareMagnitudes(x, y) >= 0);
    int64_t borrow = 0;
    for (int32_t i = 0; i < x.size; ++i) {
        const int64_t difference =
            int64_t{x.limbs[i]} - borrow - (i < y.size ? int64_t{y.limbs[i]} : 0);
        borrow = difference < 0 ? 1 : 0;
        x.limbs[i] = static_cast<uint32_t>(difference + (borrow << kLimbBits));
    }
    assert(borrow == 0);
    while (x.size > 0 && x.limbs[x.size - 1] == 0) {
        --x.size;
    }
    x.negative = x.negative && x.size > 0;
}

// The magnitude plus one, and minus one (the magnitude is not zero); the sign stays.
void AddOneToMagnitude(BinaryInteger& x);
void SubtractOneFromMagnitude(BinaryInteger& x);

// The magnitude times 2^n, and cut down by 2^n (the bits below dropped); the sign stays, and
// a magnitude cut to zero is no longer negative. A left shift must leave at most kMostBits.
void ShiftMagnitudeLeft(BinaryInteger& x, int32_t n);
void ShiftMagnitudeRight(BinaryInteger& x, int32_t n);

// a op b on the two's complement forms of unlimited width of a and b, as Python's integers
// combine: -1 AND 255 is 255, -6 OR 1 is -5. out may be a or b.
enum class BitOperation { And, Or, Xor };
void CombineBits(BitOperation op, const BinaryInteger& a, const BinaryInteger& b,
                 BinaryInteger& out);

// The remainder of the magnitudes, |a| mod |b| (b not zero), not negative. out may be a.
void RemainderOfMagnitudes(const BinaryInteger& a, const BinaryInteger& b, BinaryInteger& out);
