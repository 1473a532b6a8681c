// The words read as IEEE 754 floats and the float nearest to a value, against exact answers:
// MPFR rounding to each format's precision and exponent range, GMP for the exact decimal
// value of a float, and the C library's strtof and strtod.
#include "CoreTestSupport.h"
#include "FloatWord.h"

#include <gmpxx.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

struct Layout {
    int bits;
    int precision;   // significand bits, the hidden one included
    int minExponent; // the power of two of the least normal float
    int maxExponent; // the power of two of the greatest float's leading bit
};

Layout LayoutOf(FloatFormat format) {
    switch (format) {
    case FloatFormat::Binary16: return {16, 11, -14, 15};
    case FloatFormat::Binary32: return {32, 24, -126, 127};
    case FloatFormat::Binary64: break;
    }
    return {64, 53, -1022, 1023};
}

const char* NameOf(FloatFormat format) {
    switch (format) {
    case FloatFormat::Binary16: return "binary16";
    case FloatFormat::Binary32: return "binary32";
    case FloatFormat::Binary64: break;
    }
    return "binary64";
}

constexpr FloatFormat kFormats[] = {FloatFormat::Binary16, FloatFormat::Binary32,
                                    FloatFormat::Binary64};

std::string Hex(WordBits pattern) {
    return mpz_class(std::to_string(static_cast<uint64_t>(pattern))).get_str(16);
}

// MPFR's exponent range set to a format's for as long as it lives: MPFR writes a value as
// 0.1xxx * 2^E, so the least subnormal 2^(minExponent - precision + 1) has E =
// minExponent - precision + 2 and the greatest float E = maxExponent + 1.
class FormatRange {
public:
    explicit FormatRange(const Layout& layout) : m_emin(mpfr_get_emin()), m_emax(mpfr_get_emax()) {
        mpfr_set_emin(layout.minExponent - layout.precision + 2);
        mpfr_set_emax(layout.maxExponent + 1);
    }
    ~FormatRange() {
        mpfr_set_emin(m_emin);
        mpfr_set_emax(m_emax);
    }
    FormatRange(const FormatRange&) = delete;
    FormatRange& operator=(const FormatRange&) = delete;

private:
    mpfr_exp_t m_emin;
    mpfr_exp_t m_emax;
};

// The pattern of a number that MPFR holds in the format's precision and range.
WordBits PatternOfMpfr(const mpfr_t x, const Layout& layout) {
    const WordBits sign = WordBits{mpfr_signbit(x) != 0} << (layout.bits - 1);
    const WordBits fieldOnes = (WordBits{1} << (layout.bits - layout.precision)) - 1;
    if (mpfr_inf_p(x)) {
        return sign | fieldOnes << (layout.precision - 1);
    }
    if (mpfr_zero_p(x)) {
        return sign;
    }
    // |x| = significand * 2^exponent, the significand written with the least normal float's
    // last place or a normal float's own.
    mpz_class significand;
    mpfr_exp_t exponent = mpfr_get_z_2exp(significand.get_mpz_t(), x);
    significand = abs(significand);
    const long top = static_cast<long>(mpz_sizeinbase(significand.get_mpz_t(), 2)) - 1 + exponent;
    const long last = std::max<long>(top, layout.minExponent) - (layout.precision - 1);
    if (exponent < last) {
        EXPECT_TRUE(mpz_divisible_2exp_p(significand.get_mpz_t(),
                                         static_cast<mp_bitcnt_t>(last - exponent)));
        significand >>= static_cast<mp_bitcnt_t>(last - exponent);
    } else {
        significand <<= static_cast<mp_bitcnt_t>(exponent - last);
    }
    const WordBits hidden = WordBits{1} << (layout.precision - 1);
    const WordBits value = significand.get_ui();
    const long field = value >= hidden ? top - layout.minExponent + 1 : 0;
    return sign | static_cast<WordBits>(field) << (layout.precision - 1) | (value & (hidden - 1));
}

