// Exact binary integers: a register's places read into limbs and written back, and the few
// operations on them that the programmer's operators on values need.
#include "BinaryInteger.h"

#include <bit>
#include <cassert>

namespace {

constexpr uint64_t kLimbBase = uint64_t{1} << kLimbBits;

// The largest power of ten in a limb, and its digits: decimal places go in and out nine at a
// time.
constexpr uint32_t kDecimalChunk = 1'000'000'000;
constexpr int32_t kDecimalChunkDigits = 9;
static_assert(uint64_t{kDecimalChunk} * 10 >= kLimbBase);

// Each chunk that a division by kDecimalChunk takes off removes at least 29 bits, so the
// chunks of the largest integer fit this many.
constexpr int32_t kChunkBitsAtLeast = 29;
static_assert(kDecimalChunk >= uint32_t{1} << kChunkBitsAtLeast);
constexpr int32_t kMostChunks = kLimbCount * kLimbBits / kChunkBitsAtLeast + 1;

// Drops the zero limbs at the top; a zero is not negative.
void Trim(BinaryInteger& x) {
    while (x.size > 0 && x.limbs[x.size - 1] == 0) {
        --x.size;
    }
    if (x.size == 0) {
        x.negative = false;
    }
}

// x = x / kDecimalChunk on the magnitude; returns the remainder.
uint32_t DivideByDecimalChunk(BinaryInteger& x) {
    uint64_t remainder = 0;
    for (int32_t i = x.size - 1; i >= 0; --i) {
        const uint64_t t = (remainder << kLimbBits) | x.limbs[i];
        x.limbs[i] = static_cast<uint32_t>(t / kDecimalChunk);
        remainder = t % kDecimalChunk;
    }
    Trim(x);
    return static_cast<uint32_t>(remainder);
}

uint32_t PowerOfTen(int32_t n) {
    uint32_t power = 1;
    for (int32_t i = 0; i < n; ++i) {
        power *= 10;
    }
    return power;
}

// The decimal places from the top down, nine at a time by Horner's rule; the places between
// the last stored digit and lowestPlace are zeros.
void ReadDecimalPlaces(const DigitNumber& number, int32_t lowestPlace, BinaryInteger& x) {
    x.size = 0;
    uint32_t chunk = 0;
    int32_t chunkDigits = 0;
    const auto push = [&](uint32_t digit) {
        chunk = chunk * 10 + digit;
        if (++chunkDigits == kDecimalChunkDigits) {
            MultiplyAddToMagnitude(x, kDecimalChunk, chunk);
            chunk = 0;
            chunkDigits = 0;
        }
    };
    int32_t place = number.exponent;
    for (int32_t i = 0; i < number.length && place >= lowestPlace; ++i, --place) {
        push(static_cast<uint32_t>(number.digits[i]));
    }
    for (; place >= lowestPlace; --place) {
        push(0);
    }
    MultiplyAddToMagnitude(x, PowerOfTen(chunkDigits), chunk);
}

// The hexadecimal places, four bits each, straight into the limbs.
void ReadHexPlaces(const DigitNumber& number, int32_t lowestPlace, BinaryInteger& x) {
    constexpr int32_t kDigitsPerLimb = kLimbBits / 4;
    x.size = (number.exponent - lowestPlace) / kDigitsPerLimb + 1;
    for (int32_t i = 0; i < x.size; ++i) {
        x.limbs[i] = 0;
    }
    for (int32_t i = 0; i < number.length && number.exponent - i >= lowestPlace; ++i) {
        const int32_t bit = 4 * (number.exponent - i - lowestPlace);
        x.limbs[bit / kLimbBits] |= static_cast<uint32_t>(number.digits[i]) << (bit % kLimbBits);
    }
}

// Writes the decimal digits of x, at most maxDigits of them from the top, into out; returns
// how many digits x has in all.
int32_t WriteDecimalDigits(const BinaryInteger& x, int32_t maxDigits, DigitNumber& out) {
    BinaryInteger rest = CopyOf(x);
    uint32_t chunks[kMostChunks]; // least significant first
    int32_t count = 0;
    while (rest.size > 0) {
        assert(count < kMostChunks);
        chunks[count++] = DivideByDecimalChunk(rest);
    }
    // The top chunk without its leading zeros, then nine digits for each further chunk.
    int32_t topDigits = 0;
    for (uint32_t top = chunks[count - 1]; top != 0; top /= 10) {
        ++topDigits;
    }
    int32_t written = 0;
    for (int32_t c = count - 1; c >= 0 && written < maxDigits; --c) {
        const int32_t digits = c == count - 1 ? topDigits : kDecimalChunkDigits;
        uint32_t power = PowerOfTen(digits - 1);
        for (int32_t d = 0; d < digits && written < maxDigits; ++d, power /= 10) {
            out.digits[written++] = static_cast<int32_t>(chunks[c] / power % 10);
        }
    }
    out.length = written;
    return topDigits + kDecimalChunkDigits * (count - 1);
}

// The same in hexadecimal, four bits to a digit.
int32_t WriteHexDigits(const BinaryInteger& x, int32_t maxDigits, DigitNumber& out) {
    const int32_t total = (BitLength(x) + 3) / 4;
    int32_t written = 0;
    for (int32_t d = total - 1; d >= 0 && written < maxDigits; --d) {
        const int32_t bit = 4 * d;
        out.digits[written++] =
            static_cast<int32_t>((x.limbs[bit / kLimbBits] >> (bit % kLimbBits)) & 0xF);
    }
    out.length = written;
    return total;
}

} // namespace

