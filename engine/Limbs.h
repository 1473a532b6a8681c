// Binary integers in runs of 64-bit words ("limbs"), the layer under the engine's packed loops:
// a radix-16 run of packed digits is such an integer, and division holds its remainder and
// multiples as one. Each helper states its contract and asserts what it assumes.
//
// Order, once for the whole layer: a run of n limbs holds sum(x[w] 2^(64 w)) for w < n, the
// least significant limb first. Every run that meets another in one call has the same n. A
// result may be written over a source where the contract says so; nothing else overlaps.
#pragma once

#include <bit>
#include <cassert>
#include <cstdint>
#if defined(__x86_64__)
#include <x86intrin.h>
#endif

namespace limbs {

// A limb times a limb and a limb more: 128 bits.
__extension__ typedef unsigned __int128 Wide;

inline void Clear(uint64_t* x, int32_t n) {
    assert(n >= 0);
    for (int32_t w = 0; w < n; ++w)
        x[w] = 0;
}

// x = y.
inline void Copy(uint64_t* x, const uint64_t* y, int32_t n) {
    assert(n >= 0);
    for (int32_t w = 0; w < n; ++w)
        x[w] = y[w];
}

inline bool IsZero(const uint64_t* x, int32_t n) {
    assert(n >= 0);
    uint64_t any = 0;
    for (int32_t w = 0; w < n; ++w)
        any |= x[w];
    return any == 0;
}

// -1, 0 or 1: the order of x and y.
inline int Compare(const uint64_t* x, const uint64_t* y, int32_t n) {
    assert(n >= 0);
    for (int32_t w = n - 1; w >= 0; --w) {
        if (x[w] != y[w])
            return x[w] < y[w] ? -1 : 1;
    }
    return 0;
}

inline bool Less(const uint64_t* x, const uint64_t* y, int32_t n) { return Compare(x, y, n) < 0; }

// The number of bits up to the highest one set; 0 for zero.
inline int32_t BitLength(const uint64_t* x, int32_t n) {
    assert(n >= 0);
    for (int32_t w = n - 1; w >= 0; --w) {
        if (x[w] != 0)
            return 64 * w + 64 - std::countl_zero(x[w]);
    }
    return 0;
}

namespace detail {

// x += y (Subtract false) or x -= y (Subtract true) modulo 2^(64 n); returns the carry or
// borrow out of the top, 0 or 1.
template <bool Subtract> inline uint64_t Combine(uint64_t* x, const uint64_t* y, int32_t n) {
    assert(n >= 0);
#if defined(__x86_64__)
    unsigned char carry = 0;
    for (int32_t w = 0; w < n; ++w) {
        unsigned long long result;
        if constexpr (Subtract)
            carry = _subborrow_u64(carry, x[w], y[w], &result);
        else
            carry = _addcarry_u64(carry, x[w], y[w], &result);
        x[w] = result;
    }
    return carry;
#else
    uint64_t carry = 0;
    for (int32_t w = 0; w < n; ++w) {
        uint64_t result;
        bool out;
        bool outAgain;
        if constexpr (Subtract) {
            out = __builtin_sub_overflow(x[w], y[w], &result);
            outAgain = __builtin_sub_overflow(result, carry, &result);
        } else {
            out = __builtin_add_overflow(x[w], y[w], &result);
            outAgain = __builtin_add_overflow(result, carry, &result);
        }
        x[w] = result;
        carry = static_cast<uint64_t>(out || outAgain);
    }
    return carry;
#endif
}

} // namespace detail

// x += y modulo 2^(64 n); returns the carry out of the top, 0 or 1. y may be x.
inline uint64_t Add(uint64_t* x, const uint64_t* y, int32_t n) {
    return detail::Combine<false>(x, y, n);
}

// x -= y modulo 2^(64 n); returns the borrow out of the top, 0 or 1 (1 when y was above x).
inline uint64_t Subtract(uint64_t* x, const uint64_t* y, int32_t n) {
    return detail::Combine<true>(x, y, n);
}

// x += value x 2^shift, for shift 0 to 63. The sum must fit in the n limbs (n 1 or more).
inline void AddShifted(uint64_t* x, int32_t n, uint64_t value, int32_t shift) {
    assert(n >= 1 && shift >= 0 && shift < 64);
    const uint64_t low = value << shift;
    const uint64_t high = shift == 0 ? 0 : value >> (64 - shift);
    x[0] += low;
    uint64_t carry = (x[0] < low ? 1 : 0) + high;
    for (int32_t w = 1; w < n && carry != 0; ++w) {
        x[w] += carry;
        carry = x[w] < carry ? 1 : 0;
    }
    assert(carry == 0);
}

// x -= value x 2^shift, for shift 0 to 63. x must not be below what it loses (n 1 or more).
inline void SubtractShifted(uint64_t* x, int32_t n, uint64_t value, int32_t shift) {
    assert(n >= 1 && shift >= 0 && shift < 64);
    const uint64_t low = value << shift;
    const uint64_t high = shift == 0 ? 0 : value >> (64 - shift);
    uint64_t borrow = x[0] < low ? 1 : 0;
    x[0] -= low;
    borrow += high;
    for (int32_t w = 1; w < n && borrow != 0; ++w) {
        const uint64_t start = x[w];
        x[w] = start - borrow;
        borrow = start < borrow ? 1 : 0;
    }
    assert(borrow == 0);
}

// x = y x k + addend, each limb's product in one 128-bit multiplication; returns what passes
// the top limb. x may be y.
inline uint64_t MulWord(uint64_t* x, const uint64_t* y, int32_t n, uint64_t k,
                        uint64_t addend = 0) {
    assert(n >= 0);
    uint64_t carry = addend;
    for (int32_t w = 0; w < n; ++w) {
        const Wide product = static_cast<Wide>(y[w]) * k + carry;
        x[w] = static_cast<uint64_t>(product);
        carry = static_cast<uint64_t>(product >> 64);
    }
    return carry;
}

// x = y x k for a factor below 2^32, each limb's product formed from its two 32-bit halves;
// returns what passes the top limb. x may be y. For the small factors of the conversion to
// radix 2 (the multiples of a power) it is the faster of the two (docs/PERFORMANCE.md).
inline uint64_t MulHalfWord(uint64_t* x, const uint64_t* y, int32_t n, uint32_t k) {
    assert(n >= 0);
    uint64_t carry = 0;
    for (int32_t w = 0; w < n; ++w) {
        const uint64_t low = (y[w] & 0xFFFFFFFFULL) * k + carry;
        const uint64_t high = (y[w] >> 32) * k + (low >> 32);
        x[w] = (low & 0xFFFFFFFFULL) | (high << 32);
        carry = high >> 32;
    }
    return carry;
}

// x -= y x k modulo 2^(64 n); returns the borrow out of the top limb (0 when x was not below
// y x k). x is not y. The carry joins the product's low limb in 64 bits rather than the
// product in 128, which keeps the loop in registers (docs/PERFORMANCE.md).
inline uint64_t SubMulWord(uint64_t* x, const uint64_t* y, int32_t n, uint64_t k) {
    assert(n >= 0 && x != y);
    uint64_t carry = 0;
    for (int32_t w = 0; w < n; ++w) {
        const Wide product = static_cast<Wide>(y[w]) * k;
        const uint64_t low = static_cast<uint64_t>(product) + carry;
        uint64_t high = static_cast<uint64_t>(product >> 64) + (low < carry ? 1 : 0);
        high += x[w] < low ? 1 : 0;
        x[w] -= low;
        carry = high;
    }
    return carry;
}

// x = x x 2^bits modulo 2^(64 n), for bits 1 to 63 and n 1 or more; returns the bits that
// pass the top, in the low bits of the result.
inline uint64_t ShiftLeft(uint64_t* x, int32_t n, int32_t bits) {
    assert(n >= 1 && bits >= 1 && bits < 64);
    const uint64_t out = x[n - 1] >> (64 - bits);
    for (int32_t w = n - 1; w >= 1; --w)
        x[w] = (x[w] << bits) | (x[w - 1] >> (64 - bits));
    x[0] <<= bits;
    return out;
}

// x = floor(x / 2^bits), for bits 1 to 63 and n 1 or more; returns the bits that pass the
// bottom, in the high bits of the result.
inline uint64_t ShiftRight(uint64_t* x, int32_t n, int32_t bits) {
    assert(n >= 1 && bits >= 1 && bits < 64);
    const uint64_t out = x[0] << (64 - bits);
    for (int32_t w = 0; w + 1 < n; ++w)
        x[w] = (x[w] >> bits) | (x[w + 1] << (64 - bits));
    x[n - 1] >>= bits;
    return out;
}

// x = floor(x / 10), or with timesSixteen floor(16 x / 10), x moved up four bits as it is read
// (its top four bits must then be 0). A limb w below the remainder r of the limbs above it
// stands for r 2^64 + w, and 2^64 = 10 x 1844674407370955161 + 6. Always inlined: each pass of
// the conversion to decimal runs it, and its loop unrolls where n is known.
[[gnu::always_inline]] inline void DivideByTen(uint64_t* x, int32_t n, bool timesSixteen = false) {
    assert(n >= 1 && (!timesSixteen || x[n - 1] >> 60 == 0));
    constexpr uint64_t kTenthOfTwoTo64 = 1844674407370955161ULL;
    static_assert(Wide{kTenthOfTwoTo64} * 10 + 6 == Wide{1} << 64);
    const int bits = timesSixteen ? 4 : 0;
    uint64_t remainder = 0;
    for (int32_t w = n - 1; w >= 0; --w) {
        const uint64_t word =
            timesSixteen ? (x[w] << bits) | (w >= 1 ? x[w - 1] >> (64 - bits) : 0) : x[w];
        const uint64_t low = word + 6 * remainder;
        const uint64_t wrapped = low < word ? 1 : 0; // the sum passed 2^64: one more 2^64
        const uint64_t rest = low + 6 * wrapped;
        x[w] = (remainder + wrapped) * kTenthOfTwoTo64 + rest / 10;
        remainder = rest % 10;
    }
}

} // namespace limbs