// The float of format nearest to a text that MPFR reads in base 10 or 16 ("-123@-4" is
// -123 * base^-4), rounded as IEEE 754 rounds.
WordBits MpfrNearest(const std::string& text, int base, FloatFormat format) {
    const Layout layout = LayoutOf(format);
    const FormatRange range(layout);
    mpfr_t x;
    mpfr_init2(x, layout.precision);
    char* end = nullptr;
    int inexact = mpfr_strtofr(x, text.c_str(), &end, base, MPFR_RNDN);
    EXPECT_EQ(*end, '\0') << text;
    inexact = mpfr_check_range(x, inexact, MPFR_RNDN);
    mpfr_subnormalize(x, inexact, MPFR_RNDN);
    const WordBits pattern = PatternOfMpfr(x, layout);
    mpfr_clear(x);
    return pattern;
}

// A value written as digits and a power of the radix, read both ways: by MPFR and into the
// calculator's record.
struct ScaledDigits {
    bool negative = false;
    std::string digits; // in the radix, most significant first
    long power = 0;     // of the last digit
};

std::string MpfrText(const ScaledDigits& value) {
    return (value.negative ? "-" : "") + value.digits + "@" + std::to_string(value.power);
}

DigitNumber RecordOf(const ScaledDigits& value, int32_t radix) {
    return ParseNumber(
        (value.negative ? "-" : "") + value.digits + "p" + std::to_string(value.power), radix);
}

// The exact value of a finite float's magnitude as units * 10^-places.
struct ExactDecimal {
    mpz_class units;
    long places = 0;
};

ExactDecimal ExactValueOf(WordBits magnitude, const Layout& layout) {
    const WordBits hidden = WordBits{1} << (layout.precision - 1);
    const auto field = static_cast<long>(magnitude >> (layout.precision - 1));
    mpz_class significand(static_cast<unsigned long>(magnitude & (hidden - 1)));
    if (field != 0) {
        significand += static_cast<unsigned long>(hidden);
    }
    const long exponent = std::max(field, 1L) - 1 + layout.minExponent - (layout.precision - 1);
    if (exponent >= 0) {
        return {significand << static_cast<mp_bitcnt_t>(exponent), 0};
    }
    mpz_class five;
    mpz_ui_pow_ui(five.get_mpz_t(), 5, static_cast<unsigned long>(-exponent));
    return {significand * five, -exponent};
}

// The shortest decimal digits that MPFR reads back as the float, the nearer of two, the even
// one of two equally near, found by trying the value cut to 1, 2, ... digits and one unit
// above each: the digits without trailing zeros and the power of ten of the first.
std::pair<std::string, long> ShortestDigits(WordBits magnitude, FloatFormat format) {
    const ExactDecimal exact = ExactValueOf(magnitude, LayoutOf(format));
    const std::string all = exact.units.get_str(10);
    const long length = static_cast<long>(all.size());
    for (long n = 1;; ++n) {
        mpz_class unit;
        mpz_ui_pow_ui(unit.get_mpz_t(), 10, static_cast<unsigned long>(length - n));
        const mpz_class below = exact.units / unit;
        const long power = length - n - exact.places;
        const auto readsBack = [&](const mpz_class& candidate) {
            return MpfrNearest(candidate.get_str(10) + "@" + std::to_string(power), 10, format) ==
                   magnitude;
        };
        std::optional<mpz_class> chosen;
        if (below * unit == exact.units) {
            chosen = below;
        } else {
            const mpz_class above = below + 1;
            const bool belowOk = readsBack(below);
            const bool aboveOk = readsBack(above);
            if (belowOk && aboveOk) {
                const int order = cmp(exact.units - below * unit, above * unit - exact.units);
                chosen = order < 0 || (order == 0 && below % 2 == 0) ? below : above;
            } else if (belowOk || aboveOk) {
                chosen = belowOk ? below : above;
            }
        }
        if (chosen) {
            std::string digits = chosen->get_str(10);
            const long first = power + static_cast<long>(digits.size()) - 1;
            digits.erase(digits.find_last_not_of('0') + 1);
            return {digits, first};
        }
    }
}