int32_t BitLength(const BinaryInteger& x) {
    if (x.size == 0) {
        return 0;
    }
    return (x.size - 1) * kLimbBits + kLimbBits - std::countl_zero(x.limbs[x.size - 1]);
}

bool ReadPlaces(const DigitNumber& number, int32_t lowestPlace, BinaryInteger& x) {
    assert(number.radix == 10 || number.radix == 16);
    if (number.length == 0 || number.exponent < lowestPlace) {
        x.size = 0;
        x.negative = false;
        return true;
    }
    // Subtracted in 64 bits: a stray record's exponent must not wrap the test.
    if (int64_t{number.exponent} - lowestPlace + 1 > kMostPlaces) {
        return false;
    }
    if (number.radix == 16) {
        ReadHexPlaces(number, lowestPlace, x);
    } else {
        ReadDecimalPlaces(number, lowestPlace, x);
    }
    x.negative = number.negative == 1;
    Trim(x);
    return true;
}

void WritePlaces(const BinaryInteger& x, int32_t lowestPlace, int32_t radix, int32_t maxDigits,
                 DigitNumber& out) {
    assert((radix == 10 || radix == 16) && maxDigits > 0 && maxDigits <= MaxDigits);
    ClearNumber(out, radix);
    if (x.size == 0) {
        return;
    }
    const int32_t total =
        radix == 16 ? WriteHexDigits(x, maxDigits, out) : WriteDecimalDigits(x, maxDigits, out);
    out.exponent = lowestPlace + total - 1;
    out.negative = x.negative ? 1 : 0;
    NormalizeNumber(out); // strips the trailing zeros
}

void MultiplyAddToMagnitude(BinaryInteger& x, uint32_t factor, uint32_t addend) {
    uint64_t carry = addend;
    for (int32_t i = 0; i < x.size; ++i) {
        const uint64_t t = uint64_t{x.limbs[i]} * factor + carry;
        x.limbs[i] = static_cast<uint32_t>(t);
        carry = t >> kLimbBits;
    }
    if (carry != 0) {
        assert(x.size < kLimbCount);
        x.limbs[x.size++] = static_cast<uint32_t>(carry);
    }
}

void AddOneToMagnitude(BinaryInteger& x) {
    for (int32_t i = 0; i < x.size; ++i) {
        if (++x.limbs[i] != 0) {
            return;
        }
    }
    assert(x.size < kLimbCount);
    x.limbs[x.size++] = 1;
}

