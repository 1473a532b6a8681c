// Division: signed long division (its loop in LongDivision.cpp), and exact halving or
// division by 16 through a multiplication.
#include "DigitNumber.h"
#include "NumberInternal.h"
#include "PackedKernels.h"

#include <cassert>

using namespace number_internal;

// The quotient is cut, never rounded, after workDigits digits (at most 300) counted from its
// first digit, and ends earlier when a partial remainder becomes exactly zero; the remainder
// is dropped. Operands of at most workDigits digits (the divisor one fewer) give the exact
// quotient so cut: 2 / 3 is fifty sixes. Longer operands lose digits in the capped
// subtractions of the partial remainders. A zero divisor returns 1 with the quotient
// untouched; a zero dividend gives a zero with sign flag 0 and exponent 0. Raw operands are
// divided by their normalised values. A radix outside 2 to 16, which no caller passes, is
// refused like a zero divisor.
int DivNumbers(const DigitNumber& dividend, const DigitNumber& divisor, DigitNumber& quotient,
               const PrecisionContext& context) {
    return DivideAtCap(dividend, divisor, DigitCap(context.workDigits), quotient);
}

// Exact division by a small integer through a multiplication: x / 2 = 5x / 10 in radix 10,
// x / 2 = 8x / 16 in radix 16, x / 16 = 625x / 10^4 in radix 10. Only the capacity of 300
// digits limits the result. Any other pair is the quotient of DivNumbers, cut like it.
void DivBySmall(const DigitNumber& x, int32_t divisor, DigitNumber& y,
                const PrecisionContext& context) {
    if (!DivideExactly(x, divisor, y))
        DivideByInteger(x, divisor, DigitCap(context.workDigits), y);
}

namespace number_internal {

int DivideAtCap(const DigitNumber& dividend, const DigitNumber& divisor, int32_t cap,
                DigitNumber& quotient) {
    assert(cap >= 0 && cap <= MaxDigits);
    // A zero dividend may carry another radix; the quotient is then a zero in its radix.
    assert(dividend.radix == divisor.radix || dividend.length == 0);
    if (divisor.length == 0)
        return 1;
    if (dividend.length == 0) {
        ClearNumber(quotient, dividend.radix);
        return 0;
    }

    // The operands are read in full before the quotient is written: it may be either of them.
    DigitNumber normalizedDividend;
    DigitNumber normalizedDivisor;
    const DigitNumber* a = &dividend;
    const DigitNumber* b = &divisor;
    if (!packed_kernels::IsNormalizedNonzero(dividend)) {
        CopyNumber(dividend, normalizedDividend);
        NormalizeNumber(normalizedDividend);
        a = &normalizedDividend;
    }
    if (!packed_kernels::IsNormalizedNonzero(divisor)) {
        CopyNumber(divisor, normalizedDivisor);
        NormalizeNumber(normalizedDivisor);
        b = &normalizedDivisor;
    }
    if (b->length == 0 || a->radix != b->radix || a->radix < 2 || a->radix > 16)
        return 1;
    if (a->length == 0) {
        ClearNumber(quotient, a->radix);
        return 0;
    }

    int32_t sign = a->negative != 0 ? 1 : 0;
    if (b->negative != 0)
        sign = ToggledFlag(sign);
    const int32_t radix = a->radix;
    int32_t digits[MaxDigits];
    packed_kernels::QuotientDigits formed{0, 0, false};
    if (cap >= 1)
        formed = packed_kernels::DivideDigits(*a, *b, cap, digits);
    else
        formed.lower = CompareDigitRuns(*a, *b) < 0 ? 1 : 0;
    const int64_t firstPower = static_cast<int64_t>(a->exponent) - b->exponent - formed.lower;

    // D8: the quotient record, its digits most significant first, normalised as they stand
    // unless a digit equal to the radix has to carry.
    quotient.negative = sign;
    quotient.length = formed.count;
    quotient.exponent = ClampExponent(firstPower);
    quotient.radix = radix;
    quotient.reserved = 0;
    for (int32_t i = 0; i < formed.count; ++i)
        quotient.digits[i] = digits[i];
    if (formed.carries)
        NormalizeNumber(quotient);
    return 0;
}

bool DivideExactly(const DigitNumber& x, int32_t divisor, DigitNumber& y) {
    int32_t factor = 0;
    int32_t places = 0;
    if (divisor == 2 && x.radix == 10) {
        factor = 5;
        places = 1;
    } else if (divisor == 2 && x.radix == 16) {
        factor = 8;
        places = 1;
    } else if (divisor == 16 && x.radix == 10) {
        factor = 625;
        places = 4;
    }
    if (factor == 0)
        return false;
    MulBySmall(x, factor, y);
    ShiftExponent(y, -places);
    return true;
}

void DivideByInteger(const DigitNumber& x, int32_t divisor, int32_t cap, DigitNumber& quotient) {
    DigitNumber small;
    ClearNumber(small, x.radix);
    if (divisor != 0) {
        small.digits[0] = divisor;
        small.length = 1;
        NormalizeNumber(small);
    }
    DivideAtCap(x, small, cap, quotient);
}

} // namespace number_internal
