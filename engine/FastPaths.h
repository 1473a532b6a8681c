// The engine's fast paths: other ways to the very records that the plain steps of division and
// radix conversion leave. Each applies only where it can prove that; otherwise it returns
// false, having written nothing (or, for the powers of 10, what the plain steps would have
// written so far), and the caller runs the plain steps.
#pragma once

#include "DigitNumber.h"

#include <cstdint>

namespace fast_paths {

// Whether the record is normalised: length 1 to 300, every digit in 0 to radix - 1, no
// leading or trailing zero digit.
bool IsNormalizedNonzero(const DigitNumber& number);

// DivNumbers for normalised nonzero operands of radix 10 or 16 whose every partial subtraction
// is exact: a dividend of at most cap digits and a divisor of at most cap - 1, cap being
// workDigits (1 to 300). The quotient is then the exact quotient cut after cap digits, formed
// here by long division in words of several digits. sign is the quotient's sign flag.
bool DivideExactly(const DigitNumber& dividend, const DigitNumber& divisor, int32_t sign,
                   DigitNumber& quotient);

// DivNumbers for any other normalised nonzero operands of radix 10 or 16 (a divisor of at most
// 298 digits): the digit loop run step by step on packed digits, with the same digit cap on
// every partial subtraction.
bool DivideByPackedSteps(const DigitNumber& dividend, const DigitNumber& divisor, int32_t sign,
                         DigitNumber& quotient);

// The digit loop of the table way (decimal to hexadecimal) on packed digits, from entry i, the
// first entry strictly below value. value is normalised; result has its sign flag and radix.
bool ConvertByPackedTable(const DigitNumber& value, int32_t i, DigitNumber& result);

// The starting power of the generic way for hexadecimal to decimal: the largest power of 10
// strictly below a value above 1, otherwise the first power not above it, as the plain steps
// form them one after the other (power stands for 10^place). value is normalised.
bool FindPackedStartingPower(const DigitNumber& value, int32_t targetRadix, DigitNumber& power,
                             int64_t& place);

// The last passes of the digit loop of the generic way for hexadecimal to decimal, on packed
// digits: power stands for 10^place, passes is the number of passes left, and result holds the
// digits placed so far, with its sign flag and its radix, which must be 10. value is
// normalised and not negative; the power must have at most workDigits digits. Returns true
// when the conversion is done (result normalised). Otherwise passesDone tells how many passes
// it took: 0 leaves everything as it was; more leaves value, power, place and result as the
// plain steps leave them after that many passes, the next pass being one that only the plain
// steps can take (a remainder below the exact multiple).
bool ConvertByPackedPowers(DigitNumber& value, DigitNumber& power, int64_t& place, int32_t passes,
                           DigitNumber& result, int32_t& passesDone);

} // namespace fast_paths