// A reading taken apart: its digits without leading or trailing zeros and the power of ten of
// the first, after checking its layout: positional for a first digit at 10^-4 to 10^15 with at
// least one digit after the point and none superfluous, else one digit, its others after a
// point, and a signed exponent of at least two digits without superfluous zeros.
std::pair<std::string, long> TakeApart(const std::string& reading, bool negative) {
    std::string text = reading;
    EXPECT_EQ(text.front() == '-', negative) << reading;
    if (text.front() == '-') {
        text.erase(0, 1);
    }
    const size_t e = text.find('e');
    if (e != std::string::npos) {
        const std::string mantissa = text.substr(0, e);
        const std::string exponent = text.substr(e + 1);
        EXPECT_TRUE(mantissa.size() == 1 || (mantissa.size() > 2 && mantissa[1] == '.')) << reading;
        EXPECT_NE(mantissa.front(), '0') << reading;
        EXPECT_NE(mantissa.back(), '0') << reading;
        EXPECT_TRUE(exponent.size() >= 3 && (exponent[0] == '+' || exponent[0] == '-')) << reading;
        EXPECT_TRUE(exponent.size() == 3 || exponent[1] != '0') << reading;
        const long power = std::stol(exponent);
        EXPECT_TRUE(power < -4 || power > 15) << reading;
        std::string digits = mantissa;
        if (digits.size() > 1) {
            digits.erase(1, 1);
        }
        return {digits, power};
    }
    const size_t point = text.find('.');
    EXPECT_NE(point, std::string::npos) << reading;
    const std::string whole = text.substr(0, point);
    const std::string fraction = text.substr(point + 1);
    EXPECT_FALSE(whole.empty() || fraction.empty()) << reading;
    EXPECT_TRUE(whole == "0" || whole.front() != '0') << reading;
    EXPECT_TRUE(fraction == "0" || fraction.back() != '0') << reading;
    std::string digits = whole + fraction;
    const size_t firstDigit = digits.find_first_not_of('0');
    const long power = static_cast<long>(whole.size()) - 1 - static_cast<long>(firstDigit);
    EXPECT_TRUE(power >= -4 && power <= 15) << reading;
    digits.erase(0, firstDigit);
    digits.erase(digits.find_last_not_of('0') + 1);
    return {digits, power};
}

struct TextRow {
    FloatFormat format;
    uint64_t pattern;
    const char* text;
};

// Every example of the readings, and the special values.
const TextRow kTextRows[] = {
    {FloatFormat::Binary16, 0x3C00, "1.0"},
    {FloatFormat::Binary16, 0x3300, "0.2188"},   // 0.21875: the even of two equally near
    {FloatFormat::Binary16, 0xA400, "-0.01563"}, // -0.015625; "-0.01562" does not read back
    {FloatFormat::Binary16, 0x7BFF, "65500.0"},
    {FloatFormat::Binary16, 0x0001, "6e-08"},
    {FloatFormat::Binary16, 0x0400, "6.104e-05"},
    {FloatFormat::Binary16, 0x2E66, "0.1"},
    {FloatFormat::Binary16, 0x7C00, "inf"},
    {FloatFormat::Binary16, 0xFC00, "-inf"},
    {FloatFormat::Binary16, 0x7E00, "nan"},
    {FloatFormat::Binary16, 0xFC01, "nan"},
    {FloatFormat::Binary16, 0x0000, "0.0"},
    {FloatFormat::Binary16, 0x8000, "-0.0"},
    {FloatFormat::Binary32, 0x40066666, "2.1"},
    {FloatFormat::Binary32, 0xBF800000, "-1.0"},
    {FloatFormat::Binary32, 0x00000001, "1e-45"},
    {FloatFormat::Binary32, 0x00800000, "1.1754944e-38"},
    {FloatFormat::Binary32, 0x7F7FFFFF, "3.4028235e+38"},
    {FloatFormat::Binary32, 0x3DCCCCCD, "0.1"},
    {FloatFormat::Binary32, 0x5A0E1BCA, "1e+16"},
    {FloatFormat::Binary32, 0x5A5529AF, "1.5e+16"},
    {FloatFormat::Binary32, 0x38D1B717, "0.0001"},
    {FloatFormat::Binary32, 0x7F800000, "inf"},
    {FloatFormat::Binary32, 0x80000000, "-0.0"},
    {FloatFormat::Binary32, 0x7FC00000, "nan"},
    {FloatFormat::Binary32, 0xFFFFFFFF, "nan"},
    {FloatFormat::Binary64, 0x0000000000000001, "5e-324"},
    {FloatFormat::Binary64, 0x7FEFFFFFFFFFFFFF, "1.7976931348623157e+308"},
    {FloatFormat::Binary64, 0x3FD5555555555555, "0.3333333333333333"},
    {FloatFormat::Binary64, 0x4340000000000000, "9007199254740992.0"},
    {FloatFormat::Binary64, 0x4330000000000000, "4503599627370496.0"},
    {FloatFormat::Binary64, 0xC3E0000000000000, "-9.223372036854776e+18"},
    {FloatFormat::Binary64, 0x3FB999999999999A, "0.1"},
    {FloatFormat::Binary64, 0x3F1A36E2EB1C432D, "0.0001"},
    {FloatFormat::Binary64, 0x3EE4F8B588E368F1, "1e-05"},
    {FloatFormat::Binary64, 0x4341C37937E08000, "1e+16"},
    {FloatFormat::Binary64, 0x7FF0000000000000, "inf"},
    {FloatFormat::Binary64, 0xFFF0000000000001, "nan"},
    {FloatFormat::Binary64, 0x8000000000000000, "-0.0"},
};

