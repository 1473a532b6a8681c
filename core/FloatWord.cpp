// Floats of the 16-, 32- and 64-bit words: their shortest decimal text, and the float nearest
// to a decimal or hexadecimal value, found with exact integer arithmetic.
#include "FloatWord.h"

#include "BinaryInteger.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <charconv>
#include <cstring>
#include <system_error>

namespace {

// What distinguishes the three formats.
struct FloatLayout {
    int32_t bits;        // the width of the pattern
    int32_t precision;   // significand bits, the hidden one included
    int32_t minExponent; // the power of two of the least normal float
    int32_t maxExponent; // the power of two of the greatest finite float's leading bit
};

constexpr FloatLayout LayoutOf(FloatFormat format) {
    switch (format) {
    case FloatFormat::Binary16: return {16, 11, -14, 15};
    case FloatFormat::Binary32: return {32, 24, -126, 127};
    case FloatFormat::Binary64: break;
    }
    return {64, 53, -1022, 1023};
}

constexpr int32_t ExponentFieldBits(const FloatLayout& layout) {
    return layout.bits - layout.precision;
}

// The pattern of the infinity of the given sign.
WordBits InfinityPattern(const FloatLayout& layout, bool negative) {
    const WordBits field = (WordBits{1} << ExponentFieldBits(layout)) - 1;
    return (WordBits{negative} << (layout.bits - 1)) | (field << (layout.precision - 1));
}

// A value whose magnitude lies beyond 2^kReachBits is infinite in every format, one below
// 2^-kReachBits is zero in every format (the least subnormal binary64 is 2^-1074); values
// between take the exact arithmetic, whose numbers this bounds.
constexpr int32_t kReachBits = 1100;

// The bounds of the exact arithmetic. A value's digits read as an integer have at most 4 bits a
// digit. Its last digit stands at radix^E; a value within the reach has its first digit at
// radix^X with X >= -(kReachBits / 3) - 1 (radix^(X+1) <= 2^(3(X+1)) for X < 0), so that the
// denominator radix^-E has at most 4 (MaxDigits + kReachBits / 3 + 1) bits, and at the other end
// the numerator times radix^E (X <= kReachBits / 3) fewer. The numerator moved left for the
// least subnormal binary64 (2^-1074) has at most 4 MaxDigits + 1074 bits; the division moves
// the denominator left by up to 52 bits more, and the rounding doubles the remainder.
constexpr int32_t kDenominatorBits = 4 * (MaxDigits + kReachBits / 3 + 1);
constexpr int32_t kNaturalBits = kDenominatorBits + 64;
static_assert(kDenominatorBits + 52 < kNaturalBits && 4 * MaxDigits + 1074 + 1 < kNaturalBits);
static_assert(kNaturalBits <= kMostBits, "the numbers fit a BinaryInteger");

// A natural number of the exact arithmetic, a BinaryInteger that is never negative.
BinaryInteger Natural(uint32_t value) {
    BinaryInteger x;
    x.limbs[0] = value;
    x.size = value != 0 ? 1 : 0;
    return x;
}

// number * radix^power, for radix 10 or 16.
void ScaleByPower(BinaryInteger& number, int32_t radix, int64_t power) {
    assert(power >= 0 && power <= 2 * kReachBits);
    if (radix == 16) {
        ShiftMagnitudeLeft(number, static_cast<int32_t>(4 * power));
        return;
    }
    for (; power >= 9; power -= 9) {
        MultiplyAddToMagnitude(number, 1'000'000'000u, 0);
    }
    uint32_t rest = 1;
    for (; power > 0; --power) {
        rest *= 10;
    }
    MultiplyAddToMagnitude(number, rest, 0);
}

// The pattern of the float of layout nearest to numerator / denominator (both nonzero): the
// significand q and its exponent e chosen so that q * 2^e is the value cut to the format's
// precision, q then rounded on the remainder.
WordBits NearestFloat(const BinaryInteger& numerator, const BinaryInteger& denominator,
                      bool negative, const FloatLayout& layout) {
    const int32_t p = layout.precision;
    // F1: the value's leading power of two t: 2^t <= value < 2^(t+1). The bit lengths give it
    // to within one.
    const int32_t estimate = BitLength(numerator) - BitLength(denominator);
    BinaryInteger scaledNumerator = CopyOf(numerator);
    BinaryInteger scaledDenominator = CopyOf(denominator);
    ShiftMagnitudeLeft(scaledNumerator, std::max(0, -estimate));
    ShiftMagnitudeLeft(scaledDenominator, std::max(0, estimate));
    const int32_t t =
        CompareMagnitudes(scaledNumerator, scaledDenominator) >= 0 ? estimate : estimate - 1;
    if (t > layout.maxExponent) {
        return InfinityPattern(layout, negative);
    }
    // F2: the exponent of the significand's last bit; below the least normal float the
    // significand has fewer bits (a subnormal), so that q < 2^p in either case.
    int32_t e = std::max(t, layout.minExponent) - (p - 1);
    BinaryInteger remainder = CopyOf(numerator);
    BinaryInteger divisor = CopyOf(denominator);
    ShiftMagnitudeLeft(remainder, std::max(0, -e));
    ShiftMagnitudeLeft(divisor, std::max(0, e));
    // F3: q = floor(remainder / divisor), bit by bit from 2^(p-1) down (restoring division).
    uint64_t q = 0;
    BinaryInteger step = CopyOf(divisor);
    ShiftMagnitudeLeft(step, p - 1);
    for (int32_t bit = p - 1; bit >= 0; --bit) {
        if (CompareMagnitudes(remainder, step) >= 0) {
            SubtractMagnitude(remainder, step);
            q |= uint64_t{1} << bit;
        }
        ShiftMagnitudeRight(step, 1); // exact: step is divisor * 2^bit
    }
    assert(q < uint64_t{1} << p);
    // F4: to nearest on the remainder, a tie to the even significand.
    ShiftMagnitudeLeft(remainder, 1);
    const int half = CompareMagnitudes(remainder, divisor);
    if (half > 0 || (half == 0 && (q & 1) != 0)) {
        ++q;
    }
    if (q == uint64_t{1} << p) { // 1.11...1 rounded up to the next binade
        q >>= 1;
        ++e;
    }
    // F5: the fields. A subnormal's q stays below 2^(p-1) and its exponent field is 0; one that
    // rounded up to 2^(p-1) is the least normal float, field 1. The greatest float rounded up
    // takes the field of all ones with a zero fraction: infinity.
    const uint64_t hidden = uint64_t{1} << (p - 1);
    const int32_t field = q >= hidden ? e + (p - 1) - layout.minExponent + 1 : 0;
    return (WordBits{negative} << (layout.bits - 1)) | (static_cast<WordBits>(field) << (p - 1)) |
           (q & (hidden - 1));
}

// The digits of a float's exact magnitude, and the power of ten of the first.
struct DecimalDigits {
    std::string digits; // no leading or trailing zero
    int32_t exponent = 0;
};

// value = units * 10^-places; the shortest digits are those of a nearby count of ten's powers.
DecimalDigits DigitsOf(WordBits count, int32_t places) {
    DecimalDigits result;
    for (; count != 0; count /= 10) {
        result.digits.insert(result.digits.begin(), static_cast<char>('0' + count % 10));
    }
    result.exponent = static_cast<int32_t>(result.digits.size()) - 1 - places;
    while (!result.digits.empty() && result.digits.back() == '0') {
        result.digits.pop_back();
    }
    return result;
}

// Whether the decimal count * 10^-places reads back as the binary16 magnitude.
bool ReadsBackAsHalf(WordBits count, int32_t places, WordBits magnitude) {
    const DecimalDigits decimal = DigitsOf(count, places);
    DigitNumber number;
    ClearNumber(number, 10);
    for (const char digit : decimal.digits) {
        number.digits[number.length++] = digit - '0';
    }
    number.exponent = decimal.exponent;
    return FloatPatternOf(number, FloatFormat::Binary16) == magnitude;
}

// The shortest digits of a finite nonzero binary16 magnitude (its sign bit clear). Its exact
// value is units * 10^-places with units below 2^11 * 5^24: for each length n, the only
// candidates are the value cut to n digits and that plus one unit in the last place, the two
// nearest n-digit decimals on either side; at a binade's edge the float's neighbours lie at
// different distances, so either may read back when the other does not.
DecimalDigits ShortestHalfDigits(WordBits magnitude) {
    const auto field = static_cast<int32_t>(magnitude >> 10);
    const WordBits significand = (magnitude & 0x3FF) | (field != 0 ? 0x400 : 0);
    const int32_t power = std::max(field, 1) - 15 - 10; // of the significand's last bit
    WordBits units = significand;
    int32_t places = 0;
    if (power >= 0) {
        units <<= power;
    } else {
        for (; places < -power; ++places) {
            units *= 5; // 2^-k = 5^k * 10^-k
        }
    }
    const auto length = static_cast<int32_t>(DigitsOf(units, 0).exponent + 1);
    WordBits unit = 1; // 10^(length - n)
    for (int32_t n = length; n > 1; --n) {
        unit *= 10;
    }
    for (int32_t n = 1;; ++n, unit /= 10) {
        const WordBits below = units / unit;
        const int32_t candidatePlaces = places - (length - n);
        if (units % unit == 0) {
            return DigitsOf(below, candidatePlaces); // exact: it reads back
        }
        const bool belowReadsBack = ReadsBackAsHalf(below, candidatePlaces, magnitude);
        const bool aboveReadsBack = ReadsBackAsHalf(below + 1, candidatePlaces, magnitude);
        if (belowReadsBack && aboveReadsBack) {
            // The nearer, and of two equally near the even one.
            const WordBits belowDistance = units - below * unit;
            const WordBits aboveDistance = (below + 1) * unit - units;
            const bool takeBelow =
                belowDistance != aboveDistance ? belowDistance < aboveDistance : below % 2 == 0;
            return DigitsOf(takeBelow ? below : below + 1, candidatePlaces);
        }
        if (belowReadsBack || aboveReadsBack) {
            return DigitsOf(belowReadsBack ? below : below + 1, candidatePlaces);
        }
    }
}

// The shortest digits of a finite nonzero binary32 or binary64 magnitude, from the standard
// library's shortest round-trip form (which picks the nearer, then the even one, as we do):
// "d.ddde+XX".
template <typename Float, typename Bits> DecimalDigits ShortestLibraryDigits(WordBits magnitude) {
    const auto value = std::bit_cast<Float>(static_cast<Bits>(magnitude));
    std::array<char, 64> text{};
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific);
    assert(written.ec == std::errc());
    const char* end = written.ptr;
    const char* begin = text.data();
    const char* mark = std::find(begin, end, 'e');
    DecimalDigits result;
    for (const char* c = begin; c != mark; ++c) {
        if (*c != '.') {
            result.digits += *c;
        }
    }
    std::from_chars(mark + (mark[1] == '+' ? 2 : 1), end, result.exponent);
    while (result.digits.size() > 1 && result.digits.back() == '0') {
        result.digits.pop_back();
    }
    return result;
}

// The digits laid out as the reading shows them.
std::string LayOut(const DecimalDigits& decimal, bool negative) {
    std::string text = negative ? "-" : "";
    const std::string& digits = decimal.digits;
    const int32_t x = decimal.exponent;
    if (x >= 0 && x <= 15) {
        const auto whole = static_cast<size_t>(x) + 1;
        if (digits.size() <= whole) {
            return text + digits + std::string(whole - digits.size(), '0') + ".0";
        }
        return text + digits.substr(0, whole) + "." + digits.substr(whole);
    }
    if (x < 0 && x >= -4) {
        return text + "0." + std::string(static_cast<size_t>(-x - 1), '0') + digits;
    }
    text += digits.substr(0, 1);
    if (digits.size() > 1) {
        text += "." + digits.substr(1);
    }
    const std::string power = std::to_string(x < 0 ? -x : x);
    return text + (x < 0 ? "e-" : "e+") + (power.size() < 2 ? "0" : "") + power;
}

} // namespace

