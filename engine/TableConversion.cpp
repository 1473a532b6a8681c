// The table way of ConvertRadix (decimal to hexadecimal) on words of sixteen decimal digits:
// each hexadecimal digit counts the subtractions of its power of 16, a table entry, from the
// remainder, each subtraction cut as SubInPlace cuts it. Digit for digit it must give what the
// plain loop on records gives, ReferenceConvertByTable in tests/engine/reference/.
//
// The window follows the table entry of the current hexadecimal digit: the entry's leading
// digit at lead, kTableHeadroom (two) places above it for the remainder, which stays below
// 16 x the entry (for the first entry below 10^123, which is less than 1000 x 16^100). Moving on
// to the next entry, 1 or 2 decimal places lower, moves the remainder up as many places.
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
#include "Limbs.h"
#include "PackedDigits.h"
#include "PackedKernels.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>

using namespace limbs;
using namespace packed_digits;
using namespace packed_kernels;

namespace {

constexpr int32_t kTableLast = PowerTableSize - 1;

constexpr uint64_t kWordBase = 10000000000000000ULL; // 10^16
// Every word is below 2^kWordValueBits, which DivideByPowerOfTen's multiplications need.
constexpr int32_t kWordValueBits = 54;
static_assert(kWordBase <= uint64_t{1} << kWordValueBits);
// SubtractDecimalMultiple's factors lie below this: k x 10^16, and so every word's product,
// stays within 64 bits.
constexpr uint64_t kDecimalFactorLimit = UINT64_MAX / kWordBase;
static_assert(kDecimalFactorLimit == 1844 && Wide{kDecimalFactorLimit} * kWordBase <= UINT64_MAX);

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
// less than x / 2^(54 + l) < 1 / 10^m, which never reaches the next whole number (54 being
// kWordValueBits).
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
        const int32_t shift = kWordValueBits + bits;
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

// A word of b bits, 2^(b - 1) <= x < 2^b, has floor(b x 1233 / 4096) decimal digits or one
// more: 1233 / 4096 lies below log10(2) by little enough for every word (b up to 54).
constexpr int32_t kLog10Of2In4096ths = 1233;
constexpr bool DigitCountIsBelowOrOneMore() {
    Wide twoToBitsLess1 = 1;
    for (int32_t bits = 1; bits <= kWordValueBits; ++bits, twoToBitsLess1 *= 2) {
        const int32_t below = (bits * kLog10Of2In4096ths) >> 12;
        Wide least = 1; // 10^(below - 1), the least number of below digits
        for (int32_t i = 1; i < below; ++i)
            least *= 10;
        const Wide beyond = least * (below >= 1 ? 100 : 10); // 10^(below + 1)
        if ((below >= 1 && least > twoToBitsLess1) || 2 * twoToBitsLess1 > beyond)
            return false;
    }
    return true;
}
static_assert(DigitCountIsBelowOrOneMore());

// The index of the highest nonzero digit, or -1 for a zero run.
int32_t TopDecimalDigit(const uint64_t* x, int32_t words) {
    for (int32_t w = words - 1; w >= 0; --w) {
        if (x[w] != 0) {
            const int32_t bits = 64 - std::countl_zero(x[w]);
            const int32_t below = (bits * kLog10Of2In4096ths) >> 12;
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

// x -= y x k for k below kDecimalFactorLimit (1844), so that a word's product fits in 64 bits;
// x is not below y x k.
// The products and their splits at 10^16 do not depend on one another; only a borrow of 0, 1
// or 2 passes from word to word.
void SubtractDecimalMultiple(uint64_t* x, const uint64_t* y, int32_t words, uint64_t k) {
    assert(k < kDecimalFactorLimit);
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
    const int32_t lead = words * kDigitsPerWord - 1 - kTableHeadroom; // as in the window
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

} // namespace

namespace packed_kernels {

int32_t ConvertByTable(const DigitNumber& value, int32_t i, int32_t cap, int32_t* digits) {
    assert(IsNormalizedNonzero(value) && value.radix == 10);
    assert(i >= 0 && i <= kTableLast && cap >= 1 && cap <= MaxDigits);
    const Window window = MakeWindow(cap + 1, kTableHeadroom);
    return window.words == kNarrowWords
               ? ConvertByTableIn<kNarrowWords>(value, i, cap, window, digits)
               : ConvertByTableIn<0>(value, i, cap, window, digits);
}

} // namespace packed_kernels