TEST(FloatWord, Readings) {
    for (const TextRow& row : kTextRows) {
        SCOPED_TRACE(std::string(NameOf(row.format)) + " " + Hex(row.pattern));
        EXPECT_EQ(FloatText(row.pattern, row.format), row.text);
    }
}

// Only the 16-, 32- and 64-bit words are floats.
TEST(FloatWord, FormatsOfTheWords) {
    const std::optional<FloatFormat> expected[] = {
        std::nullopt, FloatFormat::Binary16, FloatFormat::Binary32, FloatFormat::Binary64,
        std::nullopt, std::nullopt,          std::nullopt};
    for (int32_t widthMode = 0; widthMode <= WordFormat::kFloatingMode; ++widthMode) {
        SCOPED_TRACE(widthMode);
        EXPECT_EQ(FloatFormatOf(WordFormat(widthMode)), expected[widthMode]);
    }
}

// The reading of a finite float taken apart gives the shortest digits that MPFR reads back,
// laid out as it should be; the C library reads it back too.
void CheckReading(WordBits pattern, FloatFormat format) {
    const Layout layout = LayoutOf(format);
    const WordBits signBit = WordBits{1} << (layout.bits - 1);
    const WordBits magnitude = pattern & (signBit - 1);
    const std::string text = FloatText(pattern, format);
    SCOPED_TRACE(std::string(NameOf(format)) + " " + Hex(pattern) + " read as " + text);
    const auto [digits, power] = TakeApart(text, (pattern & signBit) != 0);
    const auto [expectedDigits, expectedPower] = ShortestDigits(magnitude, format);
    EXPECT_EQ(digits, expectedDigits);
    EXPECT_EQ(power, expectedPower);
    if (format == FloatFormat::Binary32) {
        EXPECT_EQ(Hex(std::bit_cast<uint32_t>(std::strtof(text.c_str(), nullptr))), Hex(pattern));
    } else if (format == FloatFormat::Binary64) {
        EXPECT_EQ(Hex(std::bit_cast<uint64_t>(std::strtod(text.c_str(), nullptr))), Hex(pattern));
    }
}

// Every finite binary16 float, and a few negative ones.
TEST(FloatWord, EveryHalfReading) {
    for (WordBits pattern = 1; pattern < 0x7C00; ++pattern) {
        CheckReading(pattern, FloatFormat::Binary16);
        if (HasFailure()) {
            return; // one report is enough, not thirty thousand
        }
    }
    for (const WordBits pattern : {0x8001u, 0x8400u, 0xA400u, 0xFBFFu}) {
        CheckReading(pattern, FloatFormat::Binary16);
    }
}

