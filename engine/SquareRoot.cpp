// Square root by Newton's iteration in the operand's own radix.
#include "DigitArray.h"
#include "DigitNumber.h"
#include "NumberInternal.h"

using namespace number_internal;

// The root cut toward zero after workDigits significant digits, trailing zeros removed: the
// estimates x_{n+1} = (x_n + X / x_n) / 2 are cut to workDigits digits while each quotient
// is formed to workDigits + max(workDigits / 5, 5) digits, and the iteration stops when an
// estimate repeats or after the pass in which the pass counter, doubled each pass, reaches
// 100 x workDigits (the 13th pass at 50 digits). Not always: next to the square of a short
// root the estimate that repeats can be a unit of its last place off the cut root (0.25 -
// 10^-50 gives 0.4999...9, the cut root ends in 8), and at a few work digits the estimates
// can alternate and end on the upper one (99 at one digit gives 10); the tests list such
// operands (FastPathEquivalence.SquareRootsOffTheCut). x may be raw (the number being typed) and
// may be the result record; a negative x is taken by its magnitude. The divisions run under
// a copy of the context with workDigits raised; the caller's context is only read.
void SqrtNumber(const DigitNumber& x, DigitNumber& result, const PrecisionContext& context) {
    DigitNumber operand;
    CopyNumber(x, operand);
    NormalizeNumber(operand);
    operand.negative = 0;

    if (operand.length == 0) {
        ClearNumber(result, operand.radix);
        return;
    }
    if (operand.length == 1 && operand.exponent == 0 && operand.digits[0] == 1) {
        CopyNumber(operand, result);
        return;
    }

    const int32_t workDigits = context.workDigits;
    int64_t extra = workDigits / 5;
    if (extra < 5)
        extra = 5;
    const int64_t raised = static_cast<int64_t>(workDigits) + extra;
    PrecisionContext iteration = context;
    iteration.workDigits = static_cast<int32_t>(raised > MaxDigits ? MaxDigits : raised);
    const int32_t kept = DigitCap(workDigits);
    const int64_t passLimit = 100 * static_cast<int64_t>(workDigits);

    // The largest digit at half the operand's power: 9 for 2, 90 for 100, 0.09 for 0.001.
    result.digits[0] = operand.radix - 1;
    result.length = 1;
    result.negative = 0;
    result.radix = operand.radix;
    result.reserved = 0;
    result.exponent = static_cast<int32_t>(digit_array::FloorDiv(operand.exponent, 2));

    DigitNumber previous;
    DigitNumber quotient;
    DigitNumber sum;
    int64_t passes = 1;
    do {
        CopyNumber(result, previous);
        DivNumbers(operand, previous, quotient, iteration);
        AddNumbersFull(previous, quotient, sum);
        DivBySmall(sum, 2, result, iteration);
        if (result.length > kept) {
            result.length = kept;
            while (result.length > 0 && result.digits[result.length - 1] == 0)
                --result.length;
        }
        passes *= 2;
    } while (CompareNumbers(previous, result) != 0 && passLimit > passes);
}
