// Number-level helpers shared by the engine's sources: exponent arithmetic that cannot
// overflow, the digit cap of sums, sign-flag inversion, the order of digit runs, the tail of
// normalisation, division by an integer and the signed sum behind every addition and
// subtraction.
#pragma once

#include "DigitNumber.h"

#include <cstdint>

namespace number_internal {

// Exponents are 32-bit words; arithmetic on them is done in 64 bits and the result is held
// at the ends of the 32-bit range instead of wrapping around. The calculator keeps exponents
// within a few thousand, so the limits are reached only by a caller that passes extreme ones.
inline int32_t ClampExponent(int64_t exponent) {
    if (exponent > INT32_MAX)
        return INT32_MAX;
    if (exponent < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(exponent);
}

inline void ShiftExponent(DigitNumber& target, int64_t by) {
    target.exponent = ClampExponent(static_cast<int64_t>(target.exponent) + by);
}

// A digit count taken from a precision context, held within 0 to MaxDigits so that no cap
// can reach past the digit words.
inline int32_t DigitCap(int32_t requested) {
    if (requested < 0)
        return 0;
    return requested > MaxDigits ? MaxDigits : requested;
}

// The inverted sign flag: 0 becomes 1, anything else 0.
inline int32_t ToggledFlag(int32_t flag) { return flag == 0 ? 1 : 0; }

// The order of the two records' digit runs read from the same leading position, exponents
// aside: CompareNumbers as if both had one exponent.
int CompareDigitRuns(const DigitNumber& left, const DigitNumber& right);

// Steps 3 to 6 of normalisation (sign fix, leading zeros, leading overflow, trailing zeros)
// for a record whose digits[1] to digits[length - 1] are already in 0 to radix - 1 and whose
// leading word is given as top, which may lie outside the 32-bit range. length is 1 or more.
void FinishNormalization(DigitNumber& target, int64_t top);

// The operations under the public ones that read the precision context: each takes the digit
// cap that its public operation takes from the context (DigitCap(context.workDigits)), so that
// the engine's own steps can run at a cap of their choosing without making a context.

// a + b (negateB false) or a - b (negateB true) with the digit cap given, into out, which is
// neither a nor b. b is only read: its sign flag is inverted in the computation, not in b.
void SignedSum(const DigitNumber& a, const DigitNumber& b, bool negateB, int32_t cap,
               DigitNumber& out);

// DivNumbers with the digit cap given, 0 to MaxDigits.
int DivideAtCap(const DigitNumber& dividend, const DigitNumber& divisor, int32_t cap,
                DigitNumber& quotient);

// quotient = x / divisor, the quotient of DivideAtCap by the record of the integer divisor;
// a zero divisor leaves quotient untouched. quotient may be x.
void DivideByInteger(const DigitNumber& x, int32_t divisor, int32_t cap, DigitNumber& quotient);

// y = x / divisor for the pairs that a multiplication divides exactly (2 in radix 10 and 16,
// 16 in radix 10, see DivBySmall), and true; false for any other pair, y untouched. Reads no
// cap: only the capacity of 300 digits limits the result.
bool DivideExactly(const DigitNumber& x, int32_t divisor, DigitNumber& y);

// ScaleToRadix with the digit cap given.
void ScaleToRadixAtCap(DigitNumber& power, int32_t divisorRadix, int32_t cap);

} // namespace number_internal
