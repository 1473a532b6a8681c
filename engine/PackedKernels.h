// The engine's inner loops on packed digits (PackedDigits.h) and machine words, shared by the
// operations that need them: the loops of division and the digit loops of radix conversion. Each
// takes normalised records, completes its work and writes only its own outputs.
#pragma once

#include "DigitNumber.h"

#include <cstdint>

namespace packed_kernels {

// Whether the record is normalised and nonzero: length 1 to 300, every digit in 0 to
// radix - 1, no leading or trailing zero digit.
bool IsNormalizedNonzero(const DigitNumber& number);

// The digits of the quotient of DivNumbers, for normalised nonzero operands of one radix from
// 2 to 16 and a cap (workDigits) of 1 or more: count digits, from the first quotient digit
// down, each from 0 to the radix (a digit equal to the radix, left by a multiple that lost
// digits to the cap, is carried by the caller's normalisation: carries says whether there is
// one); the first and the last are not 0. The first digit stands at
// radix^(dividend.exponent - divisor.exponent - lower).
struct QuotientDigits {
    int32_t count;
    int32_t lower;
    bool carries;
};
QuotientDigits DivideDigits(const DigitNumber& dividend, const DigitNumber& divisor, int32_t cap,
                            int32_t* digits);

// The same digits for radix 10 or 16 where no partial subtraction reaches below the cap (a
// dividend of at most cap digits, a divisor of fewer): the exact quotient cut after cap
// digits, formed by long division in words of several digits.
QuotientDigits DivideExactly(const DigitNumber& dividend, const DigitNumber& divisor, int32_t cap,
                             int32_t* digits);

} // namespace packed_kernels

namespace fast_paths {

bool ConvertByPackedTable(const DigitNumber& value, int32_t i, DigitNumber& result);
bool FindPackedStartingPower(const DigitNumber& value, int32_t targetRadix, DigitNumber& power,
                             int64_t& place);
bool ConvertByPackedPowers(DigitNumber& value, DigitNumber& power, int64_t& place, int32_t passes,
                           DigitNumber& result, int32_t& passesDone);

} // namespace fast_paths
