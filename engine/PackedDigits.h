// Runs of digits packed four bits to a digit, sixteen digits to a 64-bit word, for the digit
// loops of radix conversion: the 4-bit digit code only, on top of the limbs of Limbs.h. A
// radix-16 run is a plain binary integer; a run of a smaller radix (10: binary-coded decimal)
// has sums and differences that are binary ones corrected digit by digit. Either way a run
// reads as digits in place: comparing two runs word by word from the top (limbs::Compare)
// compares their values, and a shift by four bits moves every digit one place.
//
// Index order, once for these helpers: digit index 0 is the lowest digit of a run; index i
// sits in words[i / 16] at bits 4 (i mod 16) and up. Runs that meet in one operation share
// their length in words and the power of the radix that their index 0 stands for.
#pragma once

#include "Limbs.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>

namespace packed_digits {

constexpr int32_t kDigitsPerWord = 16;
// 320 digits: a window of 300 digits with its headroom.
constexpr int32_t kMaxWords = 20;
// The widest window of the packed loops: a conversion's remainder up to 300 places above its
// power, and 300 digits below it.
constexpr int32_t kMaxWindowWords = 40;

// A window of packed digits for the conversion loops: the power of the current digit leads at
// index lead, with topIndex - lead places above it for the remainder.
struct Window {
    int32_t words;
    int32_t lead;
    int32_t topIndex;
};

constexpr int32_t WindowWords(int32_t below, int32_t headroom) {
    return (below + headroom + kDigitsPerWord - 1) / kDigitsPerWord;
}

// below digits at and under lead, at least headroom places above it.
constexpr Window MakeWindow(int32_t below, int32_t headroom) {
    const int32_t words = WindowWords(below, headroom);
    assert(words <= kMaxWindowWords);
    const int32_t topIndex = words * kDigitsPerWord - 1;
    return {words, topIndex - headroom, topIndex};
}

// The windows of the usual 50 work digits (51 digits at and under lead, one or two places
// above), for which the loops are compiled with their width known.
constexpr int32_t kNarrowWords = 4;
static_assert(WindowWords(50 + 1, 1) == kNarrowWords && WindowWords(50 + 1, 2) == kNarrowWords);

// The lowest bit of every digit but the top one of a word.
constexpr uint64_t kDigitLowBits = 0x0111111111111111ULL;

// The index of the highest nonzero digit, or -1 for a zero run.
inline int32_t TopDigit(const uint64_t* x, int32_t words) {
    for (int32_t w = words - 1; w >= 0; --w) {
        if (x[w] != 0)
            return w * kDigitsPerWord + (63 - std::countl_zero(x[w])) / 4;
    }
    return -1;
}

// The digits of a run from index `from` up: which words they leave whole, and the mask of
// the word they cut. Every word below `first` is left out.
struct DigitsFrom {
    int32_t first;
    uint64_t mask;

    explicit DigitsFrom(int32_t from)
        : first(from <= 0 ? 0 : from / kDigitsPerWord),
          mask(from <= 0 ? ~uint64_t{0} : ~((uint64_t{1} << (4 * (from % kDigitsPerWord))) - 1)) {}