// Seeded binary32 and binary64 floats, and at every binade's edge the least and the greatest
// float of the binade and the two around its first, where the gaps differ.
TEST(FloatWord, ReadingsAreShortestAndNearest) {
    std::mt19937_64 random(3232);
    for (const FloatFormat format : {FloatFormat::Binary32, FloatFormat::Binary64}) {
        const Layout layout = LayoutOf(format);
        const WordBits fraction = (WordBits{1} << (layout.precision - 1)) - 1;
        const WordBits infinity = ((WordBits{1} << (layout.bits - layout.precision)) - 1)
                                  << (layout.precision - 1);
        for (WordBits field = 1; field << (layout.precision - 1) < infinity; ++field) {
            const WordBits first = field << (layout.precision - 1);
            for (const WordBits pattern : {first, first + 1, first - 1, first + fraction}) {
                CheckReading(pattern, format);
            }
        }
        for (int iteration = 0; iteration < 4000; ++iteration) {
            WordBits pattern = random() & ((WordBits{1} << (layout.bits - 1)) - 1);
            if (pattern >= infinity || pattern == 0) {
                continue;
            }
            if (random() % 2 == 0) {
                pattern |= WordBits{1} << (layout.bits - 1);
            }
            CheckReading(pattern, format);
        }
        if (HasFailure()) {
            return;
        }
    }
}

struct NearestRow {
    const char* id;
    FloatFormat format;
    int32_t radix;
    const char* value; // as ParseNumber reads it
    uint64_t pattern;
};

const NearestRow kNearestRows[] = {
    {"2.1", FloatFormat::Binary32, 10, "2.1", 0x40066666},
    {"-1", FloatFormat::Binary32, 10, "-1", 0xBF800000},
    {"0.1 double", FloatFormat::Binary64, 10, "0.1", 0x3FB999999999999A},
    {"1 half", FloatFormat::Binary16, 10, "1", 0x3C00},
    {"0.1 half", FloatFormat::Binary16, 10, "0.1", 0x2E66},
    {"half's greatest", FloatFormat::Binary16, 10, "65504", 0x7BFF},
    {"65505", FloatFormat::Binary16, 10, "65505", 0x7BFF},
    {"65519", FloatFormat::Binary16, 10, "65519", 0x7BFF},
    {"just below 65520", FloatFormat::Binary16, 10, "65519.99999999999999999999999999999", 0x7BFF},
    {"65520, the tie to the even infinity", FloatFormat::Binary16, 10, "65520", 0x7C00},
    {"-65520", FloatFormat::Binary16, 10, "-65520", 0xFC00},
    {"1e5", FloatFormat::Binary16, 10, "100000", 0x7C00},
    {"hexadecimal 65519", FloatFormat::Binary16, 16, "FFEF.FFFF", 0x7BFF},
    {"hexadecimal 65520", FloatFormat::Binary16, 16, "FFF0", 0x7C00},
    {"hexadecimal 1.5", FloatFormat::Binary16, 16, "1.8", 0x3E00},
    {"half's least subnormal", FloatFormat::Binary16, 10, "0.000000059604644775390625", 0x0001},
    {"half of it, the tie to the even zero", FloatFormat::Binary16, 10,
     "0.0000000298023223876953125", 0x0000},
    {"a little more than half of it", FloatFormat::Binary16, 10,
     "0.00000002980232238769531250000000001", 0x0001},
    {"-half of it", FloatFormat::Binary16, 10, "-0.0000000298023223876953125", 0x8000},
    {"three halves of it, the tie to the even 2", FloatFormat::Binary16, 10,
     "0.0000000894069671630859375", 0x0002},
    {"half's greatest subnormal rounded up to its least normal", FloatFormat::Binary16, 16,
     "0.0003FF8", 0x0400},
    {"float's greatest", FloatFormat::Binary32, 10, "3.4028235p38", 0x7F7FFFFF},
    {"just below float's overflow", FloatFormat::Binary32, 10,
     "340282356779733661637539395458142568447", 0x7F7FFFFF},
    {"float's overflow, a tie", FloatFormat::Binary32, 10,
     "340282356779733661637539395458142568448", 0x7F800000},
    {"double's least", FloatFormat::Binary64, 10, "5p-324", 0x0000000000000001},
    {"below half of double's least", FloatFormat::Binary64, 10, "2.4703282292062327p-324", 0},
    {"above half of double's least", FloatFormat::Binary64, 10, "2.4703282292062328p-324", 1},
    {"-1e-400", FloatFormat::Binary64, 10, "-1p-400", 0x8000000000000000},
    {"1e400", FloatFormat::Binary64, 10, "1p400", 0x7FF0000000000000},
    {"-1e999", FloatFormat::Binary64, 10, "-1p999", 0xFFF0000000000000},
    {"1e-999", FloatFormat::Binary64, 10, "1p-999", 0},
    {"hexadecimal 1p-999", FloatFormat::Binary64, 16, "1p-999", 0},
    {"hexadecimal 1p999", FloatFormat::Binary64, 16, "1p999", 0x7FF0000000000000},
    {"2^1023", FloatFormat::Binary64, 16, "8p255", 0x7FE0000000000000},
    {"zero", FloatFormat::Binary32, 10, "0", 0},
    {"hexadecimal zero", FloatFormat::Binary64, 16, "0", 0},
};