void SubtractOneFromMagnitude(BinaryInteger& x) {
    assert(x.size > 0);
    int32_t i = 0;
    for (; x.limbs[i] == 0; ++i) {
        x.limbs[i] = ~uint32_t{0}; // the borrow passes on
    }
    --x.limbs[i];
    Trim(x);
}

void ShiftMagnitudeLeft(BinaryInteger& x, int32_t n) {
    assert(n >= 0 && BitLength(x) + int64_t{n} <= kMostBits);
    if (x.size == 0 || n == 0) {
        return;
    }
    const int32_t limbs = n / kLimbBits;
    const int32_t bits = n % kLimbBits;
    // From the top down, so that every limb is read before it is written.
    const int32_t size = x.size + limbs + 1;
    for (int32_t i = size - 1; i >= limbs; --i) {
        const int32_t from = i - limbs;
        const uint64_t high = from < x.size ? x.limbs[from] : 0;
        const uint64_t low = from >= 1 ? x.limbs[from - 1] : 0;
        x.limbs[i] = static_cast<uint32_t>((((high << kLimbBits) | low) << bits) >> kLimbBits);
    }
    for (int32_t i = 0; i < limbs; ++i) {
        x.limbs[i] = 0;
    }
    x.size = size;
    Trim(x);
}

void ShiftMagnitudeRight(BinaryInteger& x, int32_t n) {
    assert(n >= 0);
    const int32_t limbs = n / kLimbBits;
    if (limbs >= x.size) {
        x.size = 0;
        x.negative = false;
        return;
    }
    const int32_t bits = n % kLimbBits;
    const int32_t size = x.size - limbs;
    for (int32_t i = 0; i < size; ++i) {
        const uint64_t low = x.limbs[i + limbs];
        const uint64_t high = i + limbs + 1 < x.size ? x.limbs[i + limbs + 1] : 0;
        x.limbs[i] = static_cast<uint32_t>(((high << kLimbBits) | low) >> bits);
    }
    x.size = size;
    Trim(x);
}

void CombineBits(BitOperation op, const BinaryInteger& a, const BinaryInteger& b,
                 BinaryInteger& out) {
    // Limb i of the two's complement form of a magnitude m: ~m + 1 for a negative value,
    // formed limb by limb with its carry. One limb more than either magnitude holds the sign
    // bits, so the top bit of the combination is its sign.
    const int32_t size = (a.size > b.size ? a.size : b.size) + 1;
    assert(size <= kLimbCount);
    uint64_t carryA = a.negative ? 1 : 0;
    uint64_t carryB = b.negative ? 1 : 0;
    const bool aNegative = a.negative;
    const bool bNegative = b.negative;
    const int32_t aSize = a.size;
    const int32_t bSize = b.size;
    for (int32_t i = 0; i < size; ++i) {
        uint32_t limbA = i < aSize ? a.limbs[i] : 0;
        uint32_t limbB = i < bSize ? b.limbs[i] : 0;
        if (aNegative) {
            const uint64_t t = uint64_t{static_cast<uint32_t>(~limbA)} + carryA;
            limbA = static_cast<uint32_t>(t);
            carryA = t >> kLimbBits;
        }
        if (bNegative) {
            const uint64_t t = uint64_t{static_cast<uint32_t>(~limbB)} + carryB;
            limbB = static_cast<uint32_t>(t);
            carryB = t >> kLimbBits;
        }
        switch (op) {
        case BitOperation::And: out.limbs[i] = limbA & limbB; break;
        case BitOperation::Or: out.limbs[i] = limbA | limbB; break;
        case BitOperation::Xor: out.limbs[i] = limbA ^ limbB; break;
        }
    }
    out.size = size;
    out.negative = (out.limbs[size - 1] >> (kLimbBits - 1)) != 0;
    if (out.negative) {
        // Back to a magnitude: ~r + 1.
        uint64_t carry = 1;
        for (int32_t i = 0; i < size; ++i) {
            const uint64_t t = uint64_t{static_cast<uint32_t>(~out.limbs[i])} + carry;
            out.limbs[i] = static_cast<uint32_t>(t);
            carry = t >> kLimbBits;
        }
    }
    Trim(out);
}

