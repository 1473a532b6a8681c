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
// leading digit at lead or lead + 1, both in word leadWord, so that the top words of the
// multiples increase strictly and order them. Below lead the window holds every digit that a
// multiple or a capped remainder can keep; above it, headroom for the remainder.
struct Frame {
    int32_t words;
    int32_t lead;
    int32_t leadWord;
    int32_t topIndex;
};

// lead is the first index of the form 16 q + 13 that leaves max(cap, divisor length) digits
// at and below it. A narrow frame has two places above lead: the remainder stays below
// radix^2 x divisor in every division whose multiples keep their last digits under the cap.
// A wide frame has cap + 2 places above lead, room for any remainder (see DivideIn).
Frame MakeFrame(int32_t cap, int32_t divisorLength, bool wide) {
    const int32_t below = std::max(cap, divisorLength);
    const int32_t lead = (below + 2) / kDigitsPerWord * kDigitsPerWord + 13;
    const int32_t top = wide ? lead + cap + 2 : lead + 2;
    const int32_t words = top / kDigitsPerWord + 1;
    assert(words <= kMaxDivisionWords);
    return {words, lead, lead / kDigitsPerWord, words * kDigitsPerWord - 1};
}

// The multiples cut for a subtraction whose remainder leads at index leading: the digits
// below cap places under it dropped. Where none of a multiple's digits lie below, the multiple
// itself serves.
template <int32_t Radix> struct CutMultiples {
    uint64_t runs[Radix + 1][kMaxDivisionWords];
    const uint64_t* chosen[Radix + 1];

    void Form(const uint64_t (*multiples)[kMaxDivisionWords], int32_t words, int32_t cut,
              int32_t lowestDigit) {
        for (int32_t i = 0; i <= Radix; ++i) {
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

// The long division itself, for one radix and one frame (FixedWords, when not 0, is the
// frame's word count known when compiling). Returns false, having written only its scratch
// digits, when the remainder outgrows a narrow frame; a wide frame always completes.
//
// The digit loop, step by step as the record steps take it: the digit is the number of the
// multiples 1 x to radix x divisor not above the remainder (so it can reach the radix when a
// multiple lost digits to the cap); the chosen multiple is subtracted with the cap of
// SubInPlace, both operands cut at cap places below the remainder's leading digit; then the
// next place. The remainder moves up one place where the record steps move the multiples
// down, so every cut lies at a fixed index for a given place of the remainder's leading
// digit, and the multiples can be cut once for the two places it takes in all but rare steps.
template <int32_t Radix, int32_t FixedWords>
bool DivideIn(const DigitNumber& dividend, const DigitNumber& divisor, int32_t cap,
              const Frame& frame, int32_t* digits, packed_kernels::QuotientDigits& result) {
    using Arithmetic = RunArithmetic<Radix>;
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
    uint64_t remainder[kMaxDivisionWords];
    Pack(dividend.digits, dividend.length, lead + lower, remainder, words);

    // D2: initialise. The multiples 0 x to radix x divisor, each formed from the one before as
    // AddNumbersFull forms them: within 300 digits of its leading digit (only a divisor of 299
    // or 300 digits loses any). Their top words, which order them, and their cuts for a
    // remainder that leads at lead or at lead + 1.
    uint64_t multiples[Radix + 1][kMaxDivisionWords];
    uint64_t tops[Radix + 1];
    Clear(multiples[0], words);
    Pack(divisor.digits, divisor.length, lead, multiples[1], words);
    const bool capacityCuts = divisor.length >= MaxDigits - 1;
    for (int32_t i = 2; i <= Radix; ++i) {
        Copy(multiples[i], multiples[i - 1], words);
        const int32_t from = capacityCuts ? TopDigit(multiples[i - 1], words) - (MaxDigits - 1) : 0;
        Arithmetic::AddFrom(multiples[i], multiples[1], words, from);
        if (capacityCuts)
            ClearBelow(multiples[i], words, TopDigit(multiples[i], words) - (MaxDigits - 1));
    }
    for (int32_t i = 0; i <= Radix; ++i)
        tops[i] = multiples[i][leadWord];
    const int32_t lowestDigit = lead - divisor.length + 1;
    CutMultiples<Radix> atLead;
    CutMultiples<Radix> aboveLead;
    atLead.Form(multiples, words, lead - cap + 1, lowestDigit);
    aboveLead.Form(multiples, words, lead - cap + 2, lowestDigit);

    int32_t placed = 0;
    bool carries = false;
    for (int32_t k = 0; k < count; ++k) {
        // D3: the digit. Every multiple lies within word leadWord; a remainder reaching above
        // it is above them all. Otherwise the top words order the multiples strictly, and they
        // order the remainder against all but a multiple whose top word equals its own, which
        // the whole runs decide.
        int32_t digit = 0;
        bool above = false;
        for (int32_t w = leadWord + 1; w < words; ++w)
            above = above || remainder[w] != 0;
        if (above) {
            digit = Radix;
        } else {
            const uint64_t top = remainder[leadWord];
            for (int32_t i = 1; i <= Radix; ++i)
                digit += static_cast<int32_t>(tops[i] <= top);
            if (digit > 0 && tops[digit] == top && Compare(remainder, multiples[digit], words) < 0)
                --digit;
        }
        digits[k] = digit;

        if (digit != 0) {
            // D4: multiply and subtract: the chosen multiple, both cut at cap places below the
            // remainder's leading digit. Only the dividend can hold digits below that cut:
            // every later remainder ends at or above the cut that formed it, and the cut rises
            // by at most the one place that the remainder moves up. A cut above every
            // multiple's digits subtracts nothing: the remainder, above radix x divisor, stays
            // so, and every digit from here on is the radix.
            const int32_t leading = TopDigit(remainder, words);
            const int32_t cut = leading - cap + 1;
            if (cut > lead + 1) {
                for (int32_t rest = k; rest < count; ++rest)
                    digits[rest] = Radix;
                placed = count;
                carries = true;
                break;
            }
            if (k == 0)
                ClearBelow(remainder, words, cut);
            uint64_t borrow;
            if (leading == lead)
                borrow = Arithmetic::SubFrom(remainder, atLead.chosen[digit], words, 0);
            else if (leading == lead + 1)
                borrow = Arithmetic::SubFrom(remainder, aboveLead.chosen[digit], words, 0);
            else
                borrow = Arithmetic::SubFrom(remainder, multiples[digit], words, cut);
            assert(borrow == 0);
            (void)borrow;
            placed = k + 1;
            carries = carries || digit == Radix;
            // D5: test the remainder: an exact quotient ends here, without trailing zeros.
            if (IsZero(remainder, words))
                break;
        }

        // D7: the next place. (D6, the add-back of a digit estimated one too large, has no
        // counterpart: D3 compares before anything is subtracted.)
        if (k + 1 < count) {
            if (DigitAt(remainder, frame.topIndex) != 0)
                return false;
            ShiftUp(remainder, words, 1);
        }
    }
    result = {placed, lower, carries};
    return true;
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
    QuotientDigits result{0, 0, false};
    const auto divide = [&](auto radix) {
        constexpr int32_t kRadix = radix();
        const Frame narrow = MakeFrame(cap, divisor.length, false);
        if constexpr (kRadix == 10 || kRadix == 16) {
            // The frame of every division of up to 61 digits, compiled for its four words.
            if (narrow.words == 4) {
                if (DivideIn<kRadix, 4>(dividend, divisor, cap, narrow, digits, result))
                    return true;
            } else if (DivideIn<kRadix, 0>(dividend, divisor, cap, narrow, digits, result)) {
                return true;
            }
        } else if (DivideIn<kRadix, 0>(dividend, divisor, cap, narrow, digits, result)) {
            return true;
        }
        return DivideIn<kRadix, 0>(dividend, divisor, cap, MakeFrame(cap, divisor.length, true),
                                   digits, result);
    };
    const bool done = WithRadix(dividend.radix, false, divide);
    assert(done);
    (void)done;
    return result;
}

} // namespace packed_kernels
