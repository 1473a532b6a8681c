// The loop of DivNumbers: long division, each partial remainder kept to workDigits places
// below its leading digit as the record steps define it, with the remainder and the divisor's
// multiples held as binary integers in limbs (Limbs.h).
//
// Digit for digit, the loop must give what the plain long division on records gives, the
// reference division ReferenceDivideDigits in tests/engine/reference/: each digit the number
// of the multiples 1 x to radix x divisor (sums of the divisor, capped at 300 digits as
// AddNumbersFull caps them) not above the remainder; that multiple subtracted as SubInPlace
// subtracts it, both cut at workDigits places below the remainder's leading digit; the next
// place; until workDigits digits or a zero remainder. Two loops do it: DivideCapped a digit a
// step where the cut can reach a multiple, DivideExact a word of digits a step where it cannot
// and the quotient is exact. D1 is shared.
//
// The invariants, numbered where they start to hold and cited at the asserts. r is the
// remainder, v the divisor, b the radix, in the divisor's frame (see Frame) and times 2^shift;
// u is the unit of the cut of a step's subtraction.
// (1) After D1: v <= r < b v (r counting the dividend's places at and above place 0).
// (2) The estimate e of D3, floor(x T / 2^64) with x the top limb of r, T = floor((2^64 - 1) /
//     (D + 1)) and D the top limb of v, is at most 2 below the number q of multiples not above
//     r: e <= q <= e + 2. For r >= x 2^(64 (n - 1)) and v < (D + 1) 2^(64 (n - 1)) give
//     q >= floor(x / (D + 1)) >= e; r < (x + 1) 2^(64 (n - 1)) and v >= D 2^(64 (n - 1)) give
//     q <= floor(x / (D + 1)) + 1 when x < D^2; and x T / 2^64 > x / (D + 1) - 1 when x < 2^63.
//     Both hold while r's top bit is clear ((4), (5)) and D >= 2^32 (the headroom below).
// (3) DivideCapped, after D4: r < v + u after a digit below b, r < (b + 1) u after the digit b.
// (4) DivideCapped, at D3: r < b^(divisorLength + 2) <= b^3 v (D7), so r's top bit is clear.
// (5) DivideExact, after D6: r < v; so at D3, r moved up width places, r < b^width v <= 2^30 v,
//     and r's top bit is clear.
#include "LimbConversion.h"
#include "Limbs.h"
#include "NumberInternal.h"
#include "PackedKernels.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

using namespace limbs;
using namespace number_internal;

namespace {

// Free bits kept above the divisor in its limbs, so that every remainder's top bit is clear:
// by (4) a remainder of DivideCapped stays below radix^3 x divisor, radix^3 at most 2^12; by
// (5) one of DivideExact below radix^width x divisor, radix^width at most 2^kWordBits. The
// divisor's top limb keeps at least 33 bits either way, as (2) needs.
constexpr int32_t kMaxRadix = 16;
constexpr int32_t kCappedHeadroomBits = 13;
static_assert(int64_t{1} << (kCappedHeadroomBits - 1) >=
              int64_t{kMaxRadix} * kMaxRadix * kMaxRadix);
constexpr int32_t kWordBits = 30;
constexpr int32_t kWordHeadroomBits = kWordBits + 1;
static_assert(64 - kWordHeadroomBits >= 33 && 64 - kCappedHeadroomBits >= 33);
// 300 hexadecimal digits and the headroom.
constexpr int32_t kMaxLimbs = (4 * MaxDigits + kWordHeadroomBits + 63) / 64;
// The multiples 0 x to 16 x the divisor.
constexpr int32_t kMaxMultiples = kMaxRadix + 1;

// One division's integers. Places are counted in the divisor's frame: place 0 is the
// divisor's last digit, so the divisor is an integer of divisorLength places, and after each
// quotient digit the frame moves one place down the remainder (the remainder is multiplied by
// the radix). All of them are multiplied by 2^shift, which gives the headroom.
struct Frame {
    int32_t radix;
    int32_t limbs;
    int32_t shift;
    int32_t divisorLength;
    int32_t cap;
    const DigitNumber* divisor;
    const uint64_t* divisorLimbs; // the divisor times 2^shift, in limbs

