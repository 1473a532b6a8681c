// The number record: clearing, copying, comparing magnitudes, and normalisation.
#include "DigitArray.h"
#include "DigitNumber.h"
#include "NumberInternal.h"

#include <algorithm>
#include <cassert>

using namespace digit_array;
using namespace number_internal;

void ClearNumber(DigitNumber& target, int32_t radix) {
    target.negative = 0;
    target.length = 0;
    target.exponent = 0;
    target.radix = radix;
    target.reserved = 0;
}

// Copies the control words and the used digit words; the words past length carry no meaning
// and are not copied.
void CopyNumber(const DigitNumber& source, DigitNumber& destination) {
    assert(source.length >= 0 && source.length <= MaxDigits);
    if (&source == &destination)
        return;
    destination.negative = source.negative;
    destination.length = source.length;
    destination.exponent = source.exponent;
    destination.radix = source.radix;
    destination.reserved = source.reserved;
    MoveDigits(destination.digits, source.digits, source.length);
}

// The order of the magnitudes, read from the exponents and the digits as they stand: on a raw
// record the digits 1, 0 count as more than the digit 1.
int CompareNumbers(const DigitNumber& left, const DigitNumber& right) {
    if (left.length == 0)
        return right.length == 0 ? 0 : -1;
    if (right.length == 0)
        return 1;
    if (left.exponent != right.exponent)
        return left.exponent > right.exponent ? 1 : -1;
    return CompareDigitRuns(left, right);
}

namespace number_internal {

int CompareDigitRuns(const DigitNumber& left, const DigitNumber& right) {
    for (int32_t i = 0; i < left.length; ++i) {
        if (i >= right.length)
            return 1;
        if (left.digits[i] != right.digits[i])
            return left.digits[i] > right.digits[i] ? 1 : -1;
    }
    return left.length == right.length ? 0 : -1;
}

void FinishNormalization(DigitNumber& target, int64_t top) {
    assert(target.length >= 1 && target.length <= MaxDigits);
    const int32_t radix = target.radix;
    int32_t* digits = target.digits;

    // Sign fix: a negative leading word means the digits denote the opposite sign. The tail
    // takes its complement, the leading word its magnitude, and the flag turns over.
    if (top < 0) {
        top += ComplementTail(digits, target.length, radix);
        top = -top;
        target.negative = ToggledFlag(target.negative);
    }

    // Leading zeros. A record that cancels completely keeps its sign flag and ends with the
    // exponent it had on entry minus its length on entry (123 - 123 leaves exponent -1).
    if (top == 0) {
        const int32_t first = FirstNonzero(digits, 1, target.length);
        if (first == target.length) {
            ShiftExponent(target, -target.length);
            target.length = 0;
            return;
        }
        MoveDigits(digits, digits + first, target.length - first);
        target.length -= first;
        ShiftExponent(target, -first);
        top = digits[0];
    }

    // Leading overflow: the leading word spreads over new leading digits and the rest moves
    // toward the end. At 300 digits each new place drops the last digit, cut, not rounded.
    if (top >= radix) {
        int32_t head[64]; // the leading word's digits, least significant first
        int32_t count = 0;
        while (top > 0) {
            head[count++] = static_cast<int32_t>(top % radix);
            top /= radix;
        }
        const int32_t extra = count - 1;
        const int32_t newLength = std::min(target.length + extra, MaxDigits);
        const int32_t tailKept = std::min(target.length - 1, newLength - count);
        MoveDigits(digits + count, digits + 1, tailKept);
        for (int32_t i = 0; i < count; ++i)
            digits[i] = head[count - 1 - i];
        target.length = newLength;
        ShiftExponent(target, extra);
    } else {
        digits[0] = static_cast<int32_t>(top);
    }

    // Trailing zeros; digits[0] is nonzero by now.
    while (digits[target.length - 1] == 0)
        --target.length;
}

} // namespace number_internal

// Leaves the normalised record of the same value: every digit in 0 to radix - 1, no leading
// or trailing zeros. The digits 25, 3 with exponent 0 become 2, 5, 3 with exponent 1.
void NormalizeNumber(DigitNumber& target) {
    assert(target.length >= 0 && target.length <= MaxDigits);
    if (target.length == 0)
        return; // a zero of any radix, even an unset one, is left as it is
    assert(target.radix >= 2);
    const int64_t top = CarryPass(target.digits, target.length, target.radix);
    FinishNormalization(target, top);
}
