// The way of the powers of ConvertRadix (hexadecimal to decimal and to radix 2) on packed
// digits: each digit counts the multiples of its power of the target radix, formed in radix
// 16, that do not exceed the remainder, the trial multiples capped like AddInPlace and the
// multiple subtracted cut like SubInPlace. Digit for digit it must give what the plain loop
// on records gives, ReferenceConvertByPowers in tests/engine/reference/.
#include "DigitArray.h"
#include "Limbs.h"
#include "NumberInternal.h"
#include "PackedDigits.h"
#include "PackedKernels.h"

#include <algorithm>
#include <cassert>

using namespace limbs;
using namespace number_internal;
using namespace packed_digits;

namespace {

constexpr RunArithmetic<16> kHexArithmetic;

// The order of value against a packed run whose leading digit, at index top, stands for
// 16^exponent: by the exponents first, then by the digits, as CompareNumbers orders two
// normalised records. The value's digits below the window decide only when all others agree.
int CompareValueWithRun(const DigitNumber& value, const uint64_t* run, int32_t words, int32_t top,
                        int64_t exponent) {
    if (value.exponent != exponent)
        return value.exponent < exponent ? -1 : 1;
    uint64_t packed[kMaxWindowWords];
    Pack(value.digits, value.length, top, packed, words);
    const int order = Compare(packed, run, words);
    return order == 0 && value.length > top + 1 ? 1 : order;
}

void UnpackRun(const uint64_t* run, int32_t top, int64_t exponent, DigitNumber& number) {
    ClearNumber(number, 16);
    if (top < 0)
        return;
    number.length = Unpack(run, top, number.digits);
    number.exponent = ClampExponent(exponent);
}

// Upward, the powers 10^m are exact until they outgrow 300 digits and are cut to 300 from
// then on, as MulBySmall leaves them: a window of 320 digits holds them, the leading digit
// kept below its top by moving the run down when it climbs (the digits that go are zeros).
constexpr int32_t kWideWords = kMaxWords;
constexpr int32_t kWideClimb = kWideWords * kDigitsPerWord - 4;

void FindPowerOfTenAbove(const DigitNumber& value, DigitNumber& power, int64_t& place) {
    uint64_t runs[2][kWideWords] = {};
    int32_t tops[2] = {0, 0};
    int64_t exponents[2] = {0, 0};
    runs[0][0] = 1;
    int32_t current = 0;
    do {
        const int32_t next = 1 - current;
        const int32_t words = std::min(kWideWords, tops[current] / kDigitsPerWord + 2);
        // The product fills the first `words` words; only the words above them are cleared,
        // not the whole run at every step.
        MulWord(runs[next], runs[current], words, 10);
        Clear(runs[next] + words, kWideWords - words);
        int32_t top = TopDigit(runs[next], kWideWords);
        int64_t exponent = exponents[current] + (top - tops[current]);
        ClearBelow(runs[next], kWideWords, top - (MaxDigits - 1));
        if (top >= kWideClimb) {
            ShiftDown(runs[next], kWideWords, kDigitsPerWord - 1);
            top -= kDigitsPerWord - 1;
        }
        tops[next] = top;
        exponents[next] = exponent > INT32_MAX ? INT32_MAX : exponent;
        current = next;
        ++place;
    } while (CompareValueWithRun(value, runs[current], kWideWords, tops[current],
                                 exponents[current]) == 1 &&
             exponents[current] != INT32_MAX);
    const int32_t previous = 1 - current;
    UnpackRun(runs[previous], tops[previous], exponents[previous], power);
    --place;
}

// The digits that a cut after cap digits keeps of a power that leads at lead: those from
// lead - cap + 1 up.
inline DigitsFrom CapCut(int32_t lead, int32_t cap) {
    assert(lead - cap + 1 >= 1);
    return DigitsFrom(lead - cap + 1);
}

// The power divided by 10 and cut after cap digits (capCut, CapCut(lead, cap), the same at
// every step: formed once by the caller), the quotient that ScaleToRadix (through DivNumbers)
// forms for a power of at most cap digits; returns whether its leading digit went down one
// place, in which case the run is moved up that place. The power leads at lead, and the
// quotient leads a place lower when the power's leading digit is below A: then 16 x the power is
// divided instead, whose quotient differs from 16 x the quotient only at index 0, below the cut.
template <int32_t FixedWords = 0>
[[gnu::always_inline]] inline bool DivideRunByTen(uint64_t* unit, int32_t anyWords, int32_t lead,
                                                  const DigitsFrom& capCut) {
    const int32_t words = FixedWords != 0 ? FixedWords : anyWords;
    assert(TopDigit(unit, words) == lead);
    const bool movesUp = DigitAt(unit, lead) < 10;
    DivideByTen(unit, words, movesUp);
    ClearBelow(unit, words, capCut);
    return movesUp;
}

// Downward, each power is the one before divided by 10 and cut after cap digits.
template <int32_t FixedWords>
void FindPowerOfTenNotAboveIn(const DigitNumber& value, int32_t cap, const Window& window,
                              DigitNumber& power, int64_t& place) {
    uint64_t unit[kMaxWindowWords] = {};
    unit[window.lead / kDigitsPerWord] = uint64_t{1} << (4 * (window.lead % kDigitsPerWord));
    int64_t exponent = 0;
    const DigitsFrom capCut = CapCut(window.lead, cap);
    // While the power leads above the value's leading place, the value is below it.
    while ((exponent > value.exponent ||
            CompareValueWithRun(value, unit, window.words, window.lead, exponent) == -1) &&
           exponent != INT32_MIN) {
        if (DivideRunByTen<FixedWords>(unit, window.words, window.lead, capCut))
            --exponent;
        --place;
    }
    UnpackRun(unit, window.lead, exponent, power);
}

void FindPowerOfTenNotAbove(const DigitNumber& value, int32_t cap, DigitNumber& power,
                            int64_t& place) {
    const Window window = MakeWindow(cap + 1, 1);
    if (window.words == kNarrowWords)
        FindPowerOfTenNotAboveIn<kNarrowWords>(value, cap, window, power, place);
    else
        FindPowerOfTenNotAboveIn<0>(value, cap, window, power, place);
}

// The power of 2 that starts the digits: above 1 the largest one strictly below the value,
// otherwise the largest one not above it (powers of 2 are exact in radix 16).
void FindPowerOfTwo(const DigitNumber& value, bool aboveOne, DigitNumber& power, int64_t& place) {
    const int32_t leading = value.digits[0];
    const int32_t bits = leading >= 8 ? 4 : leading >= 4 ? 3 : leading >= 2 ? 2 : 1;
    place = 4 * static_cast<int64_t>(value.exponent) + bits - 1;
    const bool powerOfTwo = value.length == 1 && (leading & (leading - 1)) == 0;
    if (aboveOne && powerOfTwo)
        --place;
    const int64_t hexPlace = digit_array::FloorDiv(place, 4);
    ClearNumber(power, 16);
    power.digits[0] = 1 << static_cast<int32_t>(place - 4 * hexPlace);
    power.length = 1;
    power.exponent = ClampExponent(hexPlace);
}

// The sixteen digits from index top down as one word, the digit at top in its highest four
// bits; digits below index 0 read as zeros.
uint64_t DigitsDownFrom(const uint64_t* x, int32_t top) {
    const int32_t bottom = top - (kDigitsPerWord - 1);
    if (bottom < 0)
        return x[0] << (4 * -bottom);
    const int32_t w = bottom / kDigitsPerWord;
    const int32_t shift = 4 * (bottom % kDigitsPerWord);
    if (shift == 0)
        return x[w];
    return (x[w] >> shift) | (x[w + 1] << (64 - shift));
}

// The most multiples of the power, which leads at lead with powerTop its top word, that stay
// below radix^(lead + 1): the top words decide unless the product of the two lies within the
// count of the top, then the exact multiple does (formed in scratch).
int32_t MultiplesBelowNextPlace(const uint64_t* unit, int32_t words, int32_t lead,
                                uint64_t powerTop, uint64_t* scratch) {
    const uint64_t most = UINT64_MAX / powerTop;
    if (most * powerTop <= UINT64_MAX - most)
        return static_cast<int32_t>(most);
    MulHalfWord(scratch, unit, words, static_cast<uint32_t>(most));
    return static_cast<int32_t>(most) - (DigitAt(scratch, lead + 1) != 0 ? 1 : 0);
}

// The state of the way of the powers between two runs of passes: the remainder (its magnitude
// and sign flag: a pass whose trial multiple was cut short can subtract more than the
// remainder holds, and from then on the steps add), the power, standing for radix^place.
struct PowerState {
    DigitNumber value;
    int32_t negative;
    DigitNumber power;
    int64_t place;
};

// A trial multiple of the way to radix 10 is a sum of at most Target + 1 = 11 powers, each cut
// at most one digit (15 units of the lower cut, at lead - cap + 1) short: it lies below the
// exact multiple by fewer than kTrialShortfall units there.
constexpr uint64_t kTrialShortfall = (10 + 1) * 15 + 1;
static_assert(kTrialShortfall == 166);
// The last digit that the top words (DigitsDownFrom(x, lead + 1)) read lies this many places
// below lead; a unit of it is 16^(cap - 1 - kTopWordsLastPlace) units of the cut.
constexpr int32_t kTopWordsLastPlace = kDigitsPerWord - 2;
// From this many work digits on a trial multiple's shortfall is less than one unit of the top
// words' last digit, so that the top words alone can settle a digit: the smallest such cap.
constexpr int32_t kSettlingCap = [] {
    int32_t cap = kTopWordsLastPlace + 1;
    for (uint64_t unit = 1; unit < kTrialShortfall; unit *= 16)
        ++cap;
    return cap;
}();
static_assert(kSettlingCap == 17);

// Places above the power in a narrow window: the remainder, the trial multiples and the exact
// multiple lie below (Target + 1) x the power, so they lead at most one place above it, and one
// place more takes the remainder moved up to the next power.
constexpr int32_t kPassHeadroom = 2;

// The runs of one sequence of passes in a window. The power (unit) leads at lead; above it
// the window has room for the remainder, the trial multiples and the exact multiple (all below
// (Target + 1) x the power) and one place more, or, in a wide window, for a remainder that the
// added multiples lift up to cap places above the power.
struct PassRuns {
    uint64_t remainder[kMaxWindowWords];
    uint64_t unit[kMaxWindowWords]; // the power
    uint64_t trial[kMaxWindowWords];
    uint64_t cutUnits[2][kMaxWindowWords];
    uint64_t multiple[kMaxWindowWords];
};

// What the passes read and change besides the runs, kept apart from them so that it can stay
// in registers. With FixedWords (the narrow window of kNarrowWords words) the lead is at a
// fixed place: known when compiling, the reads at lead become constant shifts.
template <int32_t FixedWords> struct PassFrame {
    int32_t anyWords;
    int32_t anyLead;
    int32_t cap;
    DigitsFrom capCut = DigitsFrom(0); // radix 10: CapCut(Lead(), cap), for the next powers
    bool capacityCuts;                 // the sums reach the 300 digits of a record
    int32_t unitBottom;                // no digit of the power lies below
    int32_t negative;                  // the remainder's sign flag
    int64_t unitExponent;
    int64_t place;

    int32_t Words() const { return FixedWords != 0 ? FixedWords : anyWords; }
    int32_t Lead() const {
        return FixedWords != 0 ? FixedWords * kDigitsPerWord - 1 - kPassHeadroom : anyLead;
    }
    // The window's top place, as MakeWindow places it.
    int32_t TopIndex() const { return Words() * kDigitsPerWord - 1; }

    // A sum that the cap of 300 digits cuts, as normalisation cuts it.
    void CutToCapacity(uint64_t* run) const {
        if (capacityCuts)
            ClearBelow(run, Words(), TopDigit(run, Words()) - (MaxDigits - 1));
    }
};

// A pass's digit, and how many times the power is known not to be above the remainder.
struct PassDigit {
    int32_t digit;
    int32_t exactBelow;
};

// The first trial multiple where the cap leaves the power whole in a trial multiple that
// leads at lead (radix 10 only; radix 2 has at most two trials: nothing to gain there). The
// remainder over the power, read from their top words, gives a count of multiples that are
// surely not above the remainder (that many times the power is not, and no trial multiple
// exceeds the exact one), and the trials go on from the next. While the trial multiples lead
// at lead they are the exact multiples; the first one that leads a place higher, the
// (most + 1)th, is exact too (cut only at 300 digits), and every later sum is cut a place
// higher: the jth is that one cut there, plus j - most - 1 times the power cut there. Returns
// the count of trials so far plus one, and whether the digit is settled without a trial.
template <int32_t Target, int32_t FixedWords>
[[gnu::always_inline]] inline PassDigit StartTrials(PassRuns& runs, PassFrame<FixedWords>& frame,
                                                    int32_t remainderTop, int32_t& cutsFormed,
                                                    bool& settled) {
    const int32_t words = frame.Words();
    const int32_t lead = frame.Lead();
    const uint64_t powerTop = DigitsDownFrom(runs.unit, lead);
    const uint64_t powerUnits = powerTop >> 4; // from lead + 1 down, as the remainder's
    int32_t below = Target;
    if (remainderTop <= lead + 1) {
        const uint64_t remainderUnits = DigitsDownFrom(runs.remainder, lead + 1);
        below = static_cast<int32_t>(std::min<uint64_t>(remainderUnits / (powerUnits + 1), Target));
        // The next trial multiple is below the exact one by less than kTrialShortfall units of
        // the cut, from kSettlingCap work digits on less than one unit of the top words' last
        // digit. A remainder below the exact multiple by two such units or more is then below
        // the trial multiple too.
        const uint64_t next = static_cast<uint64_t>(below + 1) * powerUnits;
        settled = below < Target && frame.cap >= kSettlingCap && next > remainderUnits &&
                  next - remainderUnits >= 2;
    }
    const int32_t digit = below + 1;
    if (settled || below >= Target)
        return {digit, below};
    if (below == 0) {
        Copy(runs.trial, runs.unit, words);
        return {digit, below};
    }
    const int32_t most = MultiplesBelowNextPlace(runs.unit, words, lead, powerTop, runs.trial);
    if (digit <= most + 1) {
        MulHalfWord(runs.trial, runs.unit, words, static_cast<uint32_t>(digit));
        frame.CutToCapacity(runs.trial);
        return {digit, below};
    }
    const int32_t cut = lead - frame.cap + 2;
    MulHalfWord(runs.trial, runs.unit, words, static_cast<uint32_t>(most + 1));
    frame.CutToCapacity(runs.trial);
    ClearBelow(runs.trial, words, cut);
    Copy(runs.cutUnits[1], runs.unit, words);
    ClearBelow(runs.cutUnits[1], words, cut);
    cutsFormed |= 2;
    MulHalfWord(runs.multiple, runs.cutUnits[1], words, static_cast<uint32_t>(digit - most - 1));
    kHexArithmetic.AddFrom(runs.trial, runs.multiple, words, 0);
    return {digit, below};
}

// The pass's digit: the count of trial multiples, sums capped like AddInPlace, not above the
// remainder. A trial multiple leads at lead or at lead + 1, so its cut lies at one of two
// places; the power is cut there once per pass, where it has digits below (at the upper place
// only a power of cap digits, at the lower only the long first power).
template <int32_t Target, int32_t FixedWords>
[[gnu::always_inline]] inline PassDigit ChooseDigit(PassRuns& runs, PassFrame<FixedWords>& frame,
                                                    int32_t remainderTop) {
    const int32_t words = frame.Words();
    const int32_t lead = frame.Lead();
    int32_t cutsFormed = 0; // bit 0: cutUnits[0] formed, bit 1: cutUnits[1]
    bool settled = false;   // the count is known without a trial multiple
    PassDigit choice{1, 0};
    if (Target == 10 && lead - frame.cap + 1 <= frame.unitBottom)
        choice = StartTrials<Target>(runs, frame, remainderTop, cutsFormed, settled);
    else
        Copy(runs.trial, runs.unit, words);
    while (!settled && choice.digit <= Target) {
        // Trial multiples end inside the window: the value's digits below it (before its
        // first subtraction drops them) cannot change the order.
        if (Compare(runs.remainder, runs.trial, words) < 0)
            break;
        const int32_t upper = DigitAt(runs.trial, lead + 1) != 0 ? 1 : 0;
        const int32_t cut = lead + upper - frame.cap + 1;
        const uint64_t* addend = runs.unit;
        if (cut > frame.unitBottom) {
            if ((cutsFormed & (1 << upper)) == 0) {
                Copy(runs.cutUnits[upper], runs.unit, words);
                ClearBelow(runs.cutUnits[upper], words, cut);
                cutsFormed |= 1 << upper;
            }
            addend = runs.cutUnits[upper];
            ClearBelow(runs.trial, words, cut);
        }
        kHexArithmetic.AddFrom(runs.trial, addend, words, 0);
        frame.CutToCapacity(runs.trial);
        ++choice.digit;
    }
    --choice.digit;
    return choice;
}

// Subtracts the exact multiple of the digit (1 or more), with the cap of SubInPlace: both
// operands cut at cap places below the higher leading digit. A remainder below it (a trial
// multiple cut short) turns negative; a negative one adds the multiple to its magnitude. The
// multiple is below (Target + 1) x the power: it leads at lead or a place higher. Returns
// whether the remainder is zero.
template <int32_t Target, int32_t FixedWords>
[[gnu::always_inline]] inline bool SubtractMultiple(PassRuns& runs, PassFrame<FixedWords>& frame,
                                                    const PassDigit& choice, int32_t remainderTop) {
    const int32_t words = frame.Words();
    const int32_t lead = frame.Lead();
    assert(choice.digit >= 1);
    if constexpr (Target == 10)
        MulWord(runs.multiple, runs.unit, words, static_cast<uint64_t>(choice.digit));
    else
        MulHalfWord(runs.multiple, runs.unit, words, static_cast<uint32_t>(choice.digit));
    const int32_t multipleTop = DigitAt(runs.multiple, lead + 1) != 0 ? lead + 1 : lead;
    const int32_t cut = std::max(remainderTop, multipleTop) - frame.cap + 1;
    ClearBelow(runs.remainder, words, cut);
    if (frame.negative != 0) {
        kHexArithmetic.AddFrom(runs.remainder, runs.multiple, words, cut);
        frame.CutToCapacity(runs.remainder);
    } else if (choice.digit <= choice.exactBelow ||
               Compare(runs.remainder, runs.multiple, words) >= 0) {
        kHexArithmetic.SubFrom(runs.remainder, runs.multiple, words, cut);
    } else {
        ClearBelow(runs.multiple, words, cut);
        kHexArithmetic.SubFrom(runs.multiple, runs.remainder, words, 0);
        Copy(runs.remainder, runs.multiple, words);
        frame.negative = 1;
    }
    return IsZero(runs.remainder, words);
}

// The next power: exactly half the power (radix 2), or the power divided by 10 and cut after
// cap digits (radix 10); the remainder moves up a place where the power's leading digit went
// down one. Returns false, having changed nothing, when the remainder would leave the window.
template <int32_t Target, int32_t FixedWords>
[[gnu::always_inline]] inline bool MoveToNextPower(PassRuns& runs, PassFrame<FixedWords>& frame) {
    const int32_t words = frame.Words();
    const int32_t lead = frame.Lead();
    if (DigitAt(runs.remainder, frame.TopIndex()) != 0)
        return false;
    bool movedUp;
    if constexpr (Target == 2) {
        ShiftRight(runs.unit, words, 1);
        movedUp = TopDigit(runs.unit, words) < lead;
        if (movedUp)
            ShiftUp(runs.unit, words, 1);
    } else {
        movedUp = DivideRunByTen<FixedWords>(runs.unit, words, lead, frame.capCut);
    }
    frame.unitBottom = Target == 2 ? lead : lead - frame.cap + 1;
    --frame.place;
    if (movedUp) {
        ShiftUp(runs.remainder, words, 1);
        --frame.unitExponent;
    }
    return true;
}

// Passes first to last - 1 of the digit loop, digits[pass] receiving each digit: each pass
// chooses the digit, subtracts its multiple and moves to the next power. Returns false, having
// changed nothing but digits, when the remainder outgrows a narrow window. Otherwise done tells
// whether the conversion ended (a remainder of zero, or the last pass), and the state is
// brought up to date unless it did. nextPowers false leaves the power as it is after the pass
// (the caller divides it).
template <int32_t Target, int32_t FixedWords>
bool RunPassesIn(PowerState& state, int32_t cap, int32_t first, int32_t last, const Window& window,
                 bool nextPowers, int32_t* digits, bool& done) {
    const DigitNumber& power = state.power;
    const DigitNumber& value = state.value;
    PassRuns runs;
    PassFrame<FixedWords> frame;
    frame.anyWords = window.words;
    frame.anyLead = window.lead;
    const int32_t words = frame.Words();
    const int32_t lead = frame.Lead();
    assert(words == window.words && lead == window.lead && frame.TopIndex() == window.topIndex);

    const int64_t valueTop = lead + static_cast<int64_t>(value.exponent) - power.exponent;
    if (valueTop > window.topIndex)
        return false;
    assert(valueTop >= 0);
    frame.cap = cap;
    if constexpr (Target == 10)
        frame.capCut = CapCut(lead, cap);
    frame.capacityCuts = cap >= MaxDigits - 1;
    Pack(value.digits, value.length, static_cast<int32_t>(valueTop), runs.remainder, words);
    Pack(power.digits, power.length, lead, runs.unit, words);
    frame.unitBottom = lead - power.length + 1;
    frame.negative = state.negative;
    frame.unitExponent = power.exponent;
    frame.place = state.place;

    done = false;
    int32_t pass = first;
    for (; pass < last; ++pass) {
        // Once the cut lies above every multiple of the power, the steps change nothing: the
        // remainder is above them all, so every digit from here on is the radix.
        const int32_t remainderTop = TopDigit(runs.remainder, words);
        if (remainderTop - cap + 1 > lead + 1) {
            for (int32_t rest = pass; rest < MaxDigits; ++rest)
                digits[rest] = Target;
            done = true;
            return true;
        }
        const PassDigit choice = ChooseDigit<Target>(runs, frame, remainderTop);
        digits[pass] = choice.digit;
        if (choice.digit >= 1 && SubtractMultiple<Target>(runs, frame, choice, remainderTop)) {
            done = true;
            return true;
        }
        if (!nextPowers) {
            ++pass;
            break;
        }
        if (!MoveToNextPower<Target>(runs, frame))
            return false;
    }

    if (pass >= MaxDigits) {
        done = true;
        return true;
    }
    const int32_t valueTopNow = TopDigit(runs.remainder, words);
    ClearNumber(state.value, 16);
    state.value.length = Unpack(runs.remainder, valueTopNow, state.value.digits);
    state.value.exponent = ClampExponent(frame.unitExponent + valueTopNow - lead);
    state.negative = frame.negative;
    UnpackRun(runs.unit, lead, frame.unitExponent, state.power);
    state.place = frame.place;
    return true;
}

// Places above the power in a wide window beyond the cap. While the passes run the remainder
// leads at most cap places above the power (beyond that every further digit is the radix), an
// added multiple can carry it one place up and the move to the next power one more, with the
// window's top place left empty: cap + 2 places suffice, and kWideSpare leaves three more.
constexpr int32_t kWideSpare = 5;
static_assert(WindowWords(MaxDigits + 1, MaxDigits + kWideSpare) <= kMaxWindowWords);

// The passes in a narrow window, or, when the remainder outgrows it, all again in a wide one.
template <int32_t Target>
void RunPasses(PowerState& state, int32_t cap, int32_t first, int32_t last, bool nextPowers,
               int32_t* digits, bool& done) {
    const int32_t below = std::max(cap, state.power.length) + 1;
    const Window narrow = MakeWindow(below, kPassHeadroom);
    const bool fits =
        narrow.words == kNarrowWords
            ? RunPassesIn<Target, kNarrowWords>(state, cap, first, last, narrow, nextPowers, digits,
                                                done)
            : RunPassesIn<Target, 0>(state, cap, first, last, narrow, nextPowers, digits, done);
    if (fits)
        return;
    const bool completed = RunPassesIn<Target, 0>(
        state, cap, first, last, MakeWindow(below, cap + kWideSpare), nextPowers, digits, done);
    assert(completed);
    (void)completed;
}

template <int32_t Target>
packed_kernels::ConvertedDigits ConvertByPowersIn(const DigitNumber& value, int32_t cap,
                                                  int32_t* digits) {
    PowerState state;
    CopyNumber(value, state.value);
    state.negative = 0;
    state.place = 0;
    const bool aboveOne = value.exponent > 0 || (value.exponent == 0 && value.length > 1) ||
                          (value.exponent == 0 && value.digits[0] > 1);
    if constexpr (Target == 2)
        FindPowerOfTwo(value, aboveOne, state.power, state.place);
    else if (aboveOne)
        FindPowerOfTenAbove(value, state.power, state.place);
    else
        FindPowerOfTenNotAbove(value, cap, state.power, state.place);
    const int64_t firstPlace = state.place;

    bool done = false;
    int32_t pass = 0;
    if (state.power.length > cap) {
        // A power from far above, longer than the cap: its one pass in a window that holds
        // it, then the next power as ScaleToRadix forms it from all its digits.
        RunPasses<Target>(state, cap, 0, 1, false, digits, done);
        pass = 1;
        if (!done) {
            ScaleToRadixAtCap(state.power, Target, cap);
            --state.place;
        }
    }
    if (!done)
        RunPasses<Target>(state, cap, pass, MaxDigits, true, digits, done);

    int32_t count = MaxDigits;
    while (count > 0 && digits[count - 1] == 0)
        --count;
    return {count, firstPlace};
}
} // namespace

namespace packed_kernels {

ConvertedDigits ConvertByPowers(const DigitNumber& value, int32_t targetRadix, int32_t cap,
                                int32_t* digits) {
    assert(IsNormalizedNonzero(value) && value.radix == 16);
    assert((targetRadix == 10 || targetRadix == 2) && cap >= 1 && cap <= MaxDigits);
    for (int32_t pass = 0; pass < MaxDigits; ++pass)
        digits[pass] = 0;
    return targetRadix == 10 ? ConvertByPowersIn<10>(value, cap, digits)
                             : ConvertByPowersIn<2>(value, cap, digits);
}

} // namespace packed_kernels
