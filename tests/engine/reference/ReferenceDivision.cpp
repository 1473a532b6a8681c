// The reference of the division loop: long division on whole records.
#include "NumberInternal.h"
#include "ReferenceKernels.h"

#include <cassert>

using number_internal::SignedSum;

packed_kernels::QuotientDigits ReferenceDivideDigits(const DigitNumber& dividend,
                                                     const DigitNumber& divisor, int32_t cap,
                                                     int32_t* digits) {
    assert(dividend.radix == divisor.radix && dividend.radix >= 2 && dividend.radix <= 16);
    assert(dividend.length >= 1 && divisor.length >= 1 && cap >= 1 && cap <= MaxDigits);
    const int32_t radix = dividend.radix;
    // Magnitudes from here, the dividend's leading digit at radix^0; the divisor's stands there
    // too, or one place lower when its digits read above the dividend's, so that the first
    // digit is 1 or more. The multiples are sums of the divisor, as AddNumbersFull forms them.
    DigitNumber remainder;
    CopyNumber(dividend, remainder);
    remainder.negative = 0;
    remainder.exponent = 0;
    DigitNumber multiples[17];
    ClearNumber(multiples[0], radix);
    CopyNumber(divisor, multiples[1]);
    multiples[1].negative = 0;
    multiples[1].exponent = 0;
    const int32_t lower = CompareNumbers(remainder, multiples[1]) < 0 ? 1 : 0;
    multiples[1].exponent = -lower;
    for (int32_t i = 2; i <= radix; ++i)
        SignedSum(multiples[i - 1], multiples[1], false, MaxDigits, multiples[i]);

    int32_t placed = 0;
    bool carries = false;
    DigitNumber difference;
    for (int32_t k = 0; k < cap && remainder.length != 0; ++k) {
        int32_t digit = 0;
        while (digit < radix && CompareNumbers(multiples[digit + 1], remainder) <= 0)
            ++digit;
        digits[k] = digit;
        if (digit != 0) {
            placed = k + 1;
            carries = carries || digit == radix;
            SignedSum(remainder, multiples[digit], true, cap, difference);
            CopyNumber(difference, remainder);
        }
        for (int32_t i = 1; i <= radix; ++i)
            --multiples[i].exponent;
    }
    return {placed, lower, carries};
}
