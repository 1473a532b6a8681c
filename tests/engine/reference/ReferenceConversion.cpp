// The references of the two conversion loops: repeated subtraction of table entries, and
// counted multiples of the powers of the target radix, on whole records.
#include "NumberInternal.h"
#include "ReferenceKernels.h"

#include <cassert>

using number_internal::ClampExponent;
using number_internal::SignedSum;

namespace {

// accumulator +/- addend, each cut as AddInPlace and SubInPlace cut them at cap work digits.
void Accumulate(DigitNumber& accumulator, const DigitNumber& addend, bool subtract, int32_t cap) {
    DigitNumber sum;
    SignedSum(accumulator, addend, subtract, cap, sum);
    CopyNumber(sum, accumulator);
}

// power / radix as ScaleToRadix forms it in radix 16: halved exactly (8 x, one place down), or
// divided by 10 through the reference division, cut after cap digits.
void DividePower(DigitNumber& power, int32_t radix, int32_t cap) {
    if (radix == 2) {
        ReferenceMulBySmall(power, 8, power);
        power.exponent = ClampExponent(static_cast<int64_t>(power.exponent) - 1);
        return;
    }
    DigitNumber ten;
    ClearNumber(ten, 16);
    ten.digits[0] = 10;
    ten.length = 1;
    DigitNumber quotient;
    ClearNumber(quotient, 16);
    const packed_kernels::QuotientDigits formed =
        ReferenceDivideDigits(power, ten, cap, quotient.digits);
    quotient.length = formed.count;
    quotient.exponent = ClampExponent(static_cast<int64_t>(power.exponent) - formed.lower);
    ReferenceNormalizeNumber(quotient);
    CopyNumber(quotient, power);
}

} // namespace

int32_t ReferenceConvertByTable(const DigitNumber& value, int32_t i, int32_t cap, int32_t* digits) {
    assert(value.radix == 10 && value.length >= 1 && cap >= 1 && cap <= MaxDigits);
    DigitNumber remainder;
    CopyNumber(value, remainder);
    int32_t j = 0;
    for (; j < cap && i < PowerTableSize; ++i) {
        const DigitNumber& entry = powerTable[i];
        int32_t digit = 0;
        bool stalled = false;
        while (CompareNumbers(remainder, entry) >= 0) {
            stalled = entry.exponent < static_cast<int64_t>(remainder.exponent) - cap + 1;
            if (stalled)
                break;
            Accumulate(remainder, entry, true, cap);
            ++digit;
        }
        digits[j++] = digit;
        if (stalled || remainder.length == 0)
            break;
    }
    return j;
}

packed_kernels::ConvertedDigits ReferenceConvertByPowers(const DigitNumber& value,
                                                         int32_t targetRadix, int32_t cap,
                                                         int32_t* digits) {
    assert(value.radix == 16 && value.length >= 1 && (targetRadix == 10 || targetRadix == 2));
    DigitNumber remainder;
    CopyNumber(value, remainder);
    DigitNumber power;
    ClearNumber(power, 16);
    power.digits[0] = 1;
    power.length = 1;
    DigitNumber multiple;
    int64_t place = 0; // power stands for targetRadix^place

    // The starting power; the exponent limits stop only a value of absurd size.
    if (CompareNumbers(remainder, power) > 0) {
        do {
            CopyNumber(power, multiple);
            ReferenceMulBySmall(power, targetRadix, power);
            ++place;
        } while (CompareNumbers(remainder, power) > 0 && power.exponent != INT32_MAX);
        CopyNumber(multiple, power);
        --place;
    } else {
        while (CompareNumbers(remainder, power) < 0 && power.exponent != INT32_MIN) {
            DividePower(power, targetRadix, cap);
            --place;
        }
    }

    // The remainder may turn negative where a trial multiple cut short lets the exact multiple
    // exceed it; from then on the subtractions add to its magnitude.
    const int64_t firstPlace = place;
    int32_t count = 0;
    for (int32_t pass = 0; pass < MaxDigits; ++pass) {
        CopyNumber(power, multiple);
        int32_t digit = 1;
        while (digit <= targetRadix && CompareNumbers(remainder, multiple) >= 0) {
            Accumulate(multiple, power, false, cap);
            ++digit;
        }
        digits[pass] = --digit;
        if (digit >= 1) {
            count = pass + 1;
            ReferenceMulBySmall(power, digit, multiple);
            Accumulate(remainder, multiple, true, cap);
            if (remainder.length == 0)
                break;
        }
        DividePower(power, targetRadix, cap);
    }
    return {count, firstPlace};
}
