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

// The places that a value of the table way leads above the first entry below it, at most:
// entries lead one or two decimal places apart (10 < 16 < 100), and ConvertRadix refuses a
// value that leads more than that above the first entry.
constexpr int32_t kTableHeadroom = 2;
static_assert(16 >= 10 && 16 < 10 * 10); // 16 has two decimal places

// The digits of the table way of ConvertRadix (decimal to hexadecimal) for a normalised
// nonzero decimal value, from entry i of the power table, the first entry strictly below it:
// returns their count, from the first digit (at 16^(100 - i)) down; a digit may exceed 15
// (the first one of a value above 16^100), the caller's normalisation carries it. cap is
// workDigits, 1 to 300.
int32_t ConvertByTable(const DigitNumber& value, int32_t i, int32_t cap, int32_t* digits);

// The digits of the way of the powers of ConvertRadix, hexadecimal to decimal (targetRadix
// 10) or to radix 2, for a normalised nonzero hexadecimal value: digits[0] to digits[count - 1]
// at targetRadix^firstPlace down, each from 0 to the target radix (a digit equal to it is
// carried by the caller's normalisation); digits up to the 300th are written.
struct ConvertedDigits {
    int32_t count;
    int64_t firstPlace;
};
ConvertedDigits ConvertByPowers(const DigitNumber& value, int32_t targetRadix, int32_t cap,
                                int32_t* digits);

} // namespace packed_kernels
