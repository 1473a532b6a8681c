// The digit loop of DivNumbers on packed digits, for operands whose partial subtractions the
// digit cap can cut: each step compares the remainder with the multiples of the divisor,
// subtracts the chosen one cut at workDigits places below the remainder's leading digit, and
// moves on one place, as the plain steps do, but sixteen digits to a machine word.
#include "DigitNumber.h"
#include "FastPaths.h"
#include "NumberInternal.h"
#include "PackedDigits.h"

#include <algorithm>
#include <cassert>

using namespace number_internal;
using namespace packed_digits;

namespace {

// The remainder, the multiples and the divisor share one window. Index lead holds the
// divisor's leading digit; the two places above it hold what the multiples and the remainder
// carry beyond it, and the window reaches down past the lowest digit that a remainder or a
// multiple can hold, max(cap, divisor length) places below the top. Instead of moving the
// multiples down one place after each digit, the remainder moves up one place.
//
// Every step leaves what the plain step leaves: the digit is the number of multiples 1 x to
// radix x not above the remainder (the multiples are exact below 299 digits), and the
// difference keeps the positions from the remainder's leading digit down to cap places, the
// digits of both operands below them dropped. Dividend digits below the window lie below that
// cut at the first subtraction, and no comparison before it can tell them apart. Should a
// remainder ever outgrow the window, the step gives up and the plain steps run instead.
template <int32_t Radix>
bool DivideIn(const DigitNumber& dividend, const DigitNumber& divisor, int32_t sign, int32_t cap,
              DigitNumber& quotient) {
    using Arithmetic = RunArithmetic<Radix>;
    const int32_t span = std::max(cap, divisor.length) + 2;
    const int32_t words = (span + kDigitsPerWord - 1) / kDigitsPerWord;
    assert(words <= kMaxWords);
    const int32_t topIndex = words * kDigitsPerWord - 1;
    const int32_t lead = topIndex - 2;

    const int32_t lower = CompareDigitRuns(dividend, divisor) < 0 ? 1 : 0;
    const int64_t firstPower = static_cast<int64_t>(dividend.exponent) - divisor.exponent - lower;

    uint64_t remainder[kMaxWords];
    uint64_t multiples[Radix + 1][kMaxWords];
    Pack(dividend.digits, dividend.length, lead + lower, remainder, words);
    Clear(multiples[0], words);
    Pack(divisor.digits, divisor.length, lead, multiples[1], words);
    for (int32_t i = 2; i <= Radix; ++i) {
        Copy(multiples[i], multiples[i - 1], words);
        Arithmetic::AddFrom(multiples[i], multiples[1], words, 0);
    }

    int32_t digits[MaxDigits];
    int32_t placed = 0;
    for (int32_t k = 0; k < cap && !IsZero(remainder, words); ++k) {
        // The largest d with d x divisor not above the remainder; the multiples increase.
        int32_t low = 0;
        int32_t high = Radix;
        while (low < high) {
            const int32_t middle = (low + high + 1) / 2;
            if (Compare(multiples[middle], remainder, words) <= 0)
                low = middle;
            else
                high = middle - 1;
        }
        digits[k] = low;
        if (low != 0) {
            const int32_t cut = TopDigit(remainder, words) - cap + 1;
            ClearBelow(remainder, words, cut);
            if (Arithmetic::SubFrom(remainder, multiples[low], words, cut) != 0)
                return false;
            placed = k + 1;
        }
        if (k + 1 < cap) {
            if (DigitAt(remainder, topIndex) != 0)
                return false;
            ShiftUp(remainder, words, 1);
        }
    }

    quotient.negative = sign;
    quotient.length = placed;
    quotient.exponent = ClampExponent(firstPower);
    quotient.radix = Radix;
    quotient.reserved = 0;
    for (int32_t i = 0; i < placed; ++i)
        quotient.digits[i] = digits[i];
    NormalizeNumber(quotient); // a digit of radix (from a cut multiple) carries upward
    return true;
}

} // namespace

namespace fast_paths {

bool DivideByPackedSteps(const DigitNumber& dividend, const DigitNumber& divisor, int32_t sign,
                         DigitNumber& quotient) {
    const int32_t cap = DigitCap(precisionContext.workDigits);
    if (cap < 1 || dividend.radix != divisor.radix || divisor.length > MaxDigits - 2)
        return false;
    if (!IsNormalizedNonzero(dividend) || !IsNormalizedNonzero(divisor))
        return false;
    if (dividend.radix == 10)
        return DivideIn<10>(dividend, divisor, sign, cap, quotient);
    if (dividend.radix == 16)
        return DivideIn<16>(dividend, divisor, sign, cap, quotient);
    return false;
}

} // namespace fast_paths
