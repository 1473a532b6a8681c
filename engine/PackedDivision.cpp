// The digit loop of DivNumbers on packed digits: long division one digit at a time, each
// partial remainder kept to workDigits places below its leading digit, as the record steps
// define it, sixteen digits to a machine word.
#include "NumberInternal.h"
#include "PackedDigits.h"
#include "PackedKernels.h"

#include <algorithm>
#include <cassert>

using namespace number_internal;
using namespace packed_digits;

namespace {

// Where the runs of one division sit in their window of packed digits. The divisor's leading
// digit is at index lead, and every multiple of the divisor (up to radix x divisor) has its
// leading digit at lead or lead + 1, both in word leadWord with lead + 2, so that the top
// words of the multiples increase strictly and order them. Below lead the window holds every
// digit that a multiple or a capped remainder can keep; above it, room for the remainder.
struct Frame {
    int32_t words;
    int32_t lead;
    int32_t leadWord;
    int32_t topIndex;
};

// lead is the first index of the form 16 q + 13 that leaves max(cap, divisor length) digits
// at and below it; the window ends two places above it, room enough for every remainder (D7).
Frame MakeFrame(int32_t cap, int32_t divisorLength) {
    const int32_t below = std::max(cap, divisorLength);
    const int32_t lead = (below + 2) / kDigitsPerWord * kDigitsPerWord + 13;
    const int32_t words = (lead + 2) / kDigitsPerWord + 1;
    assert(words <= kMaxWindowWords);
    return {words, lead, lead / kDigitsPerWord, words * kDigitsPerWord - 1};
}

// The multiples cut for a subtraction whose remainder leads at index leading: the digits
// below cap places under it dropped. Where none of a multiple's digits lie below, the multiple
// itself serves.
template <int32_t TableSize> struct CutMultiples {
    uint64_t runs[TableSize][kMaxWindowWords];
    const uint64_t* chosen[TableSize];

    void Form(const uint64_t (*multiples)[kMaxWindowWords], int32_t radix, int32_t words,
              int32_t cut, int32_t lowestDigit) {
        for (int32_t i = 0; i <= radix; ++i) {
            if (cut <= lowestDigit) {
                chosen[i] = multiples[i];
                continue;
            }
            Copy(runs[i], multiples[i], words);
            ClearBelow(runs[i], words, cut);
            chosen[i] = runs[i];
        }
    }
};

// The long division itself, for one radix and one frame (Radix, when not 0, is the radix
// known when compiling, as FixedWords, when not 0, is the frame's word count).
//
// The digit loop, step by step as the record steps take it: the digit is the number of the
// multiples 1 x to radix x divisor not above the remainder (so it can reach the radix when a
// multiple lost digits to the cap); the chosen multiple is subtracted with the cap of
// SubInPlace, both operands cut at cap places below the remainder's leading digit; then the
// next place. The remainder moves up one place where the record steps move the multiples
// down, so every cut lies at a fixed index for a given place of the remainder's leading
// digit, and the multiples can be cut once for the two places it takes in all but rare steps.
template <int32_t Radix, int32_t FixedWords>
packed_kernels::QuotientDigits DivideIn(const DigitNumber& dividend, const DigitNumber& divisor,
                                        int32_t cap, const Frame& frame, int32_t* digits) {
    constexpr int32_t kTableSize = (Radix != 0 ? Radix : 16) + 1;
    const int32_t radix = Radix != 0 ? Radix : dividend.radix;
    const RunArithmetic<Radix> arithmetic(radix);
    const int32_t words = FixedWords != 0 ? FixedWords : frame.words;
    const int32_t lead = frame.lead;
    const int32_t leadWord = frame.leadWord;
    const int32_t count = std::min(cap, MaxDigits);

    // D1: normalise. The divisor's leading digit goes to lead; the dividend's goes to the same
    // place, or one place higher when its digits read below the divisor's, so that
    // divisor <= remainder < radix x divisor and the first digit is 1 or more. Dividend digits
    // below the window lie under the cut of the first subtraction, and no comparison before
    // it can tell them apart: the multiples end inside the window.
    const int32_t lower = CompareDigitRuns(dividend, divisor) < 0 ? 1 : 0;
    uint64_t remainder[kMaxWindowWords];
    Pack(dividend.digits, dividend.length, lead + lower, remainder, words);

    // D2: initialise. The multiples 0 x to radix x divisor, each formed from the one before as
    // AddNumbersFull forms them: within 300 digits of its leading digit (only a divisor of 299
    // or 300 digits loses any). Their top words, which order them, and their cuts for a
    // remainder that leads at lead or at lead + 1.
    uint64_t multiples[kTableSize][kMaxWindowWords];
    uint64_t tops[17]; // tops[16] for the radix 16; above the radix, past every remainder

    Clear(multiples[0], words);
    Pack(divisor.digits, divisor.length, lead, multiples[1], words);
    const bool capacityCuts = divisor.length >= MaxDigits - 1;
    for (int32_t i = 2; i <= radix; ++i) {
        Copy(multiples[i], multiples[i - 1], words);
        const int32_t from = capacityCuts ? TopDigit(multiples[i - 1], words) - (MaxDigits - 1) : 0;
        arithmetic.AddFrom(multiples[i], multiples[1], words, from);
        if (capacityCuts)
            ClearBelow(multiples[i], words, TopDigit(multiples[i], words) - (MaxDigits - 1));
    }
    for (int32_t i = 0; i <= 16; ++i)
        tops[i] = i <= radix ? multiples[i][leadWord] : ~uint64_t{0};
    const int32_t lowestDigit = lead - divisor.length + 1;
    CutMultiples<kTableSize> atLead;
    CutMultiples<kTableSize> aboveLead;
    atLead.Form(multiples, radix, words, lead - cap + 1, lowestDigit);
    aboveLead.Form(multiples, radix, words, lead - cap + 2, lowestDigit);

    int32_t placed = 0;
    bool carries = false;
    for (int32_t k = 0; k < count; ++k) {
        // D3: the digit. The top words order the multiples strictly, and they order the
        // remainder against all but a multiple whose top word equals its own, which the whole
        // runs decide. The largest multiple whose top word is not above the remainder's is
        // found by halving the range (16, then 8, 4, 2, 1 multiples).
        const uint64_t top = remainder[leadWord];
        int32_t digit = 0;
        if (tops[16] <= top) {
            digit = 16;
        } else {
            for (int32_t step = 8; step >= 1; step /= 2)
                digit += tops[digit + step] <= top ? step : 0;
        }
        if (digit > 0 && tops[digit] == top && Compare(remainder, multiples[digit], words) < 0)
            --digit;
        digits[k] = digit;

        if (digit != 0) {
            // D4: multiply and subtract: the chosen multiple, both cut at cap places below the
            // remainder's leading digit. Only the dividend can hold digits below that cut:
            // every later remainder ends at or above the cut that formed it, and the cut rises
            // by at most the one place that the remainder moves up.
            const int32_t leading = TopDigit(remainder, words);
            if (k == 0)
                ClearBelow(remainder, words, leading - cap + 1);
            uint64_t borrow;
            if (leading == lead)
                borrow = arithmetic.SubFrom(remainder, atLead.chosen[digit], words, 0);
            else if (leading == lead + 1)
                borrow = arithmetic.SubFrom(remainder, aboveLead.chosen[digit], words, 0);
            else
                borrow = arithmetic.SubFrom(remainder, multiples[digit], words, leading - cap + 1);
            assert(borrow == 0);
            (void)borrow;
            placed = k + 1;
            carries = carries || digit == radix;
            // D5: test the remainder: an exact quotient ends here, without trailing zeros.
            if (IsZero(remainder, words))
                break;
        }

        // D6, the add-back of a digit estimated one too large, has no counterpart: D3 compares
        // before anything is subtracted. D7: the next place. After a digit below the radix the
        // remainder is below divisor + u, u the unit of the cut; after the digit radix (taken
        // only by a remainder below radix x (divisor + u)), below (radix + 1) x u. From three
        // work digits up u is at most radix^(lead - 1); below three there are at most two
        // places. Either way the remainder, moved up one place, stays below radix^(lead + 3),
        // inside the frame.
        assert(k + 1 == count || DigitAt(remainder, frame.topIndex) == 0);
        if (k + 1 < count)
            ShiftUp(remainder, words, 1);
    }
    return {placed, lower, carries};
}

} // namespace

