// Radix conversion: decimal to hexadecimal through the table of powers of 16, every other
// pair by powers of the target radix formed in the source radix.
#include "DigitNumber.h"
#include "PackedKernels.h"
#include "NumberInternal.h"

#include <cassert>

using namespace number_internal;

DigitNumber powerTable[PowerTableSize];

namespace {

constexpr int32_t TableOne = 100; // the entry that holds 16^0
constexpr int32_t TableLast = PowerTableSize - 1;

// Decimal to hexadecimal. Each hexadecimal digit counts how often its power of 16 can be
// subtracted from the remainder, from the first power strictly below the value down to
// 16^-100, for at most workDigits digits; the fraction is cut, not rounded (0.1 gives 0.1
// and forty-nine 9s). The subtractions keep workDigits places of the remainder. A value
// that is exactly a power of 16 first comes out as the digit 16 one place lower, which
// normalisation carries; 16^-100 itself, below which no entry lies, is given the digit 1 at
// 16^-100 directly. Returns 1, leaving the zero, outside 16^-100 to 10^123.
int ConvertByTable(const DigitNumber& value, int32_t cap, DigitNumber& result) {
    EnsurePowerTables();
    if (value.exponent > powerTable[0].exponent + packed_kernels::kTableHeadroom)
        return 1;
    if (CompareNumbers(value, powerTable[TableLast]) < 0)
        return 1;

    int32_t i = 0;
    while (i <= TableLast && CompareNumbers(value, powerTable[i]) != 1)
        ++i;
    if (i > TableLast) {
        result.digits[0] = 1;
        result.length = 1;
        result.exponent = TableOne - TableLast;
        return 0;
    }

    if (cap >= 1)
        result.length = packed_kernels::ConvertByTable(value, i, cap, result.digits);
    result.exponent = TableOne - i;
    NormalizeNumber(result);
    return 0;
}

// Hexadecimal to decimal or to radix 2. The powers of the target radix are formed in radix
// 16: upward by multiplying, exact; downward exact for radix 2 and cut after workDigits
// digits for radix 10. Each digit counts the multiples of its power that do not exceed the
// remainder, so it can reach the radix when the value is exactly a power (hexadecimal A
// first gives the digit 10 at 10^0). Integers end when the remainder clears; fractions of
// radix 10 fill all 300 positions, the digits below about the 60th place coming from the cut
// powers.
void ConvertByPowers(const DigitNumber& value, int32_t radix, int32_t cap, DigitNumber& result) {
    if (cap < 1)
        return;
    const packed_kernels::ConvertedDigits converted =
        packed_kernels::ConvertByPowers(value, radix, cap, result.digits);
    result.length = converted.count;
    result.exponent = ClampExponent(converted.firstPlace);
    NormalizeNumber(result);
}

} // namespace

// 16^100 down to 16^-100, exact: multiplying by 16 upward and dividing by 16 (x 625, four
// places down) downward never loses a digit; 16^-100 has 280 digits.
void BuildPowerTables() {
    DigitNumber& one = powerTable[TableOne];
    ClearNumber(one, 10);
    one.digits[0] = 1;
    one.length = 1;
    for (int32_t i = TableOne - 1; i >= 0; --i)
        MulBySmall(powerTable[i + 1], 16, powerTable[i]);
    for (int32_t i = TableOne + 1; i <= TableLast; ++i)
        DivideExactly(powerTable[i - 1], 16, powerTable[i]);
}

// The table is built by its first reader, not at start: its steps are exact and read no
// precision context, so it is the same table whenever it is built. Its last entry, 16^-100,
// is zero only before the build.
void EnsurePowerTables() {
    if (powerTable[TableLast].length == 0)
        BuildPowerTables();
}

// Writes the source in the target radix, cut toward zero, normalised, with the source's
// sign flag (a zero comes out with sign flag 0). The source may be raw and may be the result
// record itself: it is read before the result is written. Returns 1 for a decimal value
// outside the table of powers of 16, and for a pair other than decimal to hexadecimal,
// hexadecimal to decimal and hexadecimal to radix 2 (which no caller asks for), leaving a
// zero with the source's sign flag; otherwise 0.
int ConvertRadix(const DigitNumber& source, int32_t targetRadix, DigitNumber& result,
                 const PrecisionContext& context) {
    DigitNumber value;
    CopyNumber(source, value);
    const int32_t sourceNegative = source.negative;
    value.negative = 0;
    NormalizeNumber(value);

    ClearNumber(result, targetRadix);
    if (value.length == 0)
        return 0;
    result.negative = sourceNegative;
    const int32_t cap = DigitCap(context.workDigits);
    if (value.radix == 10 && targetRadix == 16)
        return ConvertByTable(value, cap, result);
    if (value.radix == 16 && (targetRadix == 10 || targetRadix == 2)) {
        ConvertByPowers(value, targetRadix, cap, result);
        return 0;
    }
    return 1;
}

// power = power / divisorRadix. When the divisor divides the power's radix (2 in radix 16)
// this is an exact multiplication and one place down; otherwise (10 in radix 16) it is a
// DivNumbers by the one-digit divisor, cut after workDigits digits.
void ScaleToRadix(DigitNumber& power, int32_t divisorRadix, const PrecisionContext& context) {
    ScaleToRadixAtCap(power, divisorRadix, DigitCap(context.workDigits));
}

namespace number_internal {

void ScaleToRadixAtCap(DigitNumber& power, int32_t divisorRadix, int32_t cap) {
    if (divisorRadix != 0 && power.radix % divisorRadix == 0) {
        MulBySmall(power, power.radix / divisorRadix, power);
        ShiftExponent(power, -1);
        return;
    }
    DivideByInteger(power, divisorRadix, cap, power);
}

} // namespace number_internal
