// Addition and subtraction: sums aligned by exponent and kept to a digit cap counted from
// the leading position of the operand with the larger exponent.
#include "DigitArray.h"
#include "DigitNumber.h"
#include "NumberInternal.h"

#include <algorithm>
#include <cassert>

using namespace digit_array;
using namespace number_internal;

namespace {

// The number of digit positions that a sum starting at the high operand's leading position
// covers: the low operand's reach, held to the cap.
int32_t SumEnd(int64_t shift, int32_t lowLength, int32_t cap) {
    return static_cast<int32_t>(std::min<int64_t>(shift + lowLength, cap));
}

// acc +/- b formed inside acc, which has the larger (or an equal) exponent.
void SignedSumInPlace(DigitNumber& acc, const DigitNumber& b, bool negateB, int32_t cap) {
    assert(acc.exponent >= b.exponent);
    const int32_t bNegative = negateB ? ToggledFlag(b.negative) : b.negative;
    acc.reserved = 0;
    const int64_t shift = static_cast<int64_t>(acc.exponent) - b.exponent;
    const int32_t end = SumEnd(shift, b.length, cap);
    ZeroDigits(acc.digits, acc.length, end);
    AddAligned(acc.digits, b.digits, shift, end, acc.negative == bNegative ? 1 : -1);
    acc.length = end >= acc.length ? end : std::min(acc.length, cap);
    NormalizeNumber(acc);
}

void SignedSumAccumulate(DigitNumber& acc, const DigitNumber& b, bool negateB, int32_t cap) {
    assert(acc.length >= 0 && acc.length <= MaxDigits && b.length >= 0 && b.length <= MaxDigits);
    if (b.length == 0)
        return;
    if (acc.length == 0) {
        const int32_t bNegative = negateB ? ToggledFlag(b.negative) : b.negative;
        CopyNumber(b, acc);
        acc.negative = bNegative;
        return;
    }
    if (b.exponent > acc.exponent) {
        DigitNumber held;
        CopyNumber(acc, held);
        SignedSum(held, b, negateB, cap, acc);
        return;
    }
    SignedSumInPlace(acc, b, negateB, cap);
}

} // namespace

namespace number_internal {

// Only the first cap positions counted from the high operand's leading digit take part, so
// both operands are cut before they are combined: 1 - 10^-60 gives 1 at 50 digits. A zero
// operand makes the result a plain copy of the other one, with all its digits.
void SignedSum(const DigitNumber& a, const DigitNumber& b, bool negateB, int32_t cap,
               DigitNumber& out) {
    assert(&out != &a && &out != &b);
    assert(a.length >= 0 && a.length <= MaxDigits && b.length >= 0 && b.length <= MaxDigits);
    assert(cap >= 0 && cap <= MaxDigits);
    const int32_t bNegative = negateB ? ToggledFlag(b.negative) : b.negative;
    if (b.length == 0) {
        CopyNumber(a, out);
        return;
    }
    if (a.length == 0) {
        CopyNumber(b, out);
        out.negative = bNegative;
        return;
    }

    out.radix = a.radix;
    out.reserved = 0;
    const bool aIsHigh = a.exponent >= b.exponent;
    const DigitNumber& high = aIsHigh ? a : b;
    const DigitNumber& low = aIsHigh ? b : a;
    out.negative = aIsHigh ? a.negative : bNegative;
    out.exponent = high.exponent;

    const int64_t shift = static_cast<int64_t>(high.exponent) - low.exponent;
    const int32_t end = SumEnd(shift, low.length, cap);
    const int32_t highKept = std::min(high.length, cap);
    ZeroDigits(out.digits, high.length, end);
    MoveDigits(out.digits, high.digits, highKept);
    AddAligned(out.digits, low.digits, shift, end, a.negative == bNegative ? 1 : -1);
    // With unlike signs the low operand is subtracted from the high one whichever of them
    // is b; a larger low magnitude leaves a negative leading digit, and normalisation turns
    // the sign over.
    out.length = end >= high.length ? end : highKept;
    NormalizeNumber(out);
}

} // namespace number_internal

void AddNumbers(const DigitNumber& a, const DigitNumber& b, DigitNumber& out,
                const PrecisionContext& context) {
    SignedSum(a, b, false, DigitCap(context.workDigits), out);
}

// The cap is the full capacity: exact whenever the aligned operands fit in 300 digits.
void AddNumbersFull(const DigitNumber& a, const DigitNumber& b, DigitNumber& out) {
    SignedSum(a, b, false, MaxDigits, out);
}

void SubNumbers(const DigitNumber& a, const DigitNumber& b, DigitNumber& out,
                const PrecisionContext& context) {
    SignedSum(a, b, true, DigitCap(context.workDigits), out);
}

// The same record as AddNumbers(acc, b, out, context) leaves in out; formed inside acc when
// acc has the larger or an equal exponent, so repeated subtractions need no copy.
void AddInPlace(DigitNumber& acc, const DigitNumber& b, const PrecisionContext& context) {
    SignedSumAccumulate(acc, b, false, DigitCap(context.workDigits));
}

void SubInPlace(DigitNumber& acc, const DigitNumber& b, const PrecisionContext& context) {
    SignedSumAccumulate(acc, b, true, DigitCap(context.workDigits));
}
