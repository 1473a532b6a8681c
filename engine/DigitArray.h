// Steps on bare runs of digit words, shared by the engine's operations: carry passes,
// complements, shifts and aligned sums. They know nothing of signs, exponents or caps.
#pragma once

#include <cassert>
#include <cstdint>
#include <cstring>

namespace digit_array {

// The quotient rounded toward minus infinity, for a positive divisor.
inline int64_t FloorDiv(int64_t value, int64_t divisor) {
    assert(divisor > 0);
    int64_t quotient = value / divisor;
    if (value % divisor < 0)
        --quotient;
    return quotient;
}

// The carry pass below for one radix, known when compiling (Radix) or given at run time
// (Radix 0). A radix known when compiling takes the words four at a time: the four words
// read as one number in radix^4 (each word may lie anywhere in the 32-bit range), plus the
// carry from below, split into its quotient by radix^4, the carry sent on, and four digits.
// The carries then wait for one multiplication a group instead of one step a word. The
// division is rounded toward minus infinity by dividing value + radix^4 x 2^40, which no
// group reaches below 0 (a group lies within 2^31 x radix^4 of 0), and the carry is held
// with that 2^40 added.
template <int64_t Radix>
inline int64_t CarryPassWith(int32_t* digits, int32_t length, int64_t radix) {
    constexpr uint64_t kCarryBias = uint64_t{1} << 40;
    uint64_t carry = kCarryBias; // the carry plus 2^40
    int32_t i = length - 1;
    if constexpr (Radix != 0) {
        constexpr int64_t kSquare = Radix * Radix;
        constexpr uint64_t kGroupBase = static_cast<uint64_t>(kSquare * kSquare);
        constexpr uint64_t kBias = kGroupBase * kCarryBias - kCarryBias;
        for (; i >= 4; i -= 4) {
            const int64_t high = static_cast<int64_t>(digits[i - 3]) * Radix + digits[i - 2];
            const int64_t low = static_cast<int64_t>(digits[i - 1]) * Radix + digits[i];
            const uint64_t value = static_cast<uint64_t>(high * kSquare + low) + carry + kBias;
            carry = value / kGroupBase;
            const auto rest = static_cast<uint32_t>(value - carry * kGroupBase);
            const uint32_t restHigh = rest / static_cast<uint32_t>(kSquare);
            const uint32_t restLow = rest - restHigh * static_cast<uint32_t>(kSquare);
            digits[i - 3] = static_cast<int32_t>(restHigh / Radix);
            digits[i - 2] = static_cast<int32_t>(restHigh % Radix);
            digits[i - 1] = static_cast<int32_t>(restLow / Radix);
            digits[i] = static_cast<int32_t>(restLow % Radix);
        }
    }
    // The words of a radix given at run time, and those below the leading one that do not
    // fill a group, one at a time.
    const uint64_t base = static_cast<uint64_t>(Radix != 0 ? Radix : radix);
    const uint64_t bias = base * kCarryBias - kCarryBias;
    for (; i >= 1; --i) {
        const uint64_t value =
            static_cast<uint64_t>(static_cast<int64_t>(digits[i])) + carry + bias;
        carry = value / base;
        digits[i] = static_cast<int32_t>(value - carry * base);
    }
    return digits[0] + (static_cast<int64_t>(carry) - static_cast<int64_t>(kCarryBias));
}

// Passes carries and borrows from digits[length - 1] up to digits[1], leaving each of them
// in 0 to radix - 1; returns the value that digits[0] would hold after collecting them
// (negative, zero or radix and more). digits[0] itself is not written.
inline int64_t CarryPass(int32_t* digits, int32_t length, int32_t radix) {
    switch (radix) {
    case 2: return CarryPassWith<2>(digits, length, 2);
    case 10: return CarryPassWith<10>(digits, length, 10);
    case 16: return CarryPassWith<16>(digits, length, 16);
    default: return CarryPassWith<0>(digits, length, radix);
    }
}

// Replaces digits[1] to digits[length - 1], each in 0 to radix - 1, by their complement
// against radix^(length - 1): the lowest nonzero digit d becomes radix - d, every digit above
// it radix - 1 - d, zeros below it stay zeros. Returns the 1 owed to digits[0] (0 when the
// run was all zeros).
inline int32_t ComplementTail(int32_t* digits, int32_t length, int32_t radix) {
    int32_t owed = 0;
    for (int32_t j = length - 1; j >= 1; --j) {
        const int32_t value = digits[j] + owed;
        if (value > 0) {
            digits[j] = radix - value;
            owed = 1;
        } else {
            owed = 0;
        }
    }
    return owed;
}

inline void ZeroDigits(int32_t* digits, int32_t from, int32_t to) {
    if (to > from)
        std::memset(digits + from, 0, static_cast<size_t>(to - from) * sizeof(int32_t));
}

// Moves count words from source to destination; the runs may overlap.
inline void MoveDigits(int32_t* destination, const int32_t* source, int32_t count) {
    if (count > 0)
        std::memmove(destination, source, static_cast<size_t>(count) * sizeof(int32_t));
}

// Index of the first nonzero word in digits[from] to digits[to - 1], or to when there is none.
inline int32_t FirstNonzero(const int32_t* digits, int32_t from, int32_t to) {
    while (from < to && digits[from] == 0)
        ++from;
    return from;
}

// Adds (sign 1) or subtracts (sign -1) low[k - shift] to or from target[k] for every k from
// shift up to end - 1; nothing when shift >= end. No carry is passed on.
inline void AddAligned(int32_t* target, const int32_t* low, int64_t shift, int32_t end,
                       int32_t sign) {
    if (shift >= end)
        return;
    const int32_t offset = static_cast<int32_t>(shift);
    if (sign > 0) {
        for (int32_t k = offset; k < end; ++k)
            target[k] += low[k - offset];
    } else {
        for (int32_t k = offset; k < end; ++k)
            target[k] -= low[k - offset];
    }
}

} // namespace digit_array
