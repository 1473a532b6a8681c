// AND to Mod on values without a word, in exact binary integers.
#include "ValueBits.h"

#include "BinaryInteger.h"
#include "CoreInternal.h"
#include "PrecisionContexts.h"

#include <algorithm>
#include <cassert>

namespace {

// A count at or beyond this shifts every bit of an integer part out to the right, and any
// integer but zero beyond the stored range to the left.
constexpr int32_t kShiftCountCap = kMostBits;
static_assert(kShiftCountCap > kIntegerPartBits);

// The place of the last digit of a nonzero record.
int32_t LastPlace(const DigitNumber& number) { return number.exponent - number.length + 1; }

// The magnitude of the integer part of a normalised record, toward zero, held at
// kShiftCountCap.
int32_t ShiftCountOf(const DigitNumber& number) {
    int64_t count = 0;
    for (int32_t i = 0; i <= number.exponent && number.length > 0; ++i) {
        count = count * number.radix + (i < number.length ? number.digits[i] : 0);
        if (count >= kShiftCountCap) {
            return kShiftCountCap; // (a normalised leading digit gets here within a few places)
        }
    }
    return static_cast<int32_t>(count);
}

// x times radix^lowestPlace written in radix into result, when a register can store it.
ValueOutcome WriteResult(const BinaryInteger& x, int32_t lowestPlace, int32_t radix,
                         DigitNumber& result) {
    DigitNumber written{};
    WritePlaces(x, lowestPlace, radix, kRestingPrecision.workDigits, written);
    if (!IsStorable(written)) {
        return ValueOutcome::OutOfRange;
    }
    result = written;
    return ValueOutcome::Written;
}

// x * 2^n for n >= 0, in place; false when that has more bits than any integer a register
// stores (2^4000 is 16^1000), in which case x is left as it was. A decimal result within
// those bits is judged when it is written.
bool ShiftLeft(BinaryInteger& x, int32_t n) {
    if (x.size == 0) {
        return true;
    }
    if (BitLength(x) + int64_t{n} > kIntegerPartBits) {
        return false;
    }
    ShiftMagnitudeLeft(x, n);
    return true;
}

// floor(x / 2^n) for n >= 0, in place: for a negative x = -m that is -(((m - 1) >> n) + 1), so
// -7 >> 1 is -4 and any negative value shifted far enough is -1.
void ShiftRightFloor(BinaryInteger& x, int32_t n) {
    if (!x.negative) {
        ShiftMagnitudeRight(x, n);
        return;
    }
    SubtractOneFromMagnitude(x);
    ShiftMagnitudeRight(x, n);
    AddOneToMagnitude(x);
    x.negative = true;
}

ValueOutcome Shift(bool leftward, const DigitNumber& left, const DigitNumber& right, int32_t radix,
                   DigitNumber& result) {
    BinaryInteger x;
    if (!ReadPlaces(left, 0, x)) {
        return ValueOutcome::OutOfRange;
    }
    const int32_t n = ShiftCountOf(right);
    if (right.negative == 1 && right.length > 0) {
        leftward = !leftward;
    }
    if (leftward) {
        if (!ShiftLeft(x, n)) {
            return ValueOutcome::OutOfRange;
        }
    } else {
        ShiftRightFloor(x, n);
    }
    return WriteResult(x, 0, radix, result);
}

ValueOutcome Bitwise(BitOperation op, const DigitNumber& left, const DigitNumber& right,
                     int32_t radix, DigitNumber& result) {
    BinaryInteger a;
    BinaryInteger b;
    if (!ReadPlaces(left, 0, a) || !ReadPlaces(right, 0, b)) {
        return ValueOutcome::OutOfRange;
    }
    CombineBits(op, a, b, a);
    return WriteResult(a, 0, radix, result);
}

// Both operands are read on the places from the lower of their last places up, so that each
// is an integer count of that place; their remainder, in the same count, is the remainder of
// the values. It keeps the dividend's sign: the quotient is cut toward zero.
ValueOutcome Remainder(const DigitNumber& left, const DigitNumber& right, int32_t radix,
                       DigitNumber& result) {
    if (right.length == 0) {
        return ValueOutcome::DivisionByZero;
    }
    if (left.length == 0) {
        ClearNumber(result, radix);
        return ValueOutcome::Written;
    }
    assert(left.radix == radix && right.radix == radix);
    const int32_t lowestPlace = std::min(LastPlace(left), LastPlace(right));
    BinaryInteger a;
    BinaryInteger b;
    if (!ReadPlaces(left, lowestPlace, a) || !ReadPlaces(right, lowestPlace, b)) {
        return ValueOutcome::OutOfRange;
    }
    RemainderOfMagnitudes(a, b, a);
    a.negative = left.negative == 1 && a.size > 0;
    return WriteResult(a, lowestPlace, radix, result);
}

} // namespace

ValueOutcome CombineValues(Operator op, const DigitNumber& left, const DigitNumber& right,
                           int32_t radix, DigitNumber& result) {
    assert(radix == 10 || radix == 16);
    switch (op) {
    case Operator::And: return Bitwise(BitOperation::And, left, right, radix, result);
    case Operator::Or: return Bitwise(BitOperation::Or, left, right, radix, result);
    case Operator::Xor: return Bitwise(BitOperation::Xor, left, right, radix, result);
    case Operator::ShiftLeft: return Shift(true, left, right, radix, result);
    case Operator::ShiftRight: return Shift(false, left, right, radix, result);
    case Operator::Mod: return Remainder(left, right, radix, result);
    default: assert(false && "not an operator on values"); return ValueOutcome::OutOfRange;
    }
}

ValueOutcome InvertValue(const DigitNumber& value, int32_t radix, DigitNumber& result) {
    assert(radix == 10 || radix == 16);
    BinaryInteger x;
    if (!ReadPlaces(value, 0, x)) {
        return ValueOutcome::OutOfRange;
    }
    // -x - 1: a value of 0 or more goes one further from zero and turns negative; a negative
    // one comes one nearer and turns positive (-1 gives 0).
    if (x.negative) {
        SubtractOneFromMagnitude(x);
        x.negative = false;
    } else {
        AddOneToMagnitude(x);
        x.negative = true;
    }
    return WriteResult(x, 0, radix, result);
}
