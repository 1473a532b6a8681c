// The programmer's operators on values, where no word is chosen (the floating format): AND,
// OR, XOR, NOT and the shifts on the integer parts of the values, taken as two's complement
// integers of unlimited width, and Mod, the exact remainder of the values themselves.
#pragma once

#include "Commands.h"
#include "DigitNumber.h"

#include <cstdint>

// How an operation on values ended.
enum class ValueOutcome {
    Written,        // the result is written
    DivisionByZero, // Mod by zero; the result is untouched
    OutOfRange,     // the result's exponent lies beyond what a register stores (IsStorable),
                    // or an operand's beyond what a register holds; the result is untouched
};

// left op right, for op AND, OR, XOR, ShiftLeft, ShiftRight or Mod, written in radix (10 or
// 16, the input radix), its digits after the 50th dropped toward zero, normalised; a zero
// result is a cleared record of radix:
//  - AND, OR, XOR combine the integer parts (cut toward zero) as Python's integers do: -1 AND
//    255 is 255, -6 OR 1 is -5, 1.5 AND 1 is 1;
//  - a shift by n multiplies the integer part of left by 2^n, or divides it by 2^n rounding
//    toward minus infinity (-7 >> 1 is -4), n being the integer part of right (toward zero),
//    a negative n shifting the other way; 1 << 400 is written, as 2^400 is stored;
//  - Mod is left - right * q with q = left / right cut to an integer toward zero, exactly,
//    fractions kept: 7.5 Mod 2 is 1.5, -7 Mod 3 is -1, 7 Mod -3 is 1, 10^90 Mod 7 is 1.
// The operands are normalised registers; a zero may be of radix 10 while radix is 16, and
// Mod takes the other operands in radix.
ValueOutcome CombineValues(Operator op, const DigitNumber& left, const DigitNumber& right,
                           int32_t radix, DigitNumber& result);

// NOT: -x - 1 of the integer part x of value (cut toward zero): 5 gives -6, 2.9 gives -3,
// -2.9 gives 1. Written as CombineValues writes its results; a register's value is never out
// of range.
ValueOutcome InvertValue(const DigitNumber& value, int32_t radix, DigitNumber& result);