void RemainderOfMagnitudes(const BinaryInteger& a, const BinaryInteger& b, BinaryInteger& out) {
    assert(b.size > 0);
    const int32_t m = a.size;
    const int32_t n = b.size;
    if (m < n) {
        out.size = m;
        for (int32_t i = 0; i < m; ++i) {
            out.limbs[i] = a.limbs[i];
        }
        out.negative = false;
        return;
    }
    if (n == 1) {
        uint64_t remainder = 0;
        for (int32_t i = m - 1; i >= 0; --i) {
            remainder = ((remainder << kLimbBits) | a.limbs[i]) % b.limbs[0];
        }
        out.limbs[0] = static_cast<uint32_t>(remainder);
        out.size = 1;
        out.negative = false;
        Trim(out);
        return;
    }
    // Long division (Knuth, TAOCP 4.3.1, algorithm D), keeping only the remainder.
    // D1: normalise, so that the divisor's top limb has its top bit set; u gains a limb.
    const int shift = std::countl_zero(b.limbs[n - 1]);
    uint32_t v[kLimbCount];
    uint32_t u[kLimbCount + 1];
    for (int32_t i = n - 1; i >= 0; --i) {
        const uint64_t pair = (uint64_t{b.limbs[i]} << kLimbBits) | (i > 0 ? b.limbs[i - 1] : 0);
        v[i] = static_cast<uint32_t>((pair << shift) >> kLimbBits);
    }
    u[m] = static_cast<uint32_t>((uint64_t{a.limbs[m - 1]} << shift) >> kLimbBits);
    for (int32_t i = m - 1; i >= 0; --i) {
        const uint64_t pair = (uint64_t{a.limbs[i]} << kLimbBits) | (i > 0 ? a.limbs[i - 1] : 0);
        u[i] = static_cast<uint32_t>((pair << shift) >> kLimbBits);
    }
    // D2 to D7: one quotient limb for each j from the top down.
    for (int32_t j = m - n; j >= 0; --j) {
        // D3: estimate the quotient limb from the top two limbs of u and the top one of v;
        // after the corrections it is exact or one too large.
        const uint64_t top = (uint64_t{u[j + n]} << kLimbBits) | u[j + n - 1];
        uint64_t qhat = top / v[n - 1];
        uint64_t rhat = top % v[n - 1];
        while (qhat >= kLimbBase || qhat * v[n - 2] > ((rhat << kLimbBits) | u[j + n - 2])) {
            --qhat;
            rhat += v[n - 1];
            if (rhat >= kLimbBase) {
                break;
            }
        }
        // D4: subtract qhat times v from the n + 1 limbs of u at j.
        int64_t borrow = 0;
        for (int32_t i = 0; i < n; ++i) {
            const uint64_t product = qhat * v[i];
            const int64_t t =
                int64_t{u[i + j]} - borrow - static_cast<int64_t>(product & 0xFFFFFFFFu);
            u[i + j] = static_cast<uint32_t>(t);
            borrow = static_cast<int64_t>(product >> kLimbBits) - (t >> kLimbBits);
        }
        const int64_t t = int64_t{u[j + n]} - borrow;
        u[j + n] = static_cast<uint32_t>(t);
        // D6: the estimate was one too large: add v back once.
        if (t < 0) {
            uint64_t carry = 0;
            for (int32_t i = 0; i < n; ++i) {
                const uint64_t sum = uint64_t{u[i + j]} + v[i] + carry;
                u[i + j] = static_cast<uint32_t>(sum);
                carry = sum >> kLimbBits;
            }
            u[j + n] = static_cast<uint32_t>(u[j + n] + carry);
        }
    }
    // D8: the remainder is the low n limbs of u, shifted back.
    for (int32_t i = 0; i < n; ++i) {
        const uint64_t pair = (uint64_t{u[i + 1]} << kLimbBits) | u[i];
        out.limbs[i] = static_cast<uint32_t>(pair >> shift);
    }
    out.size = n;
    out.negative = false;
    Trim(out);
}
