// The loop of DivNumbers: long division, each partial remainder kept to workDigits places
// below its leading digit as the record steps define it, with the remainder and the divisor's
// multiples held as binary integers in 64-bit limbs.
#include "Limbs.h"
#include "NumberInternal.h"
#include "PackedKernels.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

using namespace limbs;
using namespace number_internal;

namespace {

// Free bits kept above the divisor in its limbs. Where the cut can reach the multiples, a
// remainder stays below radix^3 x divisor (see D7): 13 bits leave the top bit of every
// remainder clear, and the divisor's top limb holds at least 51 bits. Elsewhere a remainder
// stays below radix^width x divisor, radix^width at most 2^30: 31 bits, and the divisor's top
// limb holds at least 33. Either way the estimate of D3 is at most 2 below the digit.
constexpr int32_t kCappedHeadroomBits = 13;
constexpr int32_t kWordBits = 30;
constexpr int32_t kWordHeadroomBits = kWordBits + 1;
// 300 hexadecimal digits and the headroom.
constexpr int32_t kMaxLimbs = (4 * MaxDigits + kWordHeadroomBits + 63) / 64;
// The multiples 0 x to 16 x the divisor.
constexpr int32_t kMaxMultiples = 17;

// x = x x radix, nothing passing the top.
template <int32_t Radix> inline void MulByRadix(uint64_t* x, int32_t n, int32_t radix) {
    if constexpr (Radix == 16)
        ShiftLeft(x, n, 4);
    else
        MulWord(x, x, n, static_cast<uint64_t>(radix));
}

// x = x x 2^shift, the headroom of a division's integers (shift 0 to 63), nothing passing the
// top.
inline void ShiftByHeadroom(uint64_t* x, int32_t n, int32_t shift) {
    if (shift != 0)
        ShiftLeft(x, n, shift);
}

// Digits gathered into one machine word before they join a run of limbs: as many as
// radix^digits fits.
struct Chunking {
    int32_t digits;
    uint64_t power;
};

constexpr Chunking ChunkingOf(uint64_t radix) {
    Chunking chunking{1, radix};
    while (chunking.power <= UINT64_MAX / radix) {
        chunking.power *= radix;
        ++chunking.digits;
    }
    return chunking;
}

// x = the integer of count digits (most significant first) followed by zeros zero digits,
// times 2^shift, in n limbs that hold it.
template <int32_t Radix>
void LimbsFromDigits(const int32_t* digits, int32_t count, int32_t zeros, int32_t runtimeRadix,
                     int32_t shift, uint64_t* x, int32_t n) {
    const uint64_t radix = static_cast<uint64_t>(Radix != 0 ? Radix : runtimeRadix);
    const Chunking chunking = Radix != 0 ? ChunkingOf(Radix) : ChunkingOf(radix);
    Clear(x, n);
    const int32_t total = count + zeros;
    if constexpr (Radix == 16) {
        // Hexadecimal digits are four bits each, in place: sixteen to a limb, read from the
        // last one up, the zeros below them first.
        int32_t index = count - 1;
        for (int32_t w = zeros / 16, at = zeros % 16; index >= 0; ++w, at = 0) {
            uint64_t limb = 0;
            for (; at < 16 && index >= 0; ++at, --index)
                limb |= static_cast<uint64_t>(digits[index]) << (4 * at);
            x[w] = limb;
        }
        ShiftByHeadroom(x, n, shift);
        return;
    }
    int32_t index = 0;
    int32_t take = total % chunking.digits != 0 ? total % chunking.digits : chunking.digits;
    uint64_t power = 1;
    for (int32_t i = 0; i < take; ++i)
        power *= radix;
    while (index < total) {
        uint64_t chunk = 0;
        const int32_t end = index + take;
        const int32_t digitEnd = std::min(end, count);
        for (; index < digitEnd; ++index)
            chunk = chunk * radix + static_cast<uint64_t>(digits[index]);
        for (; index < end; ++index)
            chunk *= radix;
        const uint64_t passed = MulWord(x, x, n, power, chunk);
        assert(passed == 0);
        (void)passed;
        take = chunking.digits;
        power = chunking.power;
    }
    ShiftByHeadroom(x, n, shift);
}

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

// x = radix^exponent x 2^shift in n limbs that hold it.
template <int32_t Radix>
void LimbsFromPower(int32_t exponent, int32_t runtimeRadix, int32_t shift, uint64_t* x, int32_t n) {
    const uint64_t radix = static_cast<uint64_t>(Radix != 0 ? Radix : runtimeRadix);
    const Chunking chunking = Radix != 0 ? ChunkingOf(Radix) : ChunkingOf(radix);
    Clear(x, n);
    if constexpr (Radix == 16) {
        const int32_t bit = 4 * exponent + shift;
        x[bit / 64] = uint64_t{1} << (bit % 64);
        return;
    }
    x[0] = 1;
    for (; exponent >= chunking.digits; exponent -= chunking.digits)
        MulWord(x, x, n, chunking.power);
    uint64_t power = 1;
    for (int32_t i = 0; i < exponent; ++i)
        power *= radix;
    MulWord(x, x, n, power);
    ShiftByHeadroom(x, n, shift);
}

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

// The long division for one radix and one limb count (Radix and FixedLimbs, when not 0, are
// known when compiling). Each step chooses the digit, the number of the multiples 1 x to
// radix x divisor not above the remainder, subtracts its multiple cut at cap places below the
// remainder's leading digit, and moves to the next place. Where the cut can reach a multiple,
// the digits come one a step from a table of the cut multiples (a digit may reach the radix
// when a multiple lost digits to the cap). Where it cannot, no step cuts anything and the
// steps form the exact quotient, so that a step can as well take a word of `width` digits,
// the multiple formed by one multiplication pass. Capped says which, known when compiling.
template <int32_t Radix, int32_t FixedLimbs, bool Capped>
packed_kernels::QuotientDigits DivideIn(const Frame& frame, const DigitNumber& dividend,
                                        const DigitNumber& divisor, const uint64_t* divisorLimbs,
                                        int32_t* digits) {
    const int32_t radix = Radix != 0 ? Radix : frame.radix;
    const int32_t n = FixedLimbs != 0 ? FixedLimbs : frame.limbs;
    const int32_t shift = frame.shift;
    const int32_t cap = frame.cap;
    const int32_t count = std::min(cap, MaxDigits);
    constexpr bool capped = Capped;
    assert(capped == frame.IsCapped());

    // D1: the remainder. The dividend's leading digit stands at the divisor's, or one place
    // higher when its digits read below the divisor's, so that divisor <= remainder < radix x
    // divisor and the first digit is 1 or more. Its digits at places 0 and up form the
    // remainder; those below place 0 are brought down one a place (the tail) as far as the
    // cut of the first subtraction, cap places under the leading digit, lets them live.
    const int32_t lower = CompareDigitRuns(dividend, divisor) < 0 ? 1 : 0;
    const int32_t places = frame.divisorLength + lower;
    const int32_t whole = std::min(dividend.length, places);
    uint64_t remainder[kMaxLimbs];
    LimbsFromDigits<Radix>(dividend.digits, whole, places - whole, radix, shift, remainder, n);
    int32_t tailLength = std::max(0, std::min(dividend.length, cap) - places);
    while (tailLength > 0 && dividend.digits[places + tailLength - 1] == 0)
        --tailLength;
    // The first subtraction cuts the dividend too, where the cut lies above place 0: the
    // digits below it, read before for the choice of the first digit, leave with it.
    uint64_t firstCutOff[kMaxLimbs];
    const bool cutsDividend = frame.CutPlaces(lower) >= 1 && dividend.length > cap;
    if (cutsDividend)
        LimbsFromDigits<Radix>(dividend.digits + cap, whole - cap, places - whole, radix, shift,
                               firstCutOff, n);
    else
        Clear(firstCutOff, n);

    // D2: the multiples and their cuts, where the cut can reach them.
    Multiples multiples;
    uint64_t tops[kMaxMultiples + 2];
    if constexpr (capped) {
        FormMultiples<Radix, FixedLimbs>(frame, divisor, divisorLimbs, multiples);
        // The top limbs of the multiples order them and, but for a tie, the remainder among
        // them; past the radix they lie above every remainder.
        for (int32_t i = 0; i < kMaxMultiples + 2; ++i)
            tops[i] = i <= radix ? multiples.runs[i][n - 1] : UINT64_MAX;
    }
    bool levelTwoFormed = frame.CutPlaces(2) < 1;
    // The reciprocal of the divisor's top limb, T, estimates a digit or a word of digits.
    const uint64_t reciprocal = UINT64_MAX / (divisorLimbs[n - 1] + 1);
    const uint64_t largest = static_cast<uint64_t>(radix);
    int32_t wordWidth = 1;
    uint64_t wordPower = largest;
    if (!capped) {
        while (wordPower * largest <= (uint64_t{1} << kWordBits)) {
            wordPower *= largest;
            ++wordWidth;
        }
    }

    // The loop's own copy, which nothing outside it reads, so that it can stay in registers.
    uint64_t r[static_cast<size_t>(FixedLimbs != 0 ? FixedLimbs : kMaxLimbs)];
    Copy(r, remainder, n);
    int32_t placed = 0;
    int32_t width = 1;
    // Only a multiple that lost digits to the cap leaves a digit equal to the radix.
    uint32_t carries = 0;
    for (;;) {
        // D3: estimate. With x the remainder's top limb, x / (T + 1) lies at most 1 below the
        // digit (or word) of the whole remainder, and the product with the reciprocal at most 1
        // below that.
        const uint64_t top = r[n - 1];
        assert(top >> 63 == 0);
        const uint64_t estimate =
            static_cast<uint64_t>((static_cast<Wide>(top) * reciprocal) >> 64);
        uint64_t digit;
        if constexpr (capped) {
            // Two comparisons with the multiples' top limbs finish the digit; only a multiple
            // whose top limb equals x needs the whole remainder. D4: multiply and subtract:
            // the multiple cut at cap places below the remainder's leading digit. Only the
            // first remainder can hold digits below that cut, and they leave it with the first
            // subtraction: every later one ends at or above the cut that formed it, and the cut
            // never rises. A zero digit subtracts the zero multiple.
            const uint64_t low = estimate < largest ? estimate : largest;
            digit = low + static_cast<uint64_t>(tops[low + 1] <= top) +
                    static_cast<uint64_t>(tops[low + 2] <= top);
            if (tops[digit] == top && digit != 0 && Less(r, multiples.runs[digit], n))
                --digit;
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
            assert(borrow == 0);
            (void)borrow;
            digits[placed] = static_cast<int32_t>(digit);
            carries |= static_cast<uint32_t>(digit == largest);
        } else {
            // D4: multiply and subtract the estimate's multiple; D6: the estimate is at most 2
            // below the word, and each multiple of the divisor still left adds 1 to it.
            digit = estimate;
            const uint64_t borrow = SubMulWord(r, divisorLimbs, n, digit);
            assert(borrow == 0);
            (void)borrow;
            while (!Less(r, divisorLimbs, n)) {
                Subtract(r, divisorLimbs, n);
                ++digit;
            }
            // A word is below 2^30.
            uint32_t word = static_cast<uint32_t>(digit);
            for (int32_t i = width - 1; i >= 0; --i) {
                digits[placed + i] = static_cast<int32_t>(word % static_cast<uint32_t>(radix));
                word /= static_cast<uint32_t>(radix);
            }
        }
        placed += width;

        // D5: test the remainder: an exact quotient ends here, without trailing zeros.
        if (placed == count || (placed > tailLength && IsZero(r, n)))
            break;

        // D7: the next place (or word of places), and the next digits of the tail. Where the
        // cut reaches the multiples, after a digit below the radix the remainder is below
        // divisor + u, u the unit of the cut; after the digit radix (taken only by a remainder
        // below radix x (divisor + u)), below (radix + 1) x u. From three work digits up u is
        // at most radix^(divisorLength - 1); below three there are at most two places. Either
        // way the remainder, moved up one place, stays below radix^(divisorLength + 2), at most
        // radix^3 x divisor. Elsewhere it is below the divisor, and moved up a word of places
        // below radix^width x divisor. Either way its top bit stays clear.
        if constexpr (!capped)
            width = std::min(wordWidth, count - placed);
        if (width == 1) {
            MulByRadix<Radix>(r, n, radix);
            if (placed <= tailLength)
                AddShifted(r, n, static_cast<uint64_t>(dividend.digits[places + placed - 1]),
                           shift);
        } else {
            uint64_t power = wordPower;
            if (width < wordWidth) {
                power = 1;
                for (int32_t i = 0; i < width; ++i)
                    power *= largest;
            }
            const uint64_t passed = MulWord(r, r, n, power);
            assert(passed == 0);
            (void)passed;
            if (placed <= tailLength) {
                uint64_t next = 0;
                for (int32_t i = 0; i < width; ++i) {
                    const int32_t index = placed - 1 + i;
                    next = next * largest +
                           static_cast<uint64_t>(
                               index < tailLength ? dividend.digits[places + index] : 0);
                }
                AddShifted(r, n, next, shift);
            }
        }
    }

    while (placed > 0 && digits[placed - 1] == 0)
        --placed;
    return {placed, lower, carries != 0};
}

template <int32_t Radix, bool Capped>
packed_kernels::QuotientDigits DivideInLimbs(const Frame& frame, const DigitNumber& dividend,
                                             const DigitNumber& divisor,
                                             const uint64_t* divisorLimbs, int32_t* digits) {
    if constexpr (Radix != 0) {
        switch (frame.limbs) {
        case 1: return DivideIn<Radix, 1, Capped>(frame, dividend, divisor, divisorLimbs, digits);
        case 2: return DivideIn<Radix, 2, Capped>(frame, dividend, divisor, divisorLimbs, digits);
        case 3: return DivideIn<Radix, 3, Capped>(frame, dividend, divisor, divisorLimbs, digits);
        case 4: return DivideIn<Radix, 4, Capped>(frame, dividend, divisor, divisorLimbs, digits);
        default: break;
        }
    }
    return DivideIn<Radix, 0, Capped>(frame, dividend, divisor, divisorLimbs, digits);
}

template <int32_t Radix>
packed_kernels::QuotientDigits DivideInRadix(const DigitNumber& dividend,
                                             const DigitNumber& divisor, int32_t cap,
                                             int32_t* digits) {
    // D1 for the divisor: its limbs, with the headroom above it.
    Frame frame{divisor.radix, 0, 0, divisor.length, cap};
    uint64_t divisorLimbs[kMaxLimbs];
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
        return DivideInLimbs<Radix, true>(frame, dividend, divisor, divisorLimbs, digits);
    return DivideInLimbs<Radix, false>(frame, dividend, divisor, divisorLimbs, digits);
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