    // The places that the cap removes from a multiple subtracted from a remainder of
    // divisorLength + level places (level 0, 1 or 2): every place below cap places under the
    // remainder's leading one; 0 or less where the cut lies below the multiple.
    int32_t CutPlaces(int32_t level) const { return divisorLength + level - cap; }

    // Whether the cut can reach a multiple: a remainder leading one place above the divisor
    // keeps cap places, fewer than the divisor and its one place more.
    bool IsCapped() const { return CutPlaces(1) >= 1; }
};

// The multiples of the divisor and their cuts.
struct Multiples {
    // runs[i] = i x divisor, formed as AddNumbersFull forms them: only a divisor of 300
    // digits loses digits, the last place of a multiple of 301 places.
    uint64_t runs[kMaxMultiples][kMaxLimbs];
    // What each multiple loses to that capacity: the divisor's last digit, left out of the
    // sum (lostAdded), and the sum's last place (lostSum), in units of place 0.
    int32_t lostAdded[kMaxMultiples];
    int32_t lostSum[kMaxMultiples];
    bool capacityCuts;
    // radix^divisorLength and radix^(divisorLength + 1): a remainder at or above the first
    // leads one place above the divisor's leading digit, at or above the second two places.
    uint64_t placeOne[kMaxLimbs];
    uint64_t placeTwo[kMaxLimbs];
    // The multiples cut for a remainder leading `level` places above the divisor's leading
    // digit, where the cut reaches into them; otherwise the multiples themselves.
    uint64_t cutRuns[3][kMaxMultiples][kMaxLimbs];
    const uint64_t (*cut[3])[kMaxLimbs];
};

// The multiples cut at `places` places (1 or more): each loses its value modulo
// radix^places, which is followed multiple by multiple from the divisor's last places.
template <int32_t Radix, int32_t FixedLimbs>
void FormCutMultiples(const Frame& frame, Multiples& multiples, const DigitNumber& divisor,
                      int32_t places, uint64_t (*runs)[kMaxLimbs]) {
    const int32_t n = FixedLimbs != 0 ? FixedLimbs : frame.limbs;
    const int32_t radix = Radix != 0 ? Radix : frame.radix;
    if constexpr (Radix == 16) {
        // Places are four bits each: the cut clears the bits below them.
        const int32_t bits = frame.shift + 4 * places;
        for (int32_t i = 0; i <= radix; ++i) {
            for (int32_t w = 0; w < n; ++w) {
                const int32_t below = bits - 64 * w;
                const uint64_t kept =
                    below <= 0 ? ~uint64_t{0} : (below >= 64 ? 0 : ~uint64_t{0} << below);
                runs[i][w] = multiples.runs[i][w] & kept;
            }
        }
        return;
    }
    uint64_t modulus[kMaxLimbs];
    uint64_t low[kMaxLimbs];
    uint64_t lost[kMaxLimbs];
    LimbsFromPower<Radix>(places, radix, frame.shift, modulus, n);
    const int32_t lowCount = std::min(places, divisor.length);
    LimbsFromDigits<Radix>(divisor.digits + divisor.length - lowCount, lowCount, 0, radix,
                           frame.shift, low, n);
    Clear(lost, n);
    Clear(runs[0], n);
    for (int32_t i = 1; i <= radix; ++i) {
        // lost = runs[i] mod radix^places, formed from the one before: the divisor's last
        // places added, the places lost to the capacity taken off.
        Add(lost, low, n);
        if (multiples.capacityCuts)
            SubtractShifted(lost, n, static_cast<uint64_t>(multiples.lostAdded[i]), frame.shift);
        if (!Less(lost, modulus, n))
            Subtract(lost, modulus, n);
        if (multiples.capacityCuts)
            SubtractShifted(lost, n, static_cast<uint64_t>(multiples.lostSum[i]), frame.shift);
        Copy(runs[i], multiples.runs[i], n);
        Subtract(runs[i], lost, n);
    }
}

// D2 for the divisor: its multiples, and their cuts at the levels a remainder leads at in
// all but rare steps.
template <int32_t Radix, int32_t FixedLimbs>
void FormMultiples(const Frame& frame, const DigitNumber& divisor, const uint64_t* divisorLimbs,
                   Multiples& multiples) {
    const int32_t n = FixedLimbs != 0 ? FixedLimbs : frame.limbs;
    const int32_t radix = Radix != 0 ? Radix : frame.radix;
    assert(frame.IsCapped());
    LimbsFromPower<Radix>(frame.divisorLength, radix, frame.shift, multiples.placeOne, n);
    Copy(multiples.placeTwo, multiples.placeOne, n);
    MulWord(multiples.placeTwo, multiples.placeTwo, n, static_cast<uint64_t>(radix));

    uint64_t(*runs)[kMaxLimbs] = multiples.runs;
    Clear(runs[0], n);
    Copy(runs[1], divisorLimbs, n);
    multiples.capacityCuts = divisor.length == MaxDigits;
    multiples.lostAdded[1] = multiples.lostSum[1] = 0;
    const int32_t lastDigit = divisor.digits[divisor.length - 1];
    int32_t lastPlace = lastDigit; // runs[i - 1] mod radix, followed under the capacity's cuts
    for (int32_t i = 2; i <= radix; ++i) {
        Copy(runs[i], runs[i - 1], n);
        Add(runs[i], runs[1], n);
        if (!multiples.capacityCuts)
            continue;
        // A multiple of 301 places keeps 300: the sum leaves out the divisor's last digit,
        // and a sum of 301 places loses its last.
        int32_t place = lastPlace + lastDigit;
        int32_t lostAdded = 0;
        int32_t lostSum = 0;
        if (!Less(runs[i - 1], multiples.placeOne, n)) {
            lostAdded = lastDigit;
            place -= lastDigit;
            SubtractShifted(runs[i], n, static_cast<uint64_t>(lostAdded), frame.shift);
        }
        place %= radix;
        if (!Less(runs[i], multiples.placeOne, n)) {
            lostSum = place;
            place = 0;
            SubtractShifted(runs[i], n, static_cast<uint64_t>(lostSum), frame.shift);
        }
        lastPlace = place;
        multiples.lostAdded[i] = lostAdded;
        multiples.lostSum[i] = lostSum;
    }

    for (int32_t level = 0; level < 3; ++level)
        multiples.cut[level] = runs;
    for (int32_t level = 0; level < 2; ++level) {
        if (frame.CutPlaces(level) >= 1) {
            FormCutMultiples<Radix, FixedLimbs>(frame, multiples, divisor, frame.CutPlaces(level),
                                                multiples.cutRuns[level]);
            multiples.cut[level] = multiples.cutRuns[level];
        }
    }
}

// Whether x < radix x y, for a y with free bits above it; for asserts.
[[maybe_unused]] bool IsBelowRadixTimes(const uint64_t* x, const uint64_t* y, int32_t n,
                                        int32_t radix) {
    uint64_t times[kMaxLimbs];
    const uint64_t passed = MulWord(times, y, n, static_cast<uint64_t>(radix));
    return passed != 0 || Less(x, times, n);
}

// D1 for the dividend, shared by both loops: the first remainder and the dividend's tail. The
// dividend's leading digit stands at the divisor's, or one place higher when its digits read
// below the divisor's, so that the first digit is 1 or more. Its digits at places 0 and up
// form the remainder; those below place 0 (the tail) are brought down one a place at D7, as far
// as the cut of the first subtraction, cap places under the leading digit, lets them live.
struct Start {
    int32_t lower;      // 1 when the dividend leads one place above the divisor
    int32_t places;     // the remainder's places: divisorLength + lower
    int32_t whole;      // the dividend's digits in the remainder
    int32_t tailLength; // the tail's digits that can matter, trailing zeros left out
};

template <int32_t Radix, int32_t FixedLimbs>
[[gnu::always_inline]] inline Start StartRemainder(const Frame& frame, const DigitNumber& dividend,
                                                   uint64_t* remainder) {
    const int32_t n = FixedLimbs != 0 ? FixedLimbs : frame.limbs;
    Start start;
    start.lower = CompareDigitRuns(dividend, *frame.divisor) < 0 ? 1 : 0;
    start.places = frame.divisorLength + start.lower;
    start.whole = std::min(dividend.length, start.places);
    LimbsFromDigits<Radix>(dividend.digits, start.whole, start.places - start.whole, frame.radix,
                           frame.shift, remainder, n);
    start.tailLength = std::max(0, std::min(dividend.length, frame.cap) - start.places);
    while (start.tailLength > 0 && dividend.digits[start.places + start.tailLength - 1] == 0)
        --start.tailLength;
    // (1) divisor <= remainder < radix x divisor.
    assert(!Less(remainder, frame.divisorLimbs, n) &&
           IsBelowRadixTimes(remainder, frame.divisorLimbs, n, frame.radix));
    return start;
}

// The estimate of D3 (see (2)): floor(x T / 2^64) for the remainder's top limb x, with T the
// reciprocal of the divisor's top limb.
inline uint64_t Estimate(uint64_t top, uint64_t reciprocal) {
    return static_cast<uint64_t>((static_cast<Wide>(top) * reciprocal) >> 64);
}

// The digits from digits[0] to digits[placed - 1], trailing zeros left out.
packed_kernels::QuotientDigits Finish(const int32_t* digits, int32_t placed, int32_t lower,
                                      bool carries) {
    while (placed > 0 && digits[placed - 1] == 0)
        --placed;
    return {placed, lower, carries};
}

// The long division where the cut can reach a multiple (frame.IsCapped()): the cut of each
// step depends on the remainder the step before left, so the digits come one a step. Each
// digit is the number of the multiples 1 x to radix x divisor not above the remainder, read
// from a table of the multiples; the multiple subtracted is cut at cap places below the
// remainder's leading digit (a digit may reach the radix when a multiple lost digits to the
// cap). Radix and FixedLimbs, when not 0, are known when compiling.
template <int32_t Radix, int32_t FixedLimbs>
packed_kernels::QuotientDigits DivideCapped(const Frame& frame, const DigitNumber& dividend,
                                            int32_t* digits) {
    assert(frame.IsCapped());
    const DigitNumber& divisor = *frame.divisor;
    const int32_t radix = Radix != 0 ? Radix : frame.radix;
    const int32_t n = FixedLimbs != 0 ? FixedLimbs : frame.limbs;
    const int32_t shift = frame.shift;
    const int32_t cap = frame.cap;
    const int32_t count = std::min(cap, MaxDigits);
    const uint64_t largest = static_cast<uint64_t>(radix);

    uint64_t remainder[kMaxLimbs];
    const Start start = StartRemainder<Radix, FixedLimbs>(frame, dividend, remainder);
    // The tail, read once for the loop rather than through start at each step: lastPlaced[p]
    // is the tail's p-th digit (p from 1). lastPlaced points at the remainder's last digit, so
    // within the record or one past it (a divisor of 300 digits leading below the dividend,
    // whose tail is empty), where a pointer to the tail's first digit would lie past that.
    const int32_t* lastPlaced = dividend.digits + (start.places - 1);
    const int32_t tailLength = start.tailLength;
    // The first subtraction cuts the dividend too, where the cut lies above place 0: the
    // digits below it, read before for the choice of the first digit, leave with it.
    uint64_t firstCutOff[kMaxLimbs];
    const bool cutsDividend = frame.CutPlaces(start.lower) >= 1 && dividend.length > cap;
    if (cutsDividend)
        LimbsFromDigits<Radix>(dividend.digits + cap, start.whole - cap, start.places - start.whole,
                               radix, shift, firstCutOff, n);
    else
        Clear(firstCutOff, n);

    // D2: the multiples and their cuts. The top limbs of the multiples order them and, but for
    // a tie, the remainder among them; past the radix they lie above every remainder.
    Multiples multiples;
    FormMultiples<Radix, FixedLimbs>(frame, divisor, frame.divisorLimbs, multiples);
    uint64_t tops[kMaxMultiples + 2];
    for (int32_t i = 0; i < kMaxMultiples + 2; ++i)
        tops[i] = i <= radix ? multiples.runs[i][n - 1] : UINT64_MAX;
    bool levelTwoFormed = frame.CutPlaces(2) < 1;
    const uint64_t reciprocal = UINT64_MAX / (frame.divisorLimbs[n - 1] + 1);

    // The loop's own copy, which nothing outside it reads, so that it can stay in registers.
    uint64_t r[static_cast<size_t>(FixedLimbs != 0 ? FixedLimbs : kMaxLimbs)];
    Copy(r, remainder, n);
    int32_t placed = 0;
    // Only a multiple that lost digits to the cap leaves a digit equal to the radix.
    uint32_t carries = 0;
    for (;;) {
        // D3: estimate, then two comparisons with the multiples' top limbs finish the digit
        // (by (2) it is at most 2 above the estimate); only a multiple whose top limb equals
        // the remainder's needs the whole remainder.
        const uint64_t top = r[n - 1];
        assert(top >> 63 == 0); // by (1) at the first step, (4) after
        const uint64_t estimate = Estimate(top, reciprocal);
        const uint64_t low = estimate < largest ? estimate : largest;
        uint64_t digit = low + static_cast<uint64_t>(tops[low + 1] <= top) +
                         static_cast<uint64_t>(tops[low + 2] <= top);
        if (tops[digit] == top && digit != 0 && Less(r, multiples.runs[digit], n))
            --digit;
        // By (2), the number of multiples not above the remainder.
        assert(!Less(r, multiples.runs[digit], n) &&
               (digit == largest || Less(r, multiples.runs[digit + 1], n)));

        // D4: multiply and subtract: the multiple cut at cap places below the remainder's
        // leading digit. Only the first remainder can hold digits below that cut, and they
        // leave it with the first subtraction: every later one ends at or above the cut that
        // formed it, and the cut never rises. A zero digit subtracts the zero multiple.
        int32_t level = 0;
        if (!Less(r, multiples.placeOne, n))
            level = Less(r, multiples.placeTwo, n) ? 1 : 2;
        if (level == 2 && !levelTwoFormed) {
            FormCutMultiples<Radix, FixedLimbs>(frame, multiples, divisor, frame.CutPlaces(2),
                                                multiples.cutRuns[2]);
            multiples.cut[2] = multiples.cutRuns[2];
            levelTwoFormed = true;
        }
        uint64_t borrow = Subtract(r, multiples.cut[level][digit], n);
        if (placed == 0 && cutsDividend)
            borrow |= Subtract(r, firstCutOff, n);
        assert(borrow == 0); // the cut multiple is not above the whole one, nor that above r
        (void)borrow;
        digits[placed] = static_cast<int32_t>(digit);
        carries |= static_cast<uint32_t>(digit == largest);
        ++placed;
        // (3) r < divisor + u after a digit below the radix, r < (radix + 1) u after the radix.

        // D5: test the remainder: an exact quotient ends here, without trailing zeros.
        const bool tailLeft = placed <= tailLength; // a digit of the tail still to come down
        if (placed == count || (!tailLeft && IsZero(r, n)))
            break;

        // D7: the next place, and the next digit of the tail. By (3), and as u is at most
        // radix^(divisorLength - 1) from three work digits up (below three there are at most
        // two places), the remainder moved up one place stays below radix^(divisorLength + 2),
        // at most radix^3 x divisor: (4).
        MulByRadix<Radix>(r, n, radix);
        if (tailLeft)
            AddShifted(r, n, static_cast<uint64_t>(lastPlaced[placed]), shift);
    }
    return Finish(digits, placed, start.lower, carries != 0);
}

// The long division where the cut cannot reach a multiple: no step cuts anything and the steps
// form the exact quotient, so that a step can as well take a word of up to wordWidth digits
// (radix^wordWidth at most 2^kWordBits), its multiple formed by one multiply-and-subtract pass.
// Radix and FixedLimbs, when not 0, are known when compiling.
template <int32_t Radix, int32_t FixedLimbs>
packed_kernels::QuotientDigits DivideExact(const Frame& frame, const DigitNumber& dividend,
                                           int32_t* digits) {
    assert(!frame.IsCapped());
    const uint64_t* divisorLimbs = frame.divisorLimbs;
    const int32_t radix = Radix != 0 ? Radix : frame.radix;
    const int32_t n = FixedLimbs != 0 ? FixedLimbs : frame.limbs;
    const int32_t shift = frame.shift;
    const int32_t count = std::min(frame.cap, MaxDigits);
    const uint64_t largest = static_cast<uint64_t>(radix);

    uint64_t remainder[kMaxLimbs];
    const Start start = StartRemainder<Radix, FixedLimbs>(frame, dividend, remainder);
    const int32_t* lastPlaced = dividend.digits + (start.places - 1); // as above
    const int32_t tailLength = start.tailLength;
    const uint64_t reciprocal = UINT64_MAX / (divisorLimbs[n - 1] + 1);
    int32_t wordWidth = 1;
    uint64_t wordPower = largest;
    while (wordPower * largest <= (uint64_t{1} << kWordBits)) {
        wordPower *= largest;
        ++wordWidth;
    }

    // The loop's own copy, which nothing outside it reads, so that it can stay in registers.
    uint64_t r[static_cast<size_t>(FixedLimbs != 0 ? FixedLimbs : kMaxLimbs)];
    Copy(r, remainder, n);
    int32_t placed = 0;
    int32_t width = 1; // by (1) the first step's word is one digit
    for (;;) {
        // D3: estimate the word.
        const uint64_t top = r[n - 1];
        assert(top >> 63 == 0); // by (1) at the first step, (5) after
        const uint64_t estimate = Estimate(top, reciprocal);

        // D4: multiply and subtract the estimate's multiple, which by (2) is not above the
        // remainder; D6: each multiple of the divisor still left adds 1 to the word, by (2) at
        // most twice.
        uint64_t word = estimate;
        const uint64_t borrow = SubMulWord(r, divisorLimbs, n, word);
        assert(borrow == 0);
        (void)borrow;
        while (!Less(r, divisorLimbs, n)) {
            Subtract(r, divisorLimbs, n);
            ++word;
        }
        assert(word <= estimate + 2); // (2)
        // (5) r < divisor; the word is below radix^width, at most 2^30.
        uint32_t rest = static_cast<uint32_t>(word);
        for (int32_t i = width - 1; i >= 0; --i) {
            digits[placed + i] = static_cast<int32_t>(rest % static_cast<uint32_t>(radix));
            rest /= static_cast<uint32_t>(radix);
        }
        placed += width;

        // D5: test the remainder: an exact quotient ends here, without trailing zeros.
        const bool tailLeft = placed <= tailLength; // digits of the tail still to come down
        if (placed == count || (!tailLeft && IsZero(r, n)))
            break;

        // D7: the next word of places, and the next digits of the tail. By (5) the remainder,
        // moved up width places, stays below radix^width x divisor.
        width = std::min(wordWidth, count - placed);
        if (width == 1) {
            MulByRadix<Radix>(r, n, radix);
            if (tailLeft)
                AddShifted(r, n, static_cast<uint64_t>(lastPlaced[placed]), shift);
            continue;
        }
        uint64_t power = wordPower;
        if (width < wordWidth) {
            power = 1;
            for (int32_t i = 0; i < width; ++i)
                power *= largest;
        }
        const uint64_t passed = MulWord(r, r, n, power);
        assert(passed == 0);
        (void)passed;
        if (tailLeft) {
            uint64_t next = 0;
            for (int32_t i = 0; i < width; ++i) {
                const int32_t index = placed - 1 + i; // of the tail's digit, from 0
                next = next * largest +
                       static_cast<uint64_t>(index < tailLength ? lastPlaced[index + 1] : 0);
            }
            AddShifted(r, n, next, shift);
        }
    }
    return Finish(digits, placed, start.lower, false);
}

// The loop for the frame's limb count, 1 to 4 known when compiling in radix 10 and 16.
template <int32_t Radix, bool Capped>
packed_kernels::QuotientDigits DivideInLimbs(const Frame& frame, const DigitNumber& dividend,
                                             int32_t* digits) {
    const auto divide = [&]<int32_t FixedLimbs>() {
        if constexpr (Capped)
            return DivideCapped<Radix, FixedLimbs>(frame, dividend, digits);
        else
            return DivideExact<Radix, FixedLimbs>(frame, dividend, digits);
    };
    if constexpr (Radix != 0) {
        switch (frame.limbs) {
        case 1: return divide.template operator()<1>();
        case 2: return divide.template operator()<2>();
        case 3: return divide.template operator()<3>();
        case 4: return divide.template operator()<4>();
        default: break;
        }
    }
    return divide.template operator()<0>();
}

template <int32_t Radix>
packed_kernels::QuotientDigits DivideInRadix(const DigitNumber& dividend,
                                             const DigitNumber& divisor, int32_t cap,
                                             int32_t* digits) {
    // D1 for the divisor: its limbs, with the headroom above it.
    uint64_t divisorLimbs[kMaxLimbs];
    Frame frame{divisor.radix, 0, 0, divisor.length, cap, &divisor, divisorLimbs};
    const int32_t plainLimbs = (4 * divisor.length + 63) / 64;
    LimbsFromDigits<Radix>(divisor.digits, divisor.length, 0, divisor.radix, 0, divisorLimbs,
                           plainLimbs);
    const int32_t bits = BitLength(divisorLimbs, plainLimbs) +
                         (frame.IsCapped() ? kCappedHeadroomBits : kWordHeadroomBits);
    frame.limbs = (bits + 63) / 64;
    frame.shift = 64 * frame.limbs - bits;
    assert(frame.limbs <= kMaxLimbs);
    for (int32_t w = plainLimbs; w < frame.limbs; ++w)
        divisorLimbs[w] = 0;
    ShiftByHeadroom(divisorLimbs, frame.limbs, frame.shift);

    if (frame.IsCapped())
        return DivideInLimbs<Radix, true>(frame, dividend, digits);
    return DivideInLimbs<Radix, false>(frame, dividend, digits);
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
    assert(dividend.radix == divisor.radix && dividend.radix <= 16);
    assert(cap >= 1 && cap <= MaxDigits);
    if (dividend.radix == 10)
        return DivideInRadix<10>(dividend, divisor, cap, digits);
    if (dividend.radix == 16)
        return DivideInRadix<16>(dividend, divisor, cap, digits);
    return DivideInRadix<0>(dividend, divisor, cap, digits);
}

} // namespace packed_kernels