TEST(FloatWord, Nearest) {
    for (const NearestRow& row : kNearestRows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(Hex(FloatPatternOf(ParseNumber(row.value, row.radix), row.format)),
                  Hex(row.pattern));
    }
}

// Records as the calculator may hold them: a zero with its sign flag set, digits all zero,
// leading and trailing zero digits.
TEST(FloatWord, NearestOfRawRecords) {
    DigitNumber number{};
    ClearNumber(number, 10);
    number.negative = 1;
    EXPECT_EQ(Hex(FloatPatternOf(number, FloatFormat::Binary32)), "0");
    number.length = 3; // 0.00 as typed, negative
    EXPECT_EQ(Hex(FloatPatternOf(number, FloatFormat::Binary64)), "0");
    const int32_t digits[] = {0, 0, 2, 1, 0, 0}; // 002.100 = 2.1
    std::copy(std::begin(digits), std::end(digits), number.digits);
    number.length = 6;
    number.exponent = 2;
    number.negative = 0;
    EXPECT_EQ(Hex(FloatPatternOf(number, FloatFormat::Binary32)), "40066666");
    number.radix = 16; // 002.100 hexadecimal = 2.0625
    EXPECT_EQ(Hex(FloatPatternOf(number, FloatFormat::Binary16)), "4020");
}

// Digits of the radix, the first nonzero.
std::string RandomDigits(std::mt19937_64& random, int32_t radix, size_t count) {
    const char* kDigits = "0123456789ABCDEF";
    std::string digits(1, kDigits[1 + random() % static_cast<unsigned>(radix - 1)]);
    while (digits.size() < count) {
        digits += kDigits[random() % static_cast<unsigned>(radix)];
    }
    return digits;
}

void CheckNearest(const ScaledDigits& value, int32_t radix, FloatFormat format) {
    SCOPED_TRACE(std::string(NameOf(format)) + ", radix " + std::to_string(radix) + ": " +
                 MpfrText(value));
    EXPECT_EQ(Hex(FloatPatternOf(RecordOf(value, radix), format)),
              Hex(MpfrNearest(MpfrText(value), radix, format)));
}

// Seeded values of both radices, of 1 to 300 digits, across each format's range and somewhat
// beyond it, in the same order as MPFR rounds them; and the C library's strtof and strtod
// agree for the decimal ones.
TEST(FloatWord, NearestAgreesWithMpfr) {
    std::mt19937_64 random(1754);
    for (const FloatFormat format : kFormats) {
        const Layout layout = LayoutOf(format);
        for (const int32_t radix : {10, 16}) {
            const double bitsPerDigit = radix == 10 ? 3.321928 : 4;
            // The powers of the radix of the first digit that cover the format, subnormals
            // included, and a few beyond.
            const long low =
                static_cast<long>((layout.minExponent - layout.precision) / bitsPerDigit) - 3;
            const long high = static_cast<long>((layout.maxExponent + 1) / bitsPerDigit) + 3;
            for (int iteration = 0; iteration < 3000; ++iteration) {
                const size_t count = iteration % 10 == 0 ? 1 + random() % 300 : 1 + random() % 25;
                ScaledDigits value{random() % 2 == 0, RandomDigits(random, radix, count), 0};
                const long first =
                    low + static_cast<long>(random() % static_cast<unsigned long>(high - low + 1));
                value.power = first - static_cast<long>(count) + 1;
                CheckNearest(value, radix, format);
                if (radix == 10 && format != FloatFormat::Binary16) {
                    std::string text = MpfrText(value);
                    text[text.find('@')] = 'e';
                    const WordBits library =
                        format == FloatFormat::Binary32
                            ? std::bit_cast<uint32_t>(std::strtof(text.c_str(), nullptr))
                            : std::bit_cast<uint64_t>(std::strtod(text.c_str(), nullptr));
                    EXPECT_EQ(Hex(FloatPatternOf(RecordOf(value, radix), format)), Hex(library))
                        << text;
                }
            }
            if (HasFailure()) {
                return;
            }
        }
    }
}

