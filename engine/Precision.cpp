// Rounding to the precision context's number of significant digits.
#include "DigitArray.h"
#include "DigitNumber.h"
#include "NumberInternal.h"

#include <cassert>

using namespace digit_array;
using namespace number_internal;

// Keeps totalDigits significant digits, rounding half up on the first dropped digit alone
// (a dropped tail 4999... goes down, 5000... up) on the magnitude, so halves go away from
// zero on both sides; a carry can raise the exponent (forty-one 9s become 10^k). The source
// may be raw: it is normalised in the destination first. A zero source sets only the
// destination's length to 0. The same rule serves any context and any roundMode.
void RoundNumber(const DigitNumber& source, DigitNumber& destination,
                 const PrecisionContext& context) {
    assert(source.length >= 0 && source.length <= MaxDigits);
    if (source.length == 0) {
        destination.length = 0;
        return;
    }
    destination.exponent = source.exponent;
    destination.negative = source.negative;
    destination.radix = source.radix;
    if (&source != &destination)
        MoveDigits(destination.digits, source.digits, source.length);
    destination.length = source.length;
    NormalizeNumber(destination);

    // The count is that of the normalised digits, so the first dropped digit is always a
    // digit of the value: a typed entry whose leading zero makes it one digit longer than
    // the limit passes through unrounded.
    int32_t kept = context.totalDigits;
    if (kept < 1)
        kept = 1;
    if (destination.length <= kept)
        return;
    if (destination.digits[kept] >= destination.radix / 2)
        ++destination.digits[kept - 1];
    destination.length = kept;
    NormalizeNumber(destination);
}
