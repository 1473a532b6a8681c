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

// The carry pass below for one radix. A word within one radix of the digit range, the usual
// case after a sum or a difference, moves at most one unit and needs no division; any other
// word is divided, by a constant where the radix is fixed at compile time.
template <typename FloorDivider>
inline int64_t CarryPassWith(int32_t* digits, int32_t length, int64_t radix,
                             FloorDivider floorDiv) {
    int64_t carry = 0;
    for (int32_t i = length - 1; i >= 1; --i) {
        const int64_t value = digits[i] + carry;
        int64_t quotient;
        if (value >= -radix && value < 2 * radix)
            quotient = static_cast<int64_t>(value >= radix) - static_cast<int64_t>(value < 0);
        else
            quotient = floorDiv(value);
        digits[i] = static_cast<int32_t>(value - quotient * radix);
        carry = quotient;
    }
    return digits[0] + carry;
}

// Passes carries and borrows from digits[length - 1] up to digits[1], leaving each of them
// in 0 to radix - 1; returns the value that digits[0] would hold after collecting them
// (negative, zero or radix and more). digits[0] itself is not written.
inline int64_t CarryPass(int32_t* digits, int32_t length, int32_t radix) {
    switch (radix) {
    case 10:
        return CarryPassWith(digits, length, 10, [](int64_t value) { return FloorDiv(value, 10); });
    case 16:
        return CarryPassWith(digits, length, 16, [](int64_t value) { return FloorDiv(value, 16); });
    default:
        return CarryPassWith(digits, length, radix,
                             [radix](int64_t value) { return FloorDiv(value, radix); });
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