// The value halfway between a float and the next one up, written exactly (in hexadecimal
// always, in decimal where it takes at most 299 digits), and that value moved by one unit of
// a further place either way: the tie goes to the even float, the others to the nearer. The
// greatest float's tie is the overflow's edge, the subnormals' the underflow's.
TEST(FloatWord, TiesAndEdgesAgreeWithMpfr) {
    std::mt19937_64 random(1616);
    for (const FloatFormat format : kFormats) {
        const Layout layout = LayoutOf(format);
        const WordBits infinity = ((WordBits{1} << (layout.bits - layout.precision)) - 1)
                                  << (layout.precision - 1);
        for (int iteration = 0; iteration < 1500; ++iteration) {
            WordBits pattern = random() % infinity;
            if (iteration % 5 == 0) {
                pattern %= WordBits{1} << layout.precision; // subnormal or the lowest binade
            } else if (iteration % 5 == 1) {
                pattern = infinity - 1 - random() % 3; // next to the greatest float
            }
            // Halfway to the next float: (2 significand + 1) * 2^(last - 1).
            const WordBits hidden = WordBits{1} << (layout.precision - 1);
            const auto field = static_cast<long>(pattern >> (layout.precision - 1));
            mpz_class twice(static_cast<unsigned long>(pattern & (hidden - 1)));
            if (field != 0) {
                twice += static_cast<unsigned long>(hidden);
            }
            twice = 2 * twice + 1;
            const long power = std::max(field, 1L) - 1 + layout.minExponent - layout.precision;
            for (const int32_t radix : {16, 10}) {
                mpz_class units = twice;
                long place = power; // units * radix^place is the midpoint
                if (radix == 16) {
                    // 2^power = 2^(power mod 4) * 16^floor(power / 4)
                    const long four = power >= 0 ? power / 4 : -((3 - power) / 4);
                    units <<= static_cast<mp_bitcnt_t>(power - 4 * four);
                    place = four;
                } else if (power >= 0) {
                    units <<= static_cast<mp_bitcnt_t>(power);
                    place = 0;
                } else {
                    mpz_class five;
                    mpz_ui_pow_ui(five.get_mpz_t(), 5, static_cast<unsigned long>(-power));
                    units *= five;
                }
                const std::string digits = units.get_str(radix);
                if (digits.size() > 299) {
                    continue;
                }
                for (const int nudge : {0, 1, -1}) {
                    ScaledDigits value{random() % 2 == 0, "", place};
                    mpz_class moved = units;
                    if (nudge != 0) {
                        moved = moved * radix + nudge;
                        value.power -= 1;
                    }
                    for (char& c : value.digits = moved.get_str(radix)) {
                        c = static_cast<char>(std::toupper(c));
                    }
                    CheckNearest(value, radix, format);
                }
            }
        }
        if (HasFailure()) {
            return;
        }
    }
}

// Records of 300 digits at and around the exponents where the exact arithmetic starts and
// stops, and far beyond them.
TEST(FloatWord, LongestRecordsAtTheEnds) {
    for (const FloatFormat format : kFormats) {
        for (const int32_t radix : {10, 16}) {
            const std::string nines(300, radix == 10 ? '9' : 'F');
            const std::string ones = "1" + std::string(298, '0') + "1";
            for (const long first : {-999L, -400L, -368L, -367L, -366L, -340L, -330L, -325L, -270L,
                                     255L, 256L, 300L, 308L, 309L, 365L, 366L, 367L, 999L}) {
                for (const std::string& digits : {nines, ones}) {
                    for (const bool negative : {false, true}) {
                        CheckNearest(ScaledDigits{negative, digits, first - 299}, radix, format);
                    }
                }
            }
        }
    }
}

} // namespace
