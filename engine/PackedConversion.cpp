// The digit loops of radix conversion on packed digits: decimal to hexadecimal by repeated
// subtraction of the powers of 16, hexadecimal to decimal and to radix 2 by counting multiples
// of the powers of the target radix. Each step is the record step, with the same digit caps,
// sixteen digits to a word.
#include "DigitArray.h"
#include "NumberInternal.h"
#include "Limbs.h"
#include "PackedDigits.h"
#include "PackedKernels.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>

using namespace limbs;
using namespace number_internal;
using namespace packed_digits;

namespace {

constexpr int32_t kTableLast = PowerTableSize - 1;

// A window of packed digits: the power of the current digit leads at index lead, with
// topIndex - lead places above it for the remainder.
struct Window {
    int32_t words;
    int32_t lead;
    int32_t topIndex;
};

// below digits at and under lead, at least headroom places above it.
Window MakeWindow(int32_t below, int32_t headroom) {
    const int32_t words = (below + headroom + kDigitsPerWord - 1) / kDigitsPerWord;
    assert(words <= kMaxWindowWords);
    const int32_t topIndex = words * kDigitsPerWord - 1;
    return {words, topIndex - headroom, topIndex};
}

// ---- The table way (decimal to hexadecimal) ----
//
// The window follows the table entry of the current hexadecimal digit: the entry's leading
// digit at lead, two places above it for the remainder, which stays below 16 x the entry (for
// the first entry below 10^123, which is less than 1000 x 16^100). Moving on to the next entry,
// 1 or 2 decimal places lower, moves the remainder up as many places.
//
// The remainder keeps at most cap digits from its leading one after its first subtraction,
// and each subtraction cuts the entry at that many places below the remainder's leading digit,
// so the window (cap + 1 places below lead) holds everything that a difference keeps. Only
// comparisons reach below it: an entry with digits below the window is above a remainder whose
// digits read the same. The value's own digits below the window go at its first subtraction,
// before which no comparison is made: the value is known to be above the first entry.
//
// The runs of this way are held in words of sixteen decimal digits, each word a binary number
// below 10^16 (digit index i in word i / 16, worth 10^(i mod 16) there), so that a multiple of
// the entry is subtracted in one pass over the words. Comparing two such runs word by word from
// the top compares their values, as for packed digits.

constexpr uint64_t kWordBase = 10000000000000000ULL; // 10^16

constexpr std::array<uint64_t, kDigitsPerWord + 1> kPowersOfTen = [] {
    std::array<uint64_t, kDigitsPerWord + 1> powers{};
    uint64_t power = 1;
    for (uint64_t& entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();

// floor(x / 10^m) for x below 2^54 (every word) by one multiplication: with l the bits of 10^m
// and multiplier floor(2^(54 + l) / 10^m) + 1, the product over 2^(54 + l) exceeds x / 10^m by
// less than x / 2^(54 + l) < 1 / 10^m, which never reaches the next whole number.
struct TenthsDivisor {
    uint64_t multiplier;
    int32_t shift;
};
constexpr std::array<TenthsDivisor, kDigitsPerWord + 1> kTenthsDivisors = [] {
    std::array<TenthsDivisor, kDigitsPerWord + 1> divisors{};
    for (size_t m = 0; m < divisors.size(); ++m) {
        int32_t bits = 0;
        while ((uint64_t{1} << bits) < kPowersOfTen[m])
            ++bits;
        const int32_t shift = 54 + bits;
        divisors[m] = {static_cast<uint64_t>((Wide{1} << shift) / kPowersOfTen[m]) + 1, shift};
    }
    return divisors;
}();

inline uint64_t DivideByPowerOfTen(uint64_t x, int32_t m) {
    const TenthsDivisor& divisor = kTenthsDivisors[static_cast<size_t>(m)];
    return static_cast<uint64_t>((Wide{x} * divisor.multiplier) >> divisor.shift);
}

// Writes count digits, most significant first, the first at index top and the rest below it;
// digits that would fall below index 0 are left out. The rest of the run is zero.
void PackDecimalWords(const int32_t* digits, int32_t count, int32_t top, uint64_t* x,
                      int32_t words) {
    Clear(x, words);
    count = std::min(count, top + 1);
    const int32_t bottom = top - count + 1;
    for (int32_t w = top / kDigitsPerWord; w >= 0 && w >= bottom / kDigitsPerWord; --w) {
        const int32_t base = w * kDigitsPerWord;
        const int32_t high = std::min(top, base + kDigitsPerWord - 1);
        const int32_t low = std::max(bottom, base);
        const int32_t* first = digits + (top - high);
        const int32_t taken = high - low + 1;
        // Groups of four digits, each formed on its own, so that the products run side by side.
        uint64_t word = 0;
        int32_t k = 0;
        for (; k + 4 <= taken; k += 4) {
            const int32_t* d = first + k;
            word =
                word * 10000 + static_cast<uint64_t>(((d[0] * 10 + d[1]) * 10 + d[2]) * 10 + d[3]);
        }
        for (; k < taken; ++k)
            word = word * 10 + static_cast<uint64_t>(first[k]);
        x[w] = word * kPowersOfTen[static_cast<size_t>(low - base)];
    }
}

// The index of the highest nonzero digit, or -1 for a zero run.
int32_t TopDecimalDigit(const uint64_t* x, int32_t words) {
    for (int32_t w = words - 1; w >= 0; --w) {
        if (x[w] != 0) {
            // bits x 1233 / 4096 is below bits x log10(2) by less than one.
            const int32_t bits = 64 - std::countl_zero(x[w]);
            const int32_t below = (bits * 1233) >> 12;
            const int32_t digits = below + (x[w] >= kPowersOfTen[static_cast<size_t>(below)]);
            return w * kDigitsPerWord + digits - 1;
        }
    }
    return -1;
}

// Clears the digits below index `from`; nothing for from <= 0.
void ClearDecimalBelow(uint64_t* x, int32_t words, int32_t from) {
    if (from <= 0)
        return;
    const int32_t first = std::min(from / kDigitsPerWord, words);
    for (int32_t w = 0; w < first; ++w)
        x[w] = 0;
    const int32_t places = from % kDigitsPerWord;
    if (first < words && places != 0)
        x[first] = DivideByPowerOfTen(x[first], places) * kPowersOfTen[static_cast<size_t>(places)];
}

// Multiplies the run by 10^Places, the digits that pass its top being zeros.
template <int32_t Places> void ShiftDecimalUp(uint64_t* x, int32_t words) {
    constexpr uint64_t kStays = kPowersOfTen[kDigitsPerWord - Places];
    constexpr uint64_t kScale = kPowersOfTen[Places];
    assert(x[words - 1] < kStays);
    for (int32_t w = words - 1; w >= 1; --w)
        x[w] = (x[w] % kStays) * kScale + x[w - 1] / kStays;
    x[0] = (x[0] % kStays) * kScale;
}

// x -= y x k for k below 1844, so that a word's product fits in 64 bits; x is not below y x k.
// The products and their splits at 10^16 do not depend on one another; only a borrow of 0, 1
// or 2 passes from word to word.
void SubtractDecimalMultiple(uint64_t* x, const uint64_t* y, int32_t words, uint64_t k) {
    assert(k < 1844);
    int64_t borrow = 0;
    uint64_t carried = 0; // the part of the word below's product that belongs to this word
    for (int32_t w = 0; w < words; ++w) {
        const uint64_t product = y[w] * k;
        const uint64_t high = product / kWordBase;
        const uint64_t low = product - high * kWordBase;
        // x[w] - low - carried - borrow lies above -2 x 10^16.
        int64_t difference = static_cast<int64_t>(x[w]) - static_cast<int64_t>(low) -
                             static_cast<int64_t>(carried) - borrow;
        borrow = 0;
        while (difference < 0) {
            difference += static_cast<int64_t>(kWordBase);
            ++borrow;
        }
        x[w] = static_cast<uint64_t>(difference);
        carried = high;
    }
    assert(borrow == 0 && carried == 0);
}

// The two words from word w down as one number (the lower one 0 below word 0).
Wide TopTwoWords(const uint64_t* x, int32_t w) {
    return Wide{x[w]} * kWordBase + (w >= 1 ? x[w - 1] : 0);
}

void PackEntry(int32_t i, int32_t lead, int32_t words, uint64_t* entry, bool& entryLonger) {
    const DigitNumber& source = powerTable[i];
    PackDecimalWords(source.digits, source.length, lead, entry, words);
    entryLonger = source.length > lead + 1;
}

// Moves the packed entry i - 1 on to entry i, which is a sixteenth of it and leads Places
// lower. Entry i - 1 in the window is the entry cut below index 0; a sixteenth of that, cut, has
// the digits of entry i down to index 0 (what was cut off adds less than one unit there, and so
// does the remainder of the division). Moved up Places to lead where entry i leads, the run
// lacks only entry i's lowest Places digits in the window, which are read from the table.
template <int32_t Places>
void NextEntry(int32_t i, int32_t lead, int32_t words, uint64_t* entry, bool& entryLonger) {
    uint64_t remainder = 0;
    for (int32_t w = words - 1; w >= 0; --w) {
        const uint64_t current = remainder * kWordBase + entry[w];
        entry[w] = current >> 4;
        remainder = current & 15;
    }
    ShiftDecimalUp<Places>(entry, words);
    const DigitNumber& source = powerTable[i];
    for (int32_t index = 0; index < Places; ++index) {
        if (lead - index < source.length)
            entry[0] += static_cast<uint64_t>(source.digits[lead - index]) *
                        kPowersOfTen[static_cast<size_t>(index)];
    }
    entryLonger = source.length > lead + 1;
}

int CompareWithEntry(const uint64_t* value, const uint64_t* entry, int32_t words,
                     bool entryLonger) {
    const int order = Compare(value, entry, words);
    return order == 0 && entryLonger ? -1 : order;
}

// The subtractions of one entry, counted: while the remainder leads at one place, every
// subtraction cuts the entry at the same place, so they are all one multiple of the cut
// entry. They go on while the remainder stays at or above the entry and keeps its leading
// place, that is at or above bound, the larger of the entry (its digits below the window
// included) and 10^leading: one subtraction, then as many more as the remainder's excess over
// bound holds the cut entry. The count is estimated from the top two words of each run (never
// above it) and completed one subtraction at a time. Returns false, having subtracted nothing,
// when the cut lies above the entry's leading digit.
template <int32_t FixedWords>
bool SubtractEntry(uint64_t* remainder, const uint64_t* entry, bool entryLonger, int32_t lead,
                   int32_t cap, int32_t anyWords, bool firstSubtraction, int32_t& digit) {
    const int32_t words = FixedWords != 0 ? FixedWords : anyWords;
    const int32_t leading = TopDecimalDigit(remainder, words);
    const int32_t cut = leading - cap + 1;
    if (cut > lead)
        return false;
    if (firstSubtraction)
        ClearDecimalBelow(remainder, words, cut);
    uint64_t cutEntry[kMaxWindowWords];
    Copy(cutEntry, entry, words);
    ClearDecimalBelow(cutEntry, words, cut);

    // The remainder's excess over bound, in units of 2^shift at the top word's scale; the
    // bound and the cut entry are taken one unit above their top words.
    const int32_t w = leading / kDigitsPerWord;
    const Wide top = TopTwoWords(remainder, w);
    const Wide bound =
        leading == lead
            ? TopTwoWords(entry, w)
            : Wide{kPowersOfTen[static_cast<size_t>(leading % kDigitsPerWord)]} * kWordBase;
    const uint64_t high = static_cast<uint64_t>(top >> 64);
    const int32_t shift = 64 - std::countl_zero(high); // 0 for a top below 2^64
    const uint64_t topUnits = static_cast<uint64_t>(top >> shift);
    const uint64_t boundUnits = static_cast<uint64_t>(bound >> shift) + 1;
    const uint64_t entryUnits = static_cast<uint64_t>(TopTwoWords(cutEntry, w) >> shift) + 1;
    uint64_t count = 1 + (topUnits > boundUnits ? (topUnits - boundUnits) / entryUnits : 0);

    SubtractDecimalMultiple(remainder, cutEntry, words, count);
    while (TopDecimalDigit(remainder, words) == leading &&
           CompareWithEntry(remainder, entry, words, entryLonger) >= 0) {
        SubtractDecimalMultiple(remainder, cutEntry, words, 1);
        ++count;
    }
    digit += static_cast<int32_t>(count);
    return true;
}

template <int32_t FixedWords>
int32_t ConvertByTableIn(const DigitNumber& value, int32_t i, int32_t cap, const Window& window,
                         int32_t* digits) {
    const int32_t words = FixedWords != 0 ? FixedWords : window.words;
    const int32_t lead = words * kDigitsPerWord - 3; // two places above it, as in the window
    assert(lead == window.lead);
    const int64_t valueTop = lead + static_cast<int64_t>(value.exponent) - powerTable[i].exponent;
    assert(valueTop >= lead && valueTop <= window.topIndex);

    uint64_t remainder[kMaxWindowWords];
    uint64_t entry[kMaxWindowWords];
    bool entryLonger = false;
    PackDecimalWords(value.digits, value.length, static_cast<int32_t>(valueTop), remainder, words);
    PackEntry(i, lead, words, entry, entryLonger);

    int32_t j = 0;
    bool firstSubtraction = true; // the value is above entry i: the search found it so
    while (j < cap && i <= kTableLast) {
        int32_t digit = 0;
        bool stalled = false;
        // Below 3 work digits the entry can lie wholly under the cut of a subtraction: it would
        // leave the remainder as it is, for ever, so the digits end there.
        while (firstSubtraction || CompareWithEntry(remainder, entry, words, entryLonger) >= 0) {
            if (!SubtractEntry<FixedWords>(remainder, entry, entryLonger, lead, cap, words,
                                           firstSubtraction, digit)) {
                stalled = true;
                break;
            }
            firstSubtraction = false;
        }
        digits[j] = digit;
        ++j;
        if (stalled || IsZero(remainder, words))
            break;
        ++i;
        if (i > kTableLast)
            break;
        const int32_t places = powerTable[i - 1].exponent - powerTable[i].exponent;
        assert(places >= 1 && places <= 2);
        assert(TopDecimalDigit(remainder, words) + places <= window.topIndex);
        if (places == 1) {
            ShiftDecimalUp<1>(remainder, words);
            NextEntry<1>(i, lead, words, entry, entryLonger);
        } else {
            ShiftDecimalUp<2>(remainder, words);
            NextEntry<2>(i, lead, words, entry, entryLonger);
        }
    }
    return j;
}

// ---- The way of the powers (hexadecimal to decimal or to radix 2) ----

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
        Clear(runs[next], kWideWords);
        MulWord(runs[next], runs[current], words, 10);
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

// The power divided by 10 and cut after cap digits, the quotient that ScaleToRadix (through
// DivNumbers) forms for a power of at most cap digits; returns whether its leading digit went
// down one place, in which case the run is moved up that place. The power leads at lead, and the
// quotient leads a place lower when the power's leading digit is below A: then 16 x the power is
// divided instead, whose quotient differs from 16 x the quotient only at index 0, below the cut.
template <int32_t FixedWords = 0>
[[gnu::always_inline]] inline bool DivideRunByTen(uint64_t* unit, int32_t anyWords, int32_t lead,
                                                  int32_t cap) {
    const int32_t words = FixedWords != 0 ? FixedWords : anyWords;
    assert(TopDigit(unit, words) == lead && lead - cap + 1 >= 1);
    const bool movesUp = DigitAt(unit, lead) < 10;
    DivideByTen(unit, words, movesUp);
    ClearBelow(unit, words, lead - cap + 1);
    return movesUp;
}

// Downward, each power is the one before divided by 10 and cut after cap digits.
template <int32_t FixedWords>
void FindPowerOfTenNotAboveIn(const DigitNumber& value, int32_t cap, const Window& window,
                              DigitNumber& power, int64_t& place) {
    uint64_t unit[kMaxWindowWords] = {};
    unit[window.lead / kDigitsPerWord] = uint64_t{1} << (4 * (window.lead % kDigitsPerWord));
    int64_t exponent = 0;
    // While the power leads above the value's leading place, the value is below it.
    while ((exponent > value.exponent ||
            CompareValueWithRun(value, unit, window.words, window.lead, exponent) == -1) &&
           exponent != INT32_MIN) {
        if (DivideRunByTen<FixedWords>(unit, window.words, window.lead, cap))
            --exponent;
        --place;
    }
    UnpackRun(unit, window.lead, exponent, power);
}

void FindPowerOfTenNotAbove(const DigitNumber& value, int32_t cap, DigitNumber& power,
                            int64_t& place) {
    const Window window = MakeWindow(cap + 1, 1);
    if (window.words == 4)
        FindPowerOfTenNotAboveIn<4>(value, cap, window, power, place);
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

// Passes first to last - 1 of the digit loop, digits[pass] receiving each digit. The power
// leads at lead; above it the window has room for the remainder, the trial multiples and the
// exact multiple (all below 11 x the power) and one place more, or, in a wide window, for a
// remainder that the added multiples lift up to cap places above the power. Returns false,
// having changed nothing but digits, when the remainder outgrows a narrow window. Otherwise
// done tells whether the conversion ended (a remainder of zero, or the last pass), and the
// state is brought up to date unless it did. nextPowers false leaves the power as it is after
// the pass (the caller divides it).
template <int32_t Target, int32_t FixedWords>
bool RunPassesIn(PowerState& state, int32_t cap, int32_t first, int32_t last, const Window& window,
                 bool nextPowers, int32_t* digits, bool& done) {
    const DigitNumber& power = state.power;
    const DigitNumber& value = state.value;
    const int32_t words = FixedWords != 0 ? FixedWords : window.words;
    // A narrow window of four words has its lead at a fixed place: known here, the reads at
    // lead become constant shifts.
    const int32_t lead = FixedWords != 0 ? FixedWords * kDigitsPerWord - 3 : window.lead;
    assert(lead == window.lead);

    const int64_t valueTop = lead + static_cast<int64_t>(value.exponent) - power.exponent;
    if (valueTop > window.topIndex)
        return false;
    assert(valueTop >= 0);
    uint64_t remainder[kMaxWindowWords];
    uint64_t unit[kMaxWindowWords]; // the power
    uint64_t trial[kMaxWindowWords];
    uint64_t cutUnits[2][kMaxWindowWords];
    uint64_t multiple[kMaxWindowWords];
    Pack(value.digits, value.length, static_cast<int32_t>(valueTop), remainder, words);
    Pack(power.digits, power.length, lead, unit, words);
    int32_t unitBottom = lead - power.length + 1; // no digit of the power lies below
    int32_t negative = state.negative;
    int64_t unitExponent = power.exponent;
    int64_t place = state.place;
    const bool capacityCuts = cap >= MaxDigits - 1;
    // A sum that the cap of 300 digits cuts, as normalisation cuts it.
    const auto cutToCapacity = [&](uint64_t* run) {
        if (capacityCuts)
            ClearBelow(run, words, TopDigit(run, words) - (MaxDigits - 1));
    };

    done = false;
    int32_t pass = first;
    for (; pass < last; ++pass) {
        // Once the cut lies above every multiple of the power, the steps change nothing: the
        // remainder is above them all, so every digit from here on is the radix.
        const int32_t remainderTop = TopDigit(remainder, words);
        if (remainderTop - cap + 1 > lead + 1) {
            for (int32_t rest = pass; rest < MaxDigits; ++rest)
                digits[rest] = Target;
            done = true;
            return true;
        }

        // The count of trial multiples, sums capped like AddInPlace, not above the remainder.
        // A trial multiple leads at lead or at lead + 1, so its cut lies at one of two places;
        // the power is cut there once per pass, where it has digits below (at the upper place
        // only a power of cap digits, at the lower only the long first power).
        int32_t cutsFormed = 0; // bit 0: cutUnits[0] formed, bit 1: cutUnits[1]
        int32_t digit = 1;
        bool settled = false;   // the count is known without a trial multiple
        int32_t exactBelow = 0; // this many times the power is known not above the remainder
        if (Target == 10 && lead - cap + 1 <= unitBottom) {
            // Where the cap leaves the power whole in a trial multiple that leads at lead, the
            // trials start further on (radix 2 has at most two: nothing to gain there). The
            // remainder over the power, read from their top words, gives a count of multiples that
            // are surely not above the remainder (that many times the power is not, and no trial
            // multiple exceeds the exact one), and the trials go on from the next. While the trial
            // multiples lead at lead they are the exact multiples; the first one that leads a place
            // higher, the (most + 1)th, is exact too (cut only at 300 digits), and every later sum
            // is cut a place higher: the jth is that one cut there, plus j - most - 1 times the
            // power cut there.
            const uint64_t powerTop = DigitsDownFrom(unit, lead);
            const uint64_t powerUnits = powerTop >> 4; // from lead + 1 down, as the remainder's
            int32_t below = Target;
            if (remainderTop <= lead + 1) {
                const uint64_t remainderUnits = DigitsDownFrom(remainder, lead + 1);
                below = static_cast<int32_t>(
                    std::min<uint64_t>(remainderUnits / (powerUnits + 1), Target));
                // The next trial multiple is below the exact one by less than 166 units of the
                // cut at lead - cap + 1 (its sums drop at most a digit of each addend there): from
                // 17 work digits on that is less than one unit of the top words' last digit, at
                // lead - 14. A remainder below the exact multiple by two such units or more is
                // then below the trial multiple too.
                const uint64_t next = static_cast<uint64_t>(below + 1) * powerUnits;
                settled = below < Target && cap >= 17 && next > remainderUnits &&
                          next - remainderUnits >= 2;
            }
            digit = below + 1;
            exactBelow = below;
            if (!settled && below < Target) {
                if (below == 0) {
                    Copy(trial, unit, words);
                } else {
                    const int32_t most =
                        MultiplesBelowNextPlace(unit, words, lead, powerTop, trial);
                    if (digit <= most + 1) {
                        MulHalfWord(trial, unit, words, static_cast<uint32_t>(digit));
                        cutToCapacity(trial);
                    } else {
                        const int32_t cut = lead - cap + 2;
                        MulHalfWord(trial, unit, words, static_cast<uint32_t>(most + 1));
                        cutToCapacity(trial);
                        ClearBelow(trial, words, cut);
                        Copy(cutUnits[1], unit, words);
                        ClearBelow(cutUnits[1], words, cut);
                        cutsFormed |= 2;
                        MulHalfWord(multiple, cutUnits[1], words,
                                    static_cast<uint32_t>(digit - most - 1));
                        kHexArithmetic.AddFrom(trial, multiple, words, 0);
                    }
                }
            }
        } else {
            Copy(trial, unit, words);
        }
        while (!settled && digit <= Target) {
            // Trial multiples end inside the window: the value's digits below it (before its
            // first subtraction drops them) cannot change the order.
            if (Compare(remainder, trial, words) < 0)
                break;
            const int32_t upper = DigitAt(trial, lead + 1) != 0 ? 1 : 0;
            const int32_t cut = lead + upper - cap + 1;
            const uint64_t* addend = unit;
            if (cut > unitBottom) {
                if ((cutsFormed & (1 << upper)) == 0) {
                    Copy(cutUnits[upper], unit, words);
                    ClearBelow(cutUnits[upper], words, cut);
                    cutsFormed |= 1 << upper;
                }
                addend = cutUnits[upper];
                ClearBelow(trial, words, cut);
            }
            kHexArithmetic.AddFrom(trial, addend, words, 0);
            cutToCapacity(trial);
            ++digit;
        }
        --digit;
        digits[pass] = digit;

        if (digit >= 1) {
            // The exact multiple, subtracted with the cap of SubInPlace: both operands cut at
            // cap places below the higher leading digit. A remainder below it (a trial multiple
            // cut short) turns negative; a negative one adds the multiple to its magnitude.
            // The multiple is below 11 x the power: it leads at lead or a place higher.
            if constexpr (Target == 10)
                MulWord(multiple, unit, words, static_cast<uint64_t>(digit));
            else
                MulHalfWord(multiple, unit, words, static_cast<uint32_t>(digit));
            const int32_t multipleTop = DigitAt(multiple, lead + 1) != 0 ? lead + 1 : lead;
            const int32_t cut = std::max(remainderTop, multipleTop) - cap + 1;
            ClearBelow(remainder, words, cut);
            if (negative != 0) {
                kHexArithmetic.AddFrom(remainder, multiple, words, cut);
                cutToCapacity(remainder);
            } else if (digit <= exactBelow || Compare(remainder, multiple, words) >= 0) {
                kHexArithmetic.SubFrom(remainder, multiple, words, cut);
            } else {
                ClearBelow(multiple, words, cut);
                kHexArithmetic.SubFrom(multiple, remainder, words, 0);
                Copy(remainder, multiple, words);
                negative = 1;
            }
            if (IsZero(remainder, words)) {
                done = true;
                return true;
            }
        }
        if (!nextPowers) {
            ++pass;
            break;
        }

        // The next power: exactly half the power (radix 2), or the power divided by 10 and
        // cut after cap digits (radix 10).
        if (DigitAt(remainder, window.topIndex) != 0)
            return false;
        bool movedUp;
        if constexpr (Target == 2) {
            ShiftRight(unit, words, 1);
            movedUp = TopDigit(unit, words) < lead;
            if (movedUp)
                ShiftUp(unit, words, 1);
        } else {
            movedUp = DivideRunByTen<FixedWords>(unit, words, lead, cap);
        }
        unitBottom = Target == 2 ? lead : lead - cap + 1;
        --place;
        if (movedUp) {
            ShiftUp(remainder, words, 1);
            --unitExponent;
        }
    }

    if (pass >= MaxDigits) {
        done = true;
        return true;
    }
    const int32_t valueTopNow = TopDigit(remainder, words);
    ClearNumber(state.value, 16);
    state.value.length = Unpack(remainder, valueTopNow, state.value.digits);
    state.value.exponent = ClampExponent(unitExponent + valueTopNow - lead);
    state.negative = negative;
    UnpackRun(unit, lead, unitExponent, state.power);
    state.place = place;
    return true;
}

// The passes in a narrow window, or, when the remainder outgrows it, all again in a wide one.
template <int32_t Target>
void RunPasses(PowerState& state, int32_t cap, int32_t first, int32_t last, bool nextPowers,
               int32_t* digits, bool& done) {
    const int32_t below = std::max(cap, state.power.length) + 1;
    const Window narrow = MakeWindow(below, 2);
    const bool fits =
        narrow.words == 4
            ? RunPassesIn<Target, 4>(state, cap, first, last, narrow, nextPowers, digits, done)
            : RunPassesIn<Target, 0>(state, cap, first, last, narrow, nextPowers, digits, done);
    if (fits)
        return;
    const bool completed = RunPassesIn<Target, 0>(
        state, cap, first, last, MakeWindow(below, cap + 5), nextPowers, digits, done);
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
            ScaleToRadix(state.power, Target);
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

int32_t ConvertByTable(const DigitNumber& value, int32_t i, int32_t cap, int32_t* digits) {
    assert(IsNormalizedNonzero(value) && value.radix == 10);
    assert(i >= 0 && i <= kTableLast && cap >= 1 && cap <= MaxDigits);
    const Window window = MakeWindow(cap + 1, 2);
    return window.words == 4 ? ConvertByTableIn<4>(value, i, cap, window, digits)
                             : ConvertByTableIn<0>(value, i, cap, window, digits);
}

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
