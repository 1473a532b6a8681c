// Runs of digits packed four bits to a digit, sixteen digits to a 64-bit word, for the long
// loops of division and radix conversion. A radix-16 run is a plain binary integer; a radix-10
// run is binary-coded decimal, whose sums and differences are binary ones corrected digit by
// digit. Either way a run reads as digits in place: comparing two runs word by word from the
// top compares their values, and a shift by four bits moves every digit one place.
//
// Index order, once for these helpers: digit index 0 is the lowest digit of a run; index i
// sits in words[i / 16] at bits 4 (i mod 16) and up. Runs that meet in one operation share
// their length in words and the power of the radix that their index 0 stands for.
#pragma once

#include <bit>
#include <cassert>
#include <cstdint>

namespace packed_digits {

constexpr int32_t kDigitsPerWord = 16;
// 320 digits: a window of 300 digits with its headroom.
constexpr int32_t kMaxWords = 20;

// The lowest bit of every digit but the top one of a word.
constexpr uint64_t kDigitLowBits = 0x0111111111111111ULL;
constexpr uint64_t kDecimalBias = 0x6666666666666666ULL;

inline void Clear(uint64_t* x, int32_t words) {
    for (int32_t w = 0; w < words; ++w)
        x[w] = 0;
}

inline void Copy(uint64_t* x, const uint64_t* y, int32_t words) {
    for (int32_t w = 0; w < words; ++w)
        x[w] = y[w];
}

inline bool IsZero(const uint64_t* x, int32_t words) {
    uint64_t any = 0;
    for (int32_t w = 0; w < words; ++w)
        any |= x[w];
    return any == 0;
}

// -1, 0 or 1: the order of the two runs' values.
inline int Compare(const uint64_t* x, const uint64_t* y, int32_t words) {
    for (int32_t w = words - 1; w >= 0; --w) {
        if (x[w] != y[w])
            return x[w] < y[w] ? -1 : 1;
    }
    return 0;
}

// The index of the highest nonzero digit, or -1 for a zero run.
inline int32_t TopDigit(const uint64_t* x, int32_t words) {
    for (int32_t w = words - 1; w >= 0; --w) {
        if (x[w] != 0)
            return w * kDigitsPerWord + (63 - std::countl_zero(x[w])) / 4;
    }
    return -1;
}

// The word y with its digits below index `from` (counted in the whole run) cleared, for word w.
inline uint64_t WordFrom(const uint64_t* y, int32_t w, int32_t from) {
    if (from <= 0)
        return y[w];
    const int32_t first = from / kDigitsPerWord;
    if (w > first)
        return y[w];
    if (w < first)
        return 0;
    return y[w] & ~((uint64_t{1} << (4 * (from % kDigitsPerWord))) - 1);
}

// Clears the digits below index `from`; nothing for from <= 0.
inline void ClearBelow(uint64_t* x, int32_t words, int32_t from) {
    if (from <= 0)
        return;
    for (int32_t w = 0; w < words && w * kDigitsPerWord < from; ++w)
        x[w] = WordFrom(x, w, from);
}

// Multiplies the run by radix^places (1 to 15), dropping whatever passes its top.
inline void ShiftUp(uint64_t* x, int32_t words, int32_t places) {
    assert(places >= 1 && places < kDigitsPerWord);
    const int bits = 4 * places;
    for (int32_t w = words - 1; w >= 1; --w)
        x[w] = (x[w] << bits) | (x[w - 1] >> (64 - bits));
    x[0] <<= bits;
}

// Divides the run by radix^places (1 to 15), dropping the digits that pass its bottom.
inline void ShiftDown(uint64_t* x, int32_t words, int32_t places) {
    assert(places >= 1 && places < kDigitsPerWord);
    const int bits = 4 * places;
    for (int32_t w = 0; w + 1 < words; ++w)
        x[w] = (x[w] >> bits) | (x[w + 1] << (64 - bits));
    x[words - 1] >>= bits;
}

// Writes count digits, most significant first, with the first at index top and the rest
// below it; digits that would fall below index 0 are left out. The rest of the run is zero.
inline void Pack(const int32_t* digits, int32_t count, int32_t top, uint64_t* x, int32_t words) {
    assert(top < words * kDigitsPerWord);
    Clear(x, words);
    if (count > top + 1)
        count = top + 1;
    uint64_t word = 0;
    int32_t index = top;
    for (int32_t j = 0; j < count; ++j, --index) {
        word |= static_cast<uint64_t>(digits[j]) << (4 * (index % kDigitsPerWord));
        if (index % kDigitsPerWord == 0) {
            x[index / kDigitsPerWord] = word;
            word = 0;
        }
    }
    if (count > 0 && (index + 1) % kDigitsPerWord != 0)
        x[(index + 1) / kDigitsPerWord] = word;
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

// Sums and differences in one radix (10 or 16), the digits of y below index `from` left out.
template <int32_t Radix> struct RunArithmetic {
    static_assert(Radix == 10 || Radix == 16);

    // x += y (the digits of y from index `from` up); returns the carry out of the top.
    static uint64_t AddFrom(uint64_t* x, const uint64_t* y, int32_t words, int32_t from) {
        uint64_t carry = 0;
        for (int32_t w = 0; w < words; ++w) {
            const uint64_t addend = WordFrom(y, w, from);
            const uint64_t start = Radix == 10 ? x[w] + kDecimalBias : x[w];
            const uint64_t partial = start + addend;
            const uint64_t sum = partial + carry;
            const uint64_t carryOut =
                static_cast<uint64_t>(partial < start) | static_cast<uint64_t>(sum < partial);
            if (Radix == 10) {
                // Every digit holds its sum plus 6; a digit whose sum reached 10 carried out
                // and is right, every other one gives the 6 back.
                const uint64_t carriesIn = sum ^ start ^ addend;
                const uint64_t kept = (~(carriesIn >> 4) & kDigitLowBits) | ((carryOut ^ 1) << 60);
                x[w] = sum - ((kept << 2) | (kept << 1));
            } else {
                x[w] = sum;
            }
            carry = carryOut;
        }
        return carry;
    }

    // x -= y (the digits of y from index `from` up); returns the borrow out of the top.
    static uint64_t SubFrom(uint64_t* x, const uint64_t* y, int32_t words, int32_t from) {
        uint64_t borrow = 0;
        for (int32_t w = 0; w < words; ++w) {
            const uint64_t subtrahend = WordFrom(y, w, from);
            const uint64_t start = x[w];
            const uint64_t partial = start - subtrahend;
            const uint64_t difference = partial - borrow;
            const uint64_t borrowOut =
                static_cast<uint64_t>(start < subtrahend) | static_cast<uint64_t>(partial < borrow);
            if (Radix == 10) {
                // A digit that borrowed holds its difference plus 16; taking 6 off leaves the
                // difference plus 10.
                const uint64_t borrowsIn = difference ^ start ^ subtrahend;
                const uint64_t borrowed = ((borrowsIn >> 4) & kDigitLowBits) | (borrowOut << 60);
                x[w] = difference - ((borrowed << 2) | (borrowed << 1));
            } else {
                x[w] = difference;
            }
            borrow = borrowOut;
        }
        return borrow;
    }
};

// Radix-16 runs only, as binary integers: x = y x k for 0 <= k <= 16; returns the carry.
inline uint64_t MulSmallHex(uint64_t* x, const uint64_t* y, int32_t words, uint32_t k) {
    uint64_t carry = 0;
    for (int32_t w = 0; w < words; ++w) {
        const uint64_t low = (y[w] & 0xFFFFFFFFULL) * k + carry;
        const uint64_t high = (y[w] >> 32) * k + (low >> 32);
        x[w] = (low & 0xFFFFFFFFULL) | (high << 32);
        carry = high >> 32;
    }
    return carry;
}

// Radix-16 runs only, as binary integers: x = floor(x / 10).
inline void DivideHexByTen(uint64_t* x, int32_t words) {
    uint64_t remainder = 0;
    for (int32_t w = words - 1; w >= 0; --w) {
        const uint64_t high = (remainder << 32) | (x[w] >> 32);
        const uint64_t highQuotient = high / 10;
        remainder = high % 10;
        const uint64_t low = (remainder << 32) | (x[w] & 0xFFFFFFFFULL);
        const uint64_t lowQuotient = low / 10;
        remainder = low % 10;
        x[w] = (highQuotient << 32) | lowQuotient;
    }
}

} // namespace packed_digits
