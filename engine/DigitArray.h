// Steps on bare runs of digit words, shared by the engine's operations: carry passes,
// complements, shifts and aligned sums. They know nothing of signs, exponents or caps.
#pragma once

#include <array>
#include <bit>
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

// The two digits of every number below radix^2, the higher first: a group's digits are
// written two words at a time.
struct DigitPair {
    int32_t digits[2];
};
template <int64_t Radix>
constexpr std::array<DigitPair, static_cast<size_t>(Radix* Radix)> MakeDigitPairs() {
    std::array<DigitPair, static_cast<size_t>(Radix * Radix)> pairs{};
    for (int64_t n = 0; n < Radix * Radix; ++n)
        pairs[static_cast<size_t>(n)] = {
            {static_cast<int32_t>(n / Radix), static_cast<int32_t>(n % Radix)}};
    return pairs;
}
template <int64_t Radix> inline constexpr auto kDigitPairs = MakeDigitPairs<Radix>();

constexpr uint64_t kGroupCarryBias = uint64_t{1} << 44;

// The last one to three words below the leading one (source[1] to source[Places]) as one
// shorter group of ScaleAndCarry's; returns the carry sent on, held with 2^44 added.
template <int64_t Radix, int32_t Places>
inline uint64_t ScaleAndCarryShortGroup(const int32_t* source, int32_t* target, int64_t k,
                                        uint64_t held) {
    constexpr int64_t kBase = Places == 1   ? Radix
                              : Places == 2 ? Radix * Radix
                                            : Radix * Radix * Radix;
    int64_t words = source[1];
    for (int32_t j = 2; j <= Places; ++j)
        words = words * Radix + source[j];
    const uint64_t value = static_cast<uint64_t>(words * k) + held +
                           (static_cast<uint64_t>(kBase) * kGroupCarryBias - kGroupCarryBias);
    held = value / static_cast<uint64_t>(kBase);
    const auto rest = static_cast<uint32_t>(value - held * static_cast<uint64_t>(kBase));
    if constexpr (Places == 1) {
        target[1] = static_cast<int32_t>(rest);
    } else if constexpr (Places == 2) {
        std::memcpy(target + 1, kDigitPairs<Radix>[rest].digits, sizeof(DigitPair));
    } else {
        const uint32_t first = rest / static_cast<uint32_t>(Radix * Radix);
        target[1] = static_cast<int32_t>(first);
        std::memcpy(target + 2,
                    kDigitPairs<Radix>[rest - first * static_cast<uint32_t>(Radix * Radix)].digits,
                    sizeof(DigitPair));
    }
    return held;
}

// The words source[i] x k for i from length - 1 down to 1, with the carry pass run on them as
// they are formed, written to target[i] (which may be source[i]); returns the leading word,
// source[0] x k plus the carry it collects. The radix is known when compiling (Radix) or
// given at run time (Radix 0).
//
// With Group 4 (a radix known when compiling) the words go four at a time: four products read
// as one number in radix^4, plus the carry from below, split into its quotient by radix^4
// (the carry sent on) and four digits, so that the carries wait for one multiplication a
// group instead of one a word. That needs every |source[i] x k| below 2^43: the division is
// rounded toward minus infinity by dividing the value plus radix^4 x 2^44, which no group then
// reaches below 0, and the carry is held with 2^44 added. The one to three words that do not
// fill a group make a shorter one. With Group 1 every word goes on its own through a plain
// division (any 32-bit word and factor).
template <int64_t Radix, int32_t Group>
inline int64_t ScaleAndCarry(const int32_t* source, int32_t* target, int32_t length, int64_t k,
                             int64_t radix) {
    static_assert(Group == 1 || (Group == 4 && Radix != 0));
    int64_t carry = 0;
    int32_t i = length - 1;
    if constexpr (Group == 4) {
        constexpr uint64_t kCarryBias = kGroupCarryBias;
        constexpr int64_t kSquare = Radix * Radix;
        constexpr uint64_t kGroupBase = static_cast<uint64_t>(kSquare * kSquare);
        constexpr uint64_t kBias = kGroupBase * kCarryBias - kCarryBias;
        uint64_t held = kCarryBias; // the carry plus 2^44
        for (; i >= 4; i -= 4) {
            const int64_t high = static_cast<int64_t>(source[i - 3]) * Radix + source[i - 2];
            const int64_t low = static_cast<int64_t>(source[i - 1]) * Radix + source[i];
            const uint64_t value = static_cast<uint64_t>((high * kSquare + low) * k) + held + kBias;
            held = value / kGroupBase;
            const auto rest = static_cast<uint32_t>(value - held * kGroupBase);
            const uint32_t restHigh = rest / static_cast<uint32_t>(kSquare);
            const uint32_t restLow = rest - restHigh * static_cast<uint32_t>(kSquare);
            std::memcpy(target + i - 3, kDigitPairs<Radix>[restHigh].digits, sizeof(DigitPair));
            std::memcpy(target + i - 1, kDigitPairs<Radix>[restLow].digits, sizeof(DigitPair));
        }
        switch (i) {
        case 3: held = ScaleAndCarryShortGroup<Radix, 3>(source, target, k, held); break;
        case 2: held = ScaleAndCarryShortGroup<Radix, 2>(source, target, k, held); break;
        case 1: held = ScaleAndCarryShortGroup<Radix, 1>(source, target, k, held); break;
        default: break;
        }
        i = 0;
        carry = static_cast<int64_t>(held) - static_cast<int64_t>(kCarryBias);
    }
    const int64_t base = Radix != 0 ? Radix : radix;
    for (; i >= 1; --i) {
        const int64_t value = source[i] * k + carry;
        carry = FloorDiv(value, base);
        target[i] = static_cast<int32_t>(value - carry * base);
    }
    return source[0] * k + carry;
}

