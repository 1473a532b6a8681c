// Multiplication: the long product, a number times a small integer, and the placing of one
// value at a given power of the radix.
#include "DigitArray.h"
#include "DigitNumber.h"
#include "NumberInternal.h"

#include <algorithm>
#include <cassert>

using namespace digit_array;
using namespace number_internal;

// Adds value x radix^pos to the digits of target without normalising: the value may be
// negative or reach the radix. A position above the leading digit moves the digits toward
// the end (those pushed past the 300th word are dropped) and fills the gap with zeros; a
// position below the last digit extends the record with zeros, or is dropped when it lies
// 300 or more places below the leading digit. Sign flag and radix are not touched.
void AddDigitAt(DigitNumber& target, int32_t pos, int32_t value) {
    assert(target.length >= 0 && target.length <= MaxDigits);
    const int32_t length = target.length;
    int32_t* digits = target.digits;
    if (length == 0) {
        digits[0] = value;
        target.length = 1;
        target.exponent = pos;
        return;
    }

    const int64_t exponent = target.exponent;
    if (pos > exponent) {
        const int64_t shift = pos - exponent;
        if (shift < MaxDigits) {
            const int32_t places = static_cast<int32_t>(shift);
            MoveDigits(digits + places, digits, std::min(length, MaxDigits - places));
            ZeroDigits(digits, 1, places);
        } else {
            ZeroDigits(digits, 1, MaxDigits);
        }
        digits[0] = value;
        target.length = static_cast<int32_t>(std::min<int64_t>(length + shift, MaxDigits));
        target.exponent = pos;
        return;
    }

    const int64_t index = exponent - pos;
    if (index < length) {
        digits[index] += value;
        return;
    }
    if (index >= MaxDigits)
        return;
    ZeroDigits(digits, length, static_cast<int32_t>(index));
    digits[index] = value;
    target.length = static_cast<int32_t>(index) + 1;
}

// The product keeps all its digits up to the capacity. Digit word k collects every product
// a.digits[i] x b.digits[j] with i + j = k before any carry is passed on; products with
// i + j of 300 or more are dropped with the carries they would have sent upward, so a product
// that fills the capacity can lie a few units of the last place below the exact one. The sign
// is the exclusive or of the flags, also for a zero: (-5) x 0 is a zero with sign flag 1.
void MulNumbers(const DigitNumber& a, const DigitNumber& b, DigitNumber& out) {
    // A zero operand may carry another radix (the calculator clears to radix 10 whatever the
    // input radix); the product then is a zero in a's radix.
    assert(a.radix == b.radix || a.length == 0 || b.length == 0);
    assert(a.length >= 0 && a.length <= MaxDigits && b.length >= 0 && b.length <= MaxDigits);
    DigitNumber heldA;
    DigitNumber heldB;
    const DigitNumber* left = &a;
    const DigitNumber* right = &b;
    if (&a == &out) {
        CopyNumber(a, heldA);
        left = &heldA;
    }
    if (&b == &out) {
        CopyNumber(b, heldB);
        right = &heldB;
    }

    int32_t sign = left->negative != 0 ? 1 : 0;
    if (right->negative != 0)
        sign = ToggledFlag(sign);
    ClearNumber(out, left->radix);

    if (left->length != 0 && right->length != 0) {
        // Placing the products one by one from the top (AddDigitAt) lands the first on the
        // empty record at the sum of the exponents and every later one at index i + j.
        const int32_t length = std::min(left->length + right->length - 1, MaxDigits);
        ZeroDigits(out.digits, 0, length);
        for (int32_t i = 0; i < left->length; ++i) {
            const int32_t multiplier = left->digits[i];
            const int32_t count = std::min(right->length, MaxDigits - i);
            for (int32_t j = 0; j < count; ++j)
                out.digits[i + j] += multiplier * right->digits[j];
        }
        out.length = length;
        out.exponent = ClampExponent(static_cast<int64_t>(left->exponent) + right->exponent);
    }
    out.negative = sign;
    NormalizeNumber(out);
}

// dst = src x k, normalised, in src's radix. k = 0 leaves a zero with src's sign flag and the
// exponent src.exponent - src.length; a negative k turns the sign over. The products and
// their carries are formed in 64 bits, so any 32-bit k is safe.
void MulBySmall(const DigitNumber& src, int32_t k, DigitNumber& dst) {
    assert(src.radix >= 2);
    assert(src.length >= 0 && src.length <= MaxDigits);
    const int32_t length = src.length;
    const int32_t radix = src.radix;
    dst.negative = src.negative;
    dst.length = length;
    dst.exponent = src.exponent;
    dst.radix = radix;
    dst.reserved = src.reserved;
    if (length == 0)
        return;

    // The carry pass of normalisation, run on the products as they are formed.
    FinishNormalization(dst, ScaleAndCarryRun(src.digits, dst.digits, length, k, radix));
}