namespace packed_kernels {

bool IsNormalizedNonzero(const DigitNumber& number) {
    if (number.length < 1 || number.length > MaxDigits || number.radix < 2)
        return false;
    if (number.digits[0] == 0 || number.digits[number.length - 1] == 0)
        return false;
    const uint32_t radix = static_cast<uint32_t>(number.radix);
    uint32_t outside = 0;
    for (int32_t i = 0; i < number.length; ++i)
        outside |= static_cast<uint32_t>(static_cast<uint32_t>(number.digits[i]) >= radix);
    return outside == 0;
}

QuotientDigits DivideDigits(const DigitNumber& dividend, const DigitNumber& divisor, int32_t cap,
                            int32_t* digits) {
    assert(IsNormalizedNonzero(dividend) && IsNormalizedNonzero(divisor));
    assert(dividend.radix == divisor.radix && cap >= 1 && cap <= MaxDigits);
    const Frame frame = MakeFrame(cap, divisor.length);
    // The frame of every division of up to 61 digits is compiled for its four words.
    if (dividend.radix == 10)
        return frame.words == 4 ? DivideIn<10, 4>(dividend, divisor, cap, frame, digits)
                                : DivideIn<10, 0>(dividend, divisor, cap, frame, digits);
    if (dividend.radix == 16)
        return frame.words == 4 ? DivideIn<16, 4>(dividend, divisor, cap, frame, digits)
                                : DivideIn<16, 0>(dividend, divisor, cap, frame, digits);
    return DivideIn<0, 0>(dividend, divisor, cap, frame, digits);
}
} // namespace packed_kernels
