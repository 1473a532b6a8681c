// The reference of the carry kernel: one word a step, each carry found by a division rounded
// toward minus infinity.
#include "NumberInternal.h"
#include "ReferenceKernels.h"

#include <cassert>

int64_t ReferenceScaleAndCarry(const int32_t* source, int32_t* target, int32_t length, int64_t k,
                               int32_t radix) {
    assert(radix >= 2 && length >= 0);
    int64_t carry = 0;
    for (int32_t i = length - 1; i >= 1; --i) {
        const int64_t word = static_cast<int64_t>(source[i]) * k + carry;
        int64_t rest = word % radix;
        if (rest < 0)
            rest += radix;
        target[i] = static_cast<int32_t>(rest);
        carry = (word - rest) / radix;
    }
    return static_cast<int64_t>(source[0]) * k + carry;
}

void ReferenceNormalizeNumber(DigitNumber& target) {
    if (target.length == 0)
        return;
    const int64_t top =
        ReferenceScaleAndCarry(target.digits, target.digits, target.length, 1, target.radix);
    number_internal::FinishNormalization(target, top);
}

// MulBySmall's record: src's control words, the products of its digits carried, normalised.
void ReferenceMulBySmall(const DigitNumber& source, int32_t k, DigitNumber& result) {
    CopyNumber(source, result);
    if (result.length == 0)
        return;
    const int64_t top =
        ReferenceScaleAndCarry(result.digits, result.digits, result.length, k, result.radix);
    number_internal::FinishNormalization(result, top);
}
