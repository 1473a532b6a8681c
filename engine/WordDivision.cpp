// The quotient of DivNumbers where no partial subtraction of its digit loop reaches below the
// cap: the loop then leaves the exact quotient cut after workDigits digits, and long division
// in words of nine decimal or seven hexadecimal digits (Knuth's algorithm D) forms the same
// digits with far fewer steps.
#include "NumberInternal.h"
#include "PackedKernels.h"

#include <cassert>

using namespace number_internal;

namespace {

// Words of k digits: 10^9 and 16^7, both below 2^31, so that a product of two words and a word
// more fit in 64 bits.
template <int32_t Radix> struct Words;
template <> struct Words<10> {
    static constexpr int32_t kDigits = 9;
    static constexpr uint64_t kBase = 1000000000ULL;
};
template <> struct Words<16> {
    static constexpr int32_t kDigits = 7;
    static constexpr uint64_t kBase = uint64_t{1} << 28;
};

// 300 digits of dividend and 299 of shift in words of 7 digits, and one word more.
constexpr int32_t kMaxWords = 90;

// The digit string digits[0..count) followed by zeros up to total digits, as words, the least
// significant first; returns the number of words.
template <int32_t Radix>
int32_t ToWords(const int32_t* digits, int32_t count, int32_t total, uint64_t* words) {
    constexpr int32_t k = Words<Radix>::kDigits;
    const int32_t wordCount = (total + k - 1) / k;
    assert(wordCount <= kMaxWords);
    for (int32_t i = 0; i < wordCount; ++i) {
        const int32_t end = total - i * k;
        const int32_t begin = end - k > 0 ? end - k : 0;
        uint64_t value = 0;
        for (int32_t index = begin; index < end; ++index)
            value = value * Radix + static_cast<uint64_t>(index < count ? digits[index] : 0);
        words[i] = value;
    }
    return wordCount;
}

// quotient = floor(numerator / divisor), numerator of numeratorWords words, divisor of
// divisorWords words with a nonzero top word, both read only. Returns the number of quotient
// words. Knuth's algorithm D, its steps labelled: both are scaled so that the divisor's top
// word is at least half the base, and each quotient word is estimated from the top two words
// of the remainder, corrected at most twice, and at most once more by adding back.
template <int32_t Radix>
int32_t DivideWords(const uint64_t* numerator, int32_t numeratorWords, const uint64_t* divisor,
                    int32_t divisorWords, uint64_t* quotient) {
    constexpr uint64_t base = Words<Radix>::kBase;
    assert(divisorWords >= 1 && divisor[divisorWords - 1] != 0);
    if (numeratorWords < divisorWords)
        return 0;
    const int32_t quotientWords = numeratorWords - divisorWords + 1;

    if (divisorWords == 1) {
        const uint64_t single = divisor[0];
        uint64_t remainder = 0;
        for (int32_t i = numeratorWords - 1; i >= 0; --i) {
            const uint64_t current = remainder * base + numerator[i];
            quotient[i] = current / single;
            remainder = current % single;
        }
        return quotientWords;
    }

    // D1: normalise. Scaling by f keeps the quotient and gives the divisor a top word of
    // base / 2 or more.
    const uint64_t f = base / (divisor[divisorWords - 1] + 1);
    uint64_t u[kMaxWords + 1];
    uint64_t v[kMaxWords];
    uint64_t carry = 0;
    for (int32_t i = 0; i < numeratorWords; ++i) {
        const uint64_t t = numerator[i] * f + carry;
        u[i] = t % base;
        carry = t / base;
    }
    u[numeratorWords] = carry;
    carry = 0;
    for (int32_t i = 0; i < divisorWords; ++i) {
        const uint64_t t = divisor[i] * f + carry;
        v[i] = t % base;
        carry = t / base;
    }
    assert(carry == 0);

    // D2: initialise j, the place of the quotient word.
    const uint64_t top = v[divisorWords - 1];
    const uint64_t next = v[divisorWords - 2];
    for (int32_t j = quotientWords - 1; j >= 0; --j) {
        // D3: estimate the quotient word from the top two words, then test it on the third.
        const uint64_t head = u[j + divisorWords] * base + u[j + divisorWords - 1];
        uint64_t estimate = head / top;
        uint64_t rest = head % top;
        while (estimate >= base || estimate * next > rest * base + u[j + divisorWords - 2]) {
            --estimate;
            rest += top;
            if (rest >= base)
                break;
        }

        // D4: multiply and subtract: u[j .. j + divisorWords] -= estimate x v.
        uint64_t productCarry = 0;
        int64_t borrow = 0;
        for (int32_t i = 0; i < divisorWords; ++i) {
            const uint64_t product = estimate * v[i] + productCarry;
            productCarry = product / base;
            int64_t t =
                static_cast<int64_t>(u[i + j]) - static_cast<int64_t>(product % base) - borrow;
            borrow = t < 0 ? 1 : 0;
            if (t < 0)
                t += static_cast<int64_t>(base);
            u[i + j] = static_cast<uint64_t>(t);
        }
        const int64_t last =
            static_cast<int64_t>(u[j + divisorWords]) - static_cast<int64_t>(productCarry) - borrow;
        // D5: test the remainder.
        if (last < 0) {
            // D6: add back: the estimate was one too large.
            --estimate;
            uint64_t addCarry = 0;
            for (int32_t i = 0; i < divisorWords; ++i) {
                const uint64_t s = u[i + j] + v[i] + addCarry;
                u[i + j] = s % base;
                addCarry = s / base;
            }
            u[j + divisorWords] = static_cast<uint64_t>(last + static_cast<int64_t>(addCarry));
        } else {
            u[j + divisorWords] = static_cast<uint64_t>(last);
        }
        quotient[j] = estimate;
    } // D7: loop on j.
    // D8: unnormalise: only the quotient is wanted, so the remainder is not scaled back.
    return quotientWords;
}

template <int32_t Radix>
packed_kernels::QuotientDigits DivideIn(const DigitNumber& dividend, const DigitNumber& divisor,
                                        int32_t cap, int32_t* digits) {
    constexpr int32_t k = Words<Radix>::kDigits;
    // When the dividend's digits read below the divisor's, the first quotient digit stands one
    // place lower. The quotient's cap digits are those of dividend x radix^shift / divisor,
    // both read as integers.
    const int32_t lower = CompareDigitRuns(dividend, divisor) < 0 ? 1 : 0;
    const int32_t shift = lower - dividend.length + divisor.length + cap - 1;
    assert(shift >= 0);

    uint64_t numerator[kMaxWords];
    uint64_t divisorWords[kMaxWords];
    uint64_t quotientWords[kMaxWords];
    const int32_t numeratorCount =
        ToWords<Radix>(dividend.digits, dividend.length, dividend.length + shift, numerator);
    const int32_t divisorCount =
        ToWords<Radix>(divisor.digits, divisor.length, divisor.length, divisorWords);
    const int32_t quotientCount =
        DivideWords<Radix>(numerator, numeratorCount, divisorWords, divisorCount, quotientWords);

    // Exactly cap digits, written from the last one up; the trailing zeros are then left out.
    int32_t t = 0;
    for (int32_t w = 0; w < quotientCount && t < cap; ++w) {
        uint64_t word = quotientWords[w];
        for (int32_t i = 0; i < k && t < cap; ++i, ++t) {
            digits[cap - 1 - t] = static_cast<int32_t>(word % Radix);
            word /= Radix;
        }
    }
    for (; t < cap; ++t)
        digits[cap - 1 - t] = 0;
    assert(digits[0] != 0);

    int32_t length = cap;
    while (length > 0 && digits[length - 1] == 0)
        --length;
    return {length, lower, false};
}

} // namespace

namespace packed_kernels {

QuotientDigits DivideExactly(const DigitNumber& dividend, const DigitNumber& divisor, int32_t cap,
                             int32_t* digits) {
    assert(IsNormalizedNonzero(dividend) && IsNormalizedNonzero(divisor));
    assert(dividend.radix == divisor.radix && (dividend.radix == 10 || dividend.radix == 16));
    assert(dividend.length <= cap && divisor.length < cap && cap <= MaxDigits);
    return dividend.radix == 10 ? DivideIn<10>(dividend, divisor, cap, digits)
                                : DivideIn<16>(dividend, divisor, cap, digits);
}

} // namespace packed_kernels
