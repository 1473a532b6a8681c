// The digit loops of radix conversion on packed digits: decimal to hexadecimal by repeated
// subtraction of the powers of 16, hexadecimal to decimal by counting multiples of the powers
// of 10. Each step is the plain step, with the same digit caps, sixteen digits to a word.
#include "DigitNumber.h"
#include "PackedKernels.h"
#include "NumberInternal.h"
#include "PackedDigits.h"

#include <algorithm>
#include <cassert>

using namespace number_internal;
using namespace packed_digits;

namespace {

// Both loops work in a window of 64 digits: with workDigits at most 61 every digit that a
// capped sum or difference keeps lies inside it.
constexpr int32_t kWords = 4;
constexpr int32_t kTopIndex = kWords * kDigitsPerWord - 1;
constexpr int32_t kLargestCap = 61;
constexpr int32_t kTableLast = PowerTableSize - 1;

// The table way. The window follows the table entry of the current hexadecimal digit: the
// entry's leading digit at index kTableLead, the two places above it for the remainder, which
// stays below 16 x the entry. Moving on to the next entry, 1 or 2 decimal places lower, moves
// the remainder up as many places.
//
// The remainder keeps at most workDigits digits from its leading one after its first
// subtraction, and each subtraction cuts the entry at that many places below the remainder's
// leading digit, so the window holds everything that a difference keeps. Only comparisons
// reach below it: an entry with digits below the window is above a remainder whose digits
// read the same. The value's own digits below the window go at its first subtraction, before
// which no comparison is made: the value is known to be above the first entry.
constexpr int32_t kTableLead = kTopIndex - 2;

using DecimalArithmetic = RunArithmetic<10>;

void PackEntry(int32_t i, uint64_t* entry, bool& entryLonger) {
    const DigitNumber& source = powerTable[i];
    Pack(source.digits, source.length, kTableLead, entry, kWords);
    entryLonger = source.length > kTableLead + 1;
}

// powerTable[i] is normalised, so a longer entry has a nonzero digit below the window.
int CompareWithEntry(const uint64_t* value, const uint64_t* entry, bool entryLonger) {
    const int order = Compare(value, entry, kWords);
    return order == 0 && entryLonger ? -1 : order;
}

// The way of the powers of 10. The window follows the power: its leading digit at index
// kPowerLead, with one place above it for the remainder, the trial multiples and the exact
// multiple (all below 11 x the power), and one more spare. Dividing the power by 10 lowers its
// leading digit by at most one place; the remainder and the power then move up that place.
constexpr int32_t kPowerLead = kTopIndex - 2;

using HexArithmetic = RunArithmetic<16>;

// acc += addend with the cap of AddInPlace: the positions from acc's leading digit down to
// cap places, both operands cut below them. acc is not below addend.
void AddCapped(uint64_t* acc, const uint64_t* addend, int32_t cap) {
    const int32_t cut = TopDigit(acc, kWords) - cap + 1;
    ClearBelow(acc, kWords, cut);
    HexArithmetic::AddFrom(acc, addend, kWords, cut);
}

// The order of value against a packed run whose leading digit, at index top, stands for
// 16^exponent: by the exponents first, then by the digits, as CompareNumbers orders two
// normalised records. The value's digits below the window decide only when all others agree.
int CompareValueWithRun(const DigitNumber& value, const uint64_t* run, int32_t words, int32_t top,
                        int64_t exponent) {
    if (value.exponent != exponent)
        return value.exponent < exponent ? -1 : 1;
    uint64_t packed[kMaxWords];
    Pack(value.digits, value.length, top, packed, words);
    const int order = Compare(packed, run, words);
    return order == 0 && value.length > top + 1 ? 1 : order;
}

void UnpackPower(const uint64_t* run, int32_t top, int64_t exponent, DigitNumber& power) {
    ClearNumber(power, 16);
    power.length = Unpack(run, top, power.digits);
    power.exponent = ClampExponent(exponent);
}

// Upward, the powers 10^m are exact until they outgrow 300 digits and are cut to 300 from
// then on, as MulBySmall leaves them: a window of 320 digits holds them, the leading digit
// kept below its top by moving the run down when it climbs (the digits that go are zeros).
constexpr int32_t kWideWords = kMaxWords;
constexpr int32_t kWideClimb = kWideWords * kDigitsPerWord - 4;

void FindPowerAbove(const DigitNumber& value, DigitNumber& power, int64_t& place) {
    uint64_t runs[2][kWideWords] = {};
    int32_t tops[2] = {0, 0};
    int64_t exponents[2] = {0, 0};
    runs[0][0] = 1;
    int32_t current = 0;
    do {
        const int32_t next = 1 - current;
        const int32_t words = std::min(kWideWords, tops[current] / kDigitsPerWord + 2);
        Clear(runs[next], kWideWords);
        MulSmallHex(runs[next], runs[current], words, 10);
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
    UnpackPower(runs[previous], tops[previous], exponents[previous], power);
    --place;
}

// Downward, each power is the one before divided by 10 and cut after cap digits, the quotient
// that DivNumbers forms for it; in the window of the digit loop.
void FindPowerNotAbove(const DigitNumber& value, int32_t cap, DigitNumber& power, int64_t& place) {
    uint64_t unit[kWords] = {};
    unit[kPowerLead / kDigitsPerWord] = uint64_t{1} << (4 * (kPowerLead % kDigitsPerWord));
    int64_t exponent = 0;
    while (CompareValueWithRun(value, unit, kWords, kPowerLead, exponent) == -1 &&
           exponent != INT32_MIN) {
        DivideHexByTen(unit, kWords);
        const int32_t top = TopDigit(unit, kWords);
        ClearBelow(unit, kWords, top - cap + 1);
        if (top < kPowerLead) {
            ShiftUp(unit, kWords, 1);
            --exponent;
        }
        --place;
    }
    UnpackPower(unit, kPowerLead, exponent, power);
}

} // namespace

namespace fast_paths {

bool FindPackedStartingPower(const DigitNumber& value, int32_t targetRadix, DigitNumber& power,
                             int64_t& place) {
    const int32_t cap = DigitCap(precisionContext.workDigits);
    if (cap < 2 || cap > kLargestCap || value.radix != 16 || targetRadix != 10 ||
        !packed_kernels::IsNormalizedNonzero(value))
        return false;
    place = 0;
    const bool aboveOne = value.exponent > 0 || (value.exponent == 0 && value.length > 1) ||
                          (value.exponent == 0 && value.digits[0] > 1);
    if (aboveOne)
        FindPowerAbove(value, power, place);
    else
        FindPowerNotAbove(value, cap, power, place);
    return true;
}

bool ConvertByPackedTable(const DigitNumber& value, int32_t i, DigitNumber& result) {
    const int32_t cap = DigitCap(precisionContext.workDigits);
    if (cap < 1 || cap > kLargestCap || value.radix != 10 || i < 0 || i > kTableLast)
        return false;
    if (!packed_kernels::IsNormalizedNonzero(value) || powerTable[i].length == 0)
        return false;
    const int64_t valueTop =
        kTableLead + static_cast<int64_t>(value.exponent) - powerTable[i].exponent;
    if (valueTop < kTableLead || valueTop > kTopIndex)
        return false;

    uint64_t remainder[kWords];
    uint64_t entry[kWords];
    bool entryLonger = false;
    Pack(value.digits, value.length, static_cast<int32_t>(valueTop), remainder, kWords);
    PackEntry(i, entry, entryLonger);

    const int32_t firstExponent = 100 - i;
    int32_t digits[MaxDigits];
    int32_t j = 0;
    bool knownAbove = true; // the value is above entry i: the search found it so
    while (j < precisionContext.workDigits && j < MaxDigits && i <= kTableLast) {
        int32_t digit = 0;
        while (knownAbove || CompareWithEntry(remainder, entry, entryLonger) >= 0) {
            knownAbove = false;
            ++digit;
            const int32_t cut = TopDigit(remainder, kWords) - cap + 1;
            ClearBelow(remainder, kWords, cut);
            if (DecimalArithmetic::SubFrom(remainder, entry, kWords, cut) != 0)
                return false;
        }
        digits[j] = digit;
        ++j;
        if (IsZero(remainder, kWords))
            break;
        ++i;
        if (i > kTableLast)
            break;
        const int32_t places = powerTable[i - 1].exponent - powerTable[i].exponent;
        if (places < 1 || places > 2 || TopDigit(remainder, kWords) + places > kTopIndex)
            return false;
        ShiftUp(remainder, kWords, places);
        PackEntry(i, entry, entryLonger);
    }

    result.exponent = firstExponent;
    result.length = j;
    for (int32_t k = 0; k < j; ++k)
        result.digits[k] = digits[k];
    NormalizeNumber(result);
    return true;
}

bool ConvertByPackedPowers(DigitNumber& value, DigitNumber& power, int64_t& place, int32_t passes,
                           DigitNumber& result, int32_t& passesDone) {
    passesDone = 0;
    const int32_t cap = DigitCap(precisionContext.workDigits);
    if (power.length > cap || cap < 2 || cap > kLargestCap || result.radix != 10)
        return false;
    if (value.radix != 16 || power.radix != 16 || value.negative != 0)
        return false;
    // Exponents stay far from the ends of their range, where the plain steps hold them.
    if (static_cast<int64_t>(power.exponent) - passes - 2 <= INT32_MIN ||
        value.exponent == INT32_MAX)
        return false;
    if (!packed_kernels::IsNormalizedNonzero(value) || !packed_kernels::IsNormalizedNonzero(power))
        return false;
    // The value's digits must lie in the window, unless it is not below the power: its first
    // subtraction then drops those below the window.
    const int64_t valueTop = kPowerLead + static_cast<int64_t>(value.exponent) - power.exponent;
    if (valueTop > kTopIndex || (valueTop < kPowerLead && valueTop - value.length + 1 < 0))
        return false;
    bool valueWhole = valueTop - value.length + 1 >= 0;

    uint64_t remainder[kWords];
    uint64_t unit[kWords]; // the power
    uint64_t trial[kWords];
    uint64_t multiple[kWords];
    Pack(value.digits, value.length, static_cast<int32_t>(valueTop), remainder, kWords);
    Pack(power.digits, power.length, kPowerLead, unit, kWords);
    int64_t unitExponent = power.exponent;
    int64_t unitPlace = place;

    DigitNumber digits; // the result as it grows
    CopyNumber(result, digits);
    bool stopped = false; // a pass that the plain steps must take
    int32_t pass = 0;
    for (; pass < passes; ++pass) {
        // The count of trial multiples, sums capped like AddInPlace, not above the remainder.
        Copy(trial, unit, kWords);
        int32_t digit = 1;
        while (digit <= 10 && Compare(remainder, trial, kWords) >= 0) {
            AddCapped(trial, unit, cap);
            ++digit;
        }
        --digit;
        if (digit >= 1) {
            // The exact multiple is subtracted; a remainder below it (a trial multiple cut
            // short) may turn negative, which only the plain steps follow.
            MulSmallHex(multiple, unit, kWords, static_cast<uint32_t>(digit));
            if (Compare(remainder, multiple, kWords) < 0) {
                stopped = true;
                break;
            }
            const int32_t cut = TopDigit(remainder, kWords) - cap + 1;
            ClearBelow(remainder, kWords, cut);
            const uint64_t borrow = HexArithmetic::SubFrom(remainder, multiple, kWords, cut);
            assert(borrow == 0);
            (void)borrow;
            valueWhole = true;
            AddDigitAt(digits, ClampExponent(unitPlace), digit);
            if (IsZero(remainder, kWords))
                break;
        }

        // The next power: the power divided by 10, cut after cap digits.
        if (TopDigit(remainder, kWords) >= kTopIndex) {
            stopped = true;
            break;
        }
        DivideHexByTen(unit, kWords);
        const int32_t unitTop = TopDigit(unit, kWords);
        ClearBelow(unit, kWords, unitTop - cap + 1);
        --unitPlace;
        if (unitTop < kPowerLead) {
            ShiftUp(remainder, kWords, 1);
            ShiftUp(unit, kWords, 1);
            --unitExponent;
        }
    }

    if (stopped) {
        // Hand the state at the start of this pass back to the plain steps, if the value's
        // digits are all in the window by now; otherwise leave everything as it was.
        if (pass == 0 || !valueWhole)
            return false;
        const int32_t valueTopNow = TopDigit(remainder, kWords);
        ClearNumber(value, 16);
        value.length = Unpack(remainder, valueTopNow, value.digits);
        value.exponent = ClampExponent(unitExponent + valueTopNow - kPowerLead);
        UnpackPower(unit, kPowerLead, unitExponent, power);
        place = unitPlace;
        CopyNumber(digits, result);
        passesDone = pass;
        return false;
    }
    NormalizeNumber(digits);
    CopyNumber(digits, result);
    return true;
}

} // namespace fast_paths