// Whether every |words[i] x k| lies below 2^43, as ScaleAndCarry's groups need: from the
// highest bit of any word's magnitude (or its complement, for a negative word) and of k.
inline bool ProductsFitGroups(const int32_t* words, int32_t length, int64_t k) {
    uint32_t bits = 0;
    for (int32_t i = 0; i < length; ++i)
        bits |= static_cast<uint32_t>(words[i] ^ (words[i] >> 31));
    const uint64_t factor = static_cast<uint64_t>(k < 0 ? -(k + 1) : k);
    return std::bit_width(bits) + std::bit_width(factor) <= 42;
}

namespace detail {

template <int64_t Radix>
inline int64_t ScaleAndCarryAsFits(const int32_t* source, int32_t* target, int32_t length,
                                   int64_t k, bool groups) {
    return groups ? ScaleAndCarry<Radix, 4>(source, target, length, k, Radix)
                  : ScaleAndCarry<Radix, 1>(source, target, length, k, Radix);
}

} // namespace detail

// ScaleAndCarry for any radix and factor, MulBySmall's kernel: four words at a time in the
// radices known when compiling where the products are small enough (every normalised source
// with any 32-bit k), otherwise one at a time. Always inlined into MulBySmall, its one caller
// in the engine: from a header, the compiler would leave it out of line.
[[gnu::always_inline]] inline int64_t ScaleAndCarryRun(const int32_t* source, int32_t* target,
                                                       int32_t length, int64_t k, int32_t radix) {
    const bool groups = ProductsFitGroups(source + 1, length - 1, k);
    switch (radix) {
    case 2: return detail::ScaleAndCarryAsFits<2>(source, target, length, k, groups);
    case 10: return detail::ScaleAndCarryAsFits<10>(source, target, length, k, groups);
    case 16: return detail::ScaleAndCarryAsFits<16>(source, target, length, k, groups);
    default: return ScaleAndCarry<0, 1>(source, target, length, k, radix);
    }
}

// Passes carries and borrows from digits[length - 1] up to digits[1], leaving each of them
// in 0 to radix - 1; returns the value that digits[0] would hold after collecting them
// (negative, zero or radix and more). digits[0] itself is not written.
inline int64_t CarryPass(int32_t* digits, int32_t length, int32_t radix) {
    // Words of 32 bits times 1 always fit the groups.
    switch (radix) {
    case 2: return ScaleAndCarry<2, 4>(digits, digits, length, 1, 2);
    case 10: return ScaleAndCarry<10, 4>(digits, digits, length, 1, 10);
    case 16: return ScaleAndCarry<16, 4>(digits, digits, length, 1, 16);
    default: return ScaleAndCarry<0, 1>(digits, digits, length, 1, radix);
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
