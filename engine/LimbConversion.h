// Digits and powers of a radix as binary integers in limbs (Limbs.h): how the division turns
// its dividend, its divisor and the powers of its radix into the integers that its loops
// compute on. Radix is the radix when it is known at compile time (10 or 16), 0 otherwise, in
// which case runtimeRadix holds it.
#pragma once

#include "Limbs.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

namespace limbs {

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
// times 2^shift, in n limbs that hold it. Always inlined into the set-up of the division's
// loops (docs/PERFORMANCE.md, "The engine rewritten for reading", says why).
template <int32_t Radix>
[[gnu::always_inline]] inline void LimbsFromDigits(const int32_t* digits, int32_t count,
                                                   int32_t zeros, int32_t runtimeRadix,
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

// x = radix^exponent x 2^shift in n limbs that hold it.
template <int32_t Radix>
inline void LimbsFromPower(int32_t exponent, int32_t runtimeRadix, int32_t shift, uint64_t* x,
                           int32_t n) {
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

} // namespace limbs