std::optional<FloatFormat> FloatFormatOf(WordFormat format) {
    if (!format.HasWord() || format.FracDigits() != 0) {
        return std::nullopt;
    }
    switch (4 * format.IntDigits()) {
    case 16: return FloatFormat::Binary16;
    case 32: return FloatFormat::Binary32;
    case 64: return FloatFormat::Binary64;
    default: return std::nullopt;
    }
}

std::string FloatText(WordBits pattern, FloatFormat format) {
    const FloatLayout layout = LayoutOf(format);
    const WordBits signBit = WordBits{1} << (layout.bits - 1);
    const bool negative = (pattern & signBit) != 0;
    const WordBits magnitude = pattern & (signBit - 1);
    const WordBits infinity = InfinityPattern(layout, false);
    if (magnitude >= infinity) {
        if (magnitude > infinity) {
            return "nan";
        }
        return negative ? "-inf" : "inf";
    }
    if (magnitude == 0) {
        return negative ? "-0.0" : "0.0";
    }
    switch (format) {
    case FloatFormat::Binary16: return LayOut(ShortestHalfDigits(magnitude), negative);
    case FloatFormat::Binary32:
        return LayOut(ShortestLibraryDigits<float, uint32_t>(magnitude), negative);
    case FloatFormat::Binary64: break;
    }
    return LayOut(ShortestLibraryDigits<double, uint64_t>(magnitude), negative);
}

