// Whole numbers converted exactly between bases, and written numbers made into values.
#include "ExactConversion.h"

#include "CoreInternal.h"
#include "PrecisionContexts.h"

#include <algorithm>
#include <cassert>
#include <optional>

WholeNumberDigits::WholeNumberDigits(int32_t base, int32_t radix, size_t limit)
    : m_base(base), m_radix(radix), m_limit(limit) {
    assert(base >= 2 && base <= 16 && radix >= 2 && radix <= 16);
}

bool WholeNumberDigits::Push(int32_t digit) {
    assert(digit >= 0 && digit < m_base);
    if (m_overflowed) {
        return false;
    }
    // digits = digits * base + digit.
    int32_t carry = digit;
    for (int32_t& d : m_digits) {
        const int32_t value = d * m_base + carry;
        d = value % m_radix;
        carry = value / m_radix;
    }
    for (; carry > 0; carry /= m_radix) {
        m_digits.push_back(carry % m_radix);
    }
    if (m_digits.size() > m_limit) {
        m_overflowed = true;
        m_digits.clear();
        return false;
    }
    return true;
}

namespace {

// Exponents of records are kept within this far bound: beyond the stored limit, so that a
// value there shows "Error" as the value itself would, and far from the ends of the 32-bit
// range, so that no step of the engine or the word can overflow on it.
constexpr int64_t kFarExponent = kStoredExponentLimit + 1;

// The value of a whole number with more digits than a record holds, or of an exponent beyond
// the far bound: a one far above (or, for a tiny value, far below) anything shown.
DigitNumber FarValue(int32_t radix, bool above) {
    DigitNumber value{};
    ClearNumber(value, radix);
    value.digits[0] = 1;
    value.length = 1;
    value.exponent = static_cast<int32_t>(above ? kFarExponent : -kFarExponent);
    return value;
}

// Cuts a normalised record at the working digits, toward zero.
void CutAtWorkingDigits(DigitNumber& value) {
    value.length = std::min(value.length, kRestingPrecision.workDigits);
    NormalizeNumber(value);
}

// The record of digits (most significant first, the first one not zero) standing at
// radix^exponent down, cut at the working digits; the far value when the exponent lies
// beyond the far bound.
DigitNumber RecordOf(const uint8_t* digits, size_t count, int64_t exponent, int32_t radix) {
    if (exponent > kFarExponent || exponent < -kFarExponent) {
        return FarValue(radix, exponent > 0);
    }
    DigitNumber value{};
    ClearNumber(value, radix);
    const size_t kept = std::min(count, static_cast<size_t>(kRestingPrecision.workDigits));
    for (size_t i = 0; i < kept; ++i) {
        value.digits[i] = digits[i];
    }
    value.length = static_cast<int32_t>(kept);
    value.exponent = static_cast<int32_t>(exponent);
    NormalizeNumber(value);
    return value;
}

// The record of a whole number's digits given least significant first, in full (at most
// MaxDigits of them).
DigitNumber WholeRecord(const std::vector<int32_t>& leastFirst, int32_t radix) {
    DigitNumber value{};
    ClearNumber(value, radix);
    if (leastFirst.empty()) {
        return value;
    }
    assert(leastFirst.size() <= static_cast<size_t>(MaxDigits));
    std::reverse_copy(leastFirst.begin(), leastFirst.end(), value.digits);
    value.length = static_cast<int32_t>(leastFirst.size());
    value.exponent = value.length - 1;
    NormalizeNumber(value);
    return value;
}

// The exact decimal value of a hexadecimal fraction: its digits read as the whole number M,
// then M / 16^k = M * 625^k / 10^(4k). Nothing when the exact digits might not fit the record
// (each factor 625 adds fewer than three digits).
std::optional<DigitNumber> ExactHexFraction(const std::vector<int32_t>& decimalLeastFirst,
                                            int64_t fractionDigits) {
    if (static_cast<int64_t>(decimalLeastFirst.size()) + 3 * fractionDigits > MaxDigits) {
        return std::nullopt;
    }
    DigitNumber value = WholeRecord(decimalLeastFirst, 10);
    for (int64_t i = 0; i < fractionDigits; ++i) {
        MulBySmall(value, 625, value);
    }
    value.exponent -= static_cast<int32_t>(4 * fractionDigits);
    return value;
}

} // namespace

DigitNumber WrittenNumberValue(const WrittenNumber& number, int32_t radix) {
    assert(radix == 10 || radix == 16);
    const std::vector<uint8_t>& digits = number.digits;
    // The significant digits: without the leading zeros, and without the trailing zeros of the
    // fraction. The value is D * base^scale, D the whole number of digits[first, last).
    size_t first = 0;
    while (first < digits.size() && digits[first] == 0) {
        ++first;
    }
    if (first == digits.size()) {
        DigitNumber zero{};
        ClearNumber(zero, radix);
        return zero;
    }
    size_t last = digits.size();
    size_t fractionDigits = number.fractionDigits;
    while (fractionDigits > 0 && digits[last - 1] == 0) {
        --last;
        --fractionDigits;
    }
    const int64_t scale =
        (number.base == 10 ? number.decimalExponent : 0) - static_cast<int64_t>(fractionDigits);
    const size_t count = last - first;

    if (number.base == radix) {
        return RecordOf(digits.data() + first, count, static_cast<int64_t>(count) - 1 + scale,
                        radix);
    }
    if (number.base == 10 && scale < 0) {
        // A decimal fraction in hexadecimal: converted as a switch of input radix converts it,
        // which has no powers of 16 for a value beyond the range shown.
        DigitNumber decimal =
            RecordOf(digits.data() + first, count, static_cast<int64_t>(count) - 1 + scale, 10);
        if (!IsDrawable(decimal)) {
            return FarValue(radix, decimal.exponent > 0);
        }
        DigitNumber converted{};
        ConvertRadix(decimal, radix, converted, kRestingPrecision);
        return converted;
    }

    // A whole number, or a hexadecimal fraction whose digits make a whole number first.
    WholeNumberDigits whole(number.base, radix, MaxDigits);
    for (size_t i = first; i < last && whole.Push(digits[i]); ++i) {
    }
    for (int64_t zeros = 0; zeros < scale && whole.Push(0); ++zeros) {
    }
    if (whole.Overflowed()) {
        return FarValue(radix, true);
    }
    if (scale >= 0) {
        DigitNumber value = WholeRecord(whole.LeastSignificantFirst(), radix);
        CutAtWorkingDigits(value);
        return value;
    }
    assert(number.base == 16 && radix == 10);
    if (std::optional<DigitNumber> exact =
            ExactHexFraction(whole.LeastSignificantFirst(), -scale)) {
        CutAtWorkingDigits(*exact);
        return *exact;
    }
    const DigitNumber hex =
        RecordOf(digits.data() + first, count, static_cast<int64_t>(count) - 1 + scale, 16);
    if (!IsDrawable(hex)) {
        return FarValue(radix, hex.exponent > 0); // 16^99 is beyond 10^99, 16^-99 below 10^-99
    }
    DigitNumber converted{};
    ConvertRadix(hex, radix, converted, kRestingPrecision);
    CutAtWorkingDigits(converted);
    return converted;
}