    uint64_t Word(const uint64_t* y, int32_t w) const {
        if (w > first)
            return y[w];
        return w == first ? y[w] & mask : 0;
    }
};

// Clears the digits below those that kept leaves.
inline void ClearBelow(uint64_t* x, int32_t words, const DigitsFrom& kept) {
    for (int32_t w = 0; w < kept.first && w < words; ++w)
        x[w] = 0;
    if (kept.first < words)
        x[kept.first] &= kept.mask;
}

// Clears the digits below index `from`; nothing for from <= 0.
inline void ClearBelow(uint64_t* x, int32_t words, int32_t from) {
    if (from <= 0)
        return;
    ClearBelow(x, words, DigitsFrom(from));
}

// Multiplies the run by radix^places (1 to 15), dropping whatever passes its top.
inline void ShiftUp(uint64_t* x, int32_t words, int32_t places) {
    assert(places >= 1 && places < kDigitsPerWord);
    limbs::ShiftLeft(x, words, 4 * places);
}

// Divides the run by radix^places (1 to 15), dropping the digits that pass its bottom.
inline void ShiftDown(uint64_t* x, int32_t words, int32_t places) {
    assert(places >= 1 && places < kDigitsPerWord);
    limbs::ShiftRight(x, words, 4 * places);
}

// Writes count digits, most significant first, with the first at index top and the rest
// below it; digits that would fall below index 0 are left out. The rest of the run is zero.
inline void Pack(const int32_t* digits, int32_t count, int32_t top, uint64_t* x, int32_t words) {
    assert(top < words * kDigitsPerWord);
    limbs::Clear(x, words);
    if (count > top + 1)
        count = top + 1;
    if (count <= 0)
        return;
    const int32_t bottom = top - count + 1; // the index of the last digit written
    for (int32_t w = top / kDigitsPerWord; w >= 0 && w >= bottom / kDigitsPerWord; --w) {
        const int32_t high = std::min(top, w * kDigitsPerWord + kDigitsPerWord - 1);
        const int32_t low = std::max(bottom, w * kDigitsPerWord);
        // Each digit shifted to its place on its own, so that the shifts can run side by side.
        uint64_t word = 0;
        const int32_t base = w * kDigitsPerWord;
        for (int32_t index = low; index <= high; ++index)
            word |= static_cast<uint64_t>(digits[top - index]) << (4 * (index - base));
        x[w] = word;
    }
}

// Reads the digits from index top down to the lowest nonzero one into digits, most
// significant first; returns their count (0 for a zero run).
inline int32_t Unpack(const uint64_t* x, int32_t top, int32_t* digits) {
    int32_t lowest = 0;
    while (lowest <= top &&
           ((x[lowest / kDigitsPerWord] >> (4 * (lowest % kDigitsPerWord))) & 15) == 0)
        ++lowest;
    int32_t count = 0;
    for (int32_t index = top; index >= lowest; --index)
        digits[count++] = static_cast<int32_t>(
            (x[index / kDigitsPerWord] >> (4 * (index % kDigitsPerWord))) & 15);
    return count;
}

// The digit at an index.
inline int32_t DigitAt(const uint64_t* x, int32_t index) {
    return static_cast<int32_t>((x[index / kDigitsPerWord] >> (4 * (index % kDigitsPerWord))) & 15);
}

// Sums and differences in one radix from 2 to 16, the digits of y below index `from` left
// out. Every digit of x is first raised by 16 - radix, so that a digit whose sum reaches the
// radix carries out of its four bits; the digits that did not carry give the bias back. A
// difference borrows 16 where it should borrow the radix, and gives the bias back likewise.
// Radix 16 needs no bias (a plain binary sum), radix 10 is binary-coded decimal. Radix is the
// radix when it is known at compile time, or 0 for one given at run time.
template <int32_t Radix> class RunArithmetic {
public:
    static_assert(Radix == 0 || (Radix >= 2 && Radix <= 16));

    constexpr explicit RunArithmetic(int32_t radix = Radix)
        : m_bias(static_cast<uint64_t>(16 - (Radix != 0 ? Radix : radix))) {
        assert(radix >= 2 && radix <= 16 && (Radix == 0 || radix == Radix));
    }

    // x += y (the digits of y from index `from` up); returns the carry out of the top.
    uint64_t AddFrom(uint64_t* x, const uint64_t* y, int32_t words, int32_t from) const {
        const uint64_t bias = Bias();
        const DigitsFrom kept(from);
        const uint64_t biasAll = bias * 0x1111111111111111ULL;
        uint64_t carry = 0;
        for (int32_t w = 0; w < words; ++w) {
            const uint64_t addend = kept.Word(y, w);
            const uint64_t start = x[w] + biasAll;
            const uint64_t partial = start + addend;
            const uint64_t sum = partial + carry;
            const uint64_t carryOut =
                static_cast<uint64_t>(partial < start) | static_cast<uint64_t>(sum < partial);
            if (bias != 0) {
                const uint64_t carriesIn = sum ^ start ^ addend;
                const uint64_t notCarried =
                    (~(carriesIn >> 4) & kDigitLowBits) | ((carryOut ^ 1) << 60);
                x[w] = sum - notCarried * bias;
            } else {
                x[w] = sum;
            }
            carry = carryOut;
        }
        return carry;
    }

    // x -= y (the digits of y from index `from` up); returns the borrow out of the top.
    uint64_t SubFrom(uint64_t* x, const uint64_t* y, int32_t words, int32_t from) const {
        const uint64_t bias = Bias();
        const DigitsFrom kept(from);
        uint64_t borrow = 0;
        for (int32_t w = 0; w < words; ++w) {
            const uint64_t subtrahend = kept.Word(y, w);
            const uint64_t start = x[w];
            const uint64_t partial = start - subtrahend;
            const uint64_t difference = partial - borrow;
            const uint64_t borrowOut =
                static_cast<uint64_t>(start < subtrahend) | static_cast<uint64_t>(partial < borrow);
            if (bias != 0) {
                const uint64_t borrowsIn = difference ^ start ^ subtrahend;
                const uint64_t borrowed = ((borrowsIn >> 4) & kDigitLowBits) | (borrowOut << 60);
                x[w] = difference - borrowed * bias;
            } else {
                x[w] = difference;
            }
            borrow = borrowOut;
        }
        return borrow;
    }

private:
    uint64_t Bias() const { return Radix != 0 ? static_cast<uint64_t>(16 - Radix) : m_bias; }

    uint64_t m_bias;
};

} // namespace packed_digits