WordBits FloatPatternOf(const DigitNumber& value, FloatFormat format) {
    assert(value.radix == 10 || value.radix == 16);
    const FloatLayout layout = LayoutOf(format);
    int32_t first = 0;
    while (first < value.length && value.digits[first] == 0) {
        ++first;
    }
    int32_t last = value.length - 1;
    while (last >= first && value.digits[last] == 0) {
        --last;
    }
    if (first > last) {
        return 0; // a zero, whatever its sign flag
    }
    const bool negative = value.negative == 1;
    // The value lies in [radix^x, radix^(x+1)); radix^x >= 2^(3x) for x >= 0, and
    // radix^(x+1) <= 2^(3(x+1)) for x < 0.
    const int64_t x = int64_t{value.exponent} - first;
    if (x > kReachBits / 3) {
        return InfinityPattern(layout, negative);
    }
    if (x + 1 < -(kReachBits / 3)) {
        return WordBits{negative} << (layout.bits - 1);
    }
    BinaryInteger digits = Natural(0);
    for (int32_t i = first; i <= last; ++i) {
        assert(value.digits[i] >= 0 && value.digits[i] < value.radix);
        MultiplyAddToMagnitude(digits, static_cast<uint32_t>(value.radix),
                               static_cast<uint32_t>(value.digits[i]));
    }
    const int64_t lastPower = int64_t{value.exponent} - last; // the last digit's place
    BinaryInteger denominator = Natural(1);
    if (lastPower >= 0) {
        ScaleByPower(digits, value.radix, lastPower);
    } else {
        ScaleByPower(denominator, value.radix, -lastPower);
    }
    return NearestFloat(digits, denominator, negative, layout);
}
