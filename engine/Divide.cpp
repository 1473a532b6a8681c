// Division: signed long division against a table of multiples of the divisor, and exact
// halving or division by 16 through a multiplication.
#include "DigitArray.h"
#include "DigitNumber.h"
#include "FastPaths.h"
#include "NumberInternal.h"

#include <cassert>

using namespace digit_array;
using namespace number_internal;

namespace {

// The multiples 1 x to 15 x of the divisor kept in the table; radix 16 forms 16 x on demand.
constexpr int32_t TableTop = 15;

struct DigitChoice {
    int32_t digit;
    const DigitNumber* multiple; // the multiple to subtract; unread when digit is 0
};

// The next quotient digit: the largest d whose multiple d x divisor is not above the
// remainder, searched upward from 1. multiples[i] holds i x divisor for i up to the smaller of
// the radix and 15; beyond 15 the multiples are formed in the two scratch records, each from
// the one before (in radix 16 only 16 x, the bound that confirms the digit 15).
//
// When the remainder is not below radix x divisor, the digit is the radix itself and its
// multiple is radix x divisor; the final normalisation carries it. This happens only for a
// divisor of more than workDigits digits, whose multiples lose their last digits in the
// capped subtraction, so that the remainder can stay above the exact one.
DigitChoice ChooseDigit(const DigitNumber& remainder, const DigitNumber* multiples, int32_t radix,
                        DigitNumber* scratch) {
    const int32_t tableTop = radix < TableTop ? radix : TableTop;
    for (int32_t i = 1; i <= tableTop; ++i) {
        if (CompareNumbers(remainder, multiples[i]) < 0)
            return {i - 1, &multiples[i - 1]};
    }
    if (radix <= TableTop)
        return {radix, &multiples[radix]};

    const DigitNumber* previous = &multiples[TableTop];
    for (int32_t i = TableTop + 1; i <= radix; ++i) {
        DigitNumber* next = &scratch[i % 2];
        AddNumbersFull(*previous, multiples[1], *next);
        if (CompareNumbers(remainder, *next) < 0)
            return {i - 1, previous};
        previous = next;
    }
    return {radix, previous};
}

} // namespace

// The quotient is cut, never rounded, after workDigits digits (at most 300) counted from its
// first digit, and ends earlier when a partial remainder becomes exactly zero; the remainder
// is dropped. Operands of at most workDigits digits (the divisor one fewer) give the exact
// quotient so cut: 2 / 3 is fifty sixes. Longer operands lose digits in the capped
// subtractions of the partial remainders. A zero divisor returns 1 with the quotient
// untouched; a zero dividend gives a zero with sign flag 0 and exponent 0.
int DivNumbers(const DigitNumber& dividend, const DigitNumber& divisor, DigitNumber& quotient) {
    // A zero dividend may carry another radix; the quotient is then a zero in its radix.
    assert(dividend.radix == divisor.radix || dividend.length == 0);
    assert(dividend.radix >= 2 || dividend.length == 0);
    int32_t sign = dividend.negative != 0 ? 1 : 0;
    if (divisor.negative != 0)
        sign = ToggledFlag(sign);
    if (divisor.length == 0)
        return 1;
    if (dividend.length == 0) {
        ClearNumber(quotient, dividend.radix);
        return 0;
    }
    // The fast paths read the operands before they write the quotient, which may be either;
    // the plain steps work on copies for the same reason.
    if (fast_paths::DivideExactly(dividend, divisor, sign, quotient) ||
        fast_paths::DivideByPackedSteps(dividend, divisor, sign, quotient))
        return 0;
    DigitNumber remainder;
    DigitNumber unit;
    CopyNumber(dividend, remainder);
    CopyNumber(divisor, unit);
    ClearNumber(quotient, remainder.radix);

    // Magnitudes only from here. Every step depends on the operands' relative positions
    // alone, so both start at exponent 0 and the quotient's exponent is kept aside; no
    // exponent arithmetic below can overflow.
    const int32_t radix = remainder.radix;
    remainder.negative = 0;
    unit.negative = 0;
    int64_t firstPower = static_cast<int64_t>(remainder.exponent) - unit.exponent;
    remainder.exponent = 0;
    unit.exponent = 0;
    if (CompareNumbers(remainder, unit) < 0) {
        unit.exponent = -1;
        --firstPower;
    }
    // Now divisor <= remainder < radix x divisor: the first digit is 1 or more.

    DigitNumber multiples[TableTop + 1];
    ClearNumber(multiples[0], radix);
    CopyNumber(unit, multiples[1]);
    const int32_t tableTop = radix < TableTop ? radix : TableTop;
    for (int32_t i = 2; i <= tableTop; ++i)
        AddNumbersFull(multiples[i - 1], unit, multiples[i]);
    DigitNumber scratch[2];

    // Digit k stands at radix^(firstPower - k). Writing the digits directly leaves the record
    // that placing each nonzero digit with AddDigitAt leaves: zeros between nonzero digits
    // kept, trailing zeros left out.
    int32_t placed = 0;
    for (int32_t k = 0; k < precisionContext.workDigits && k < MaxDigits && remainder.length != 0;
         ++k) {
        const DigitChoice choice = ChooseDigit(remainder, multiples, radix, scratch);
        quotient.digits[k] = choice.digit;
        if (choice.digit != 0) {
            placed = k + 1;
            SubInPlace(remainder, *choice.multiple);
        }
        // The multiples move one place down instead of being formed again.
        for (int32_t i = 0; i <= tableTop; ++i)
            --multiples[i].exponent;
    }
    quotient.length = placed;
    quotient.exponent = ClampExponent(firstPower);
    quotient.negative = sign;
    NormalizeNumber(quotient);
    return 0;
}

// Exact division by a small integer through a multiplication: x / 2 = 5x / 10 in radix 10,
// x / 2 = 8x / 16 in radix 16, x / 16 = 625x / 10^4 in radix 10. Only the capacity of 300
// digits limits the result. Any other pair is the quotient of DivNumbers, cut like it.
void DivBySmall(const DigitNumber& x, int32_t divisor, DigitNumber& y) {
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
    if (factor != 0) {
        MulBySmall(x, factor, y);
        ShiftExponent(y, -places);
        return;
    }
    DivideByInteger(x, divisor, y);
}

namespace number_internal {

void DivideByInteger(const DigitNumber& x, int32_t divisor, DigitNumber& quotient) {
    DigitNumber small;
    ClearNumber(small, x.radix);
    if (divisor != 0) {
        small.digits[0] = divisor;
        small.length = 1;
        NormalizeNumber(small);
    }
    DivNumbers(x, small, quotient);
}

} // namespace number_internal
