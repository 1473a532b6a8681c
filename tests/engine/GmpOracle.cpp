// Exact answers from GMP for the seeded random checks, and random normalised records.
#include "GmpOracle.h"

#include <algorithm>
#include <limits>
#include <string>

// Turns digit records into GMP integers and GMP results back into records, so that engine output
// can be compared with exact arithmetic. Digits are read from the highest down, multiplying by the
// radix before each one is added. On the way back, CutRatio scales a fraction to one integer
// quotient and hands it to CutProduct, which extracts digits, strips trailing zeros and sets the
// exponent. RandomNumber makes the inputs.
void DigitsAsInteger(const DigitNumber& number, mpz_ptr integer) {
    mpz_set_ui(integer, 0);
    for (int32_t i = 0; i < number.length; ++i) {
        mpz_mul_ui(integer, integer, static_cast<unsigned long>(number.radix));
        mpz_add_ui(integer, integer, static_cast<unsigned long>(number.digits[i]));
    }
}

int64_t LastDigitPower(const DigitNumber& number) {
    // Widened to 64 bits so that an exponent near the lowest 32-bit value does not wrap. For 1.25,
    // exponent 0 and three digits, the power is -2.
    return static_cast<int64_t>(number.exponent) - (number.length - 1);
}

void MagnitudeAsRatio(const DigitNumber& number, mpz_ptr numerator, mpz_ptr denominator) {
    DigitsAsInteger(number, numerator);
    mpz_set_ui(denominator, 1);
    const int64_t power = LastDigitPower(number);
    BigInt scale;
    mpz_ui_pow_ui(scale, static_cast<unsigned long>(number.radix),
                  static_cast<unsigned long>(power < 0 ? -power : power));
    // The power of the radix goes to whichever side keeps both integers whole: 1.25 becomes 125 /
    // 100, left unreduced.
    if (power >= 0)
        mpz_mul(numerator, numerator, scale);
    else
        mpz_set(denominator, scale);
}

void CutAtPlace(const DigitNumber& number, int64_t place, mpz_ptr count) {
    mpz_set_ui(count, 0);
    int64_t lastPlace = place;
    for (int32_t i = 0; i < number.length; ++i) {
        const int64_t digitPlace = static_cast<int64_t>(number.exponent) - i;
        if (digitPlace < place)
            break;
        mpz_mul_ui(count, count, static_cast<unsigned long>(number.radix));
        mpz_add_ui(count, count, static_cast<unsigned long>(number.digits[i]));
        lastPlace = digitPlace;
    }
    // When the digits end above place, the missing zeros are multiplied in: 12 at place -2 stops
    // with lastPlace 0 and count 12, so the scale 100 gives 1200. If no digit reaches place, the
    // scale is 1 and the count stays 0.
    BigInt scale;
    mpz_ui_pow_ui(scale, static_cast<unsigned long>(number.radix),
                  static_cast<unsigned long>(lastPlace - place));
    mpz_mul(count, count, scale);
    if (number.negative != 0)
        mpz_neg(count, count);
}

DigitNumber CutProduct(mpz_srcptr integer, int64_t place, int32_t radix, int maxDigits) {
    DigitNumber result;
    ClearNumber(result, radix);
    if (mpz_sgn(integer) == 0)
        return result;
    BigInt magnitude;
    mpz_abs(magnitude, integer);
    char* text = mpz_get_str(nullptr, radix, magnitude);
    const std::string digits(text);
    void (*release)(void*, size_t);
    // GMP allocated the text with its own allocator, so it must go back through the matching
    // release function, with its size including the terminator.
    mp_get_memory_functions(nullptr, nullptr, &release);
    release(text, digits.size() + 1);

    int32_t length = static_cast<int32_t>(std::min(digits.size(), static_cast<size_t>(maxDigits)));
    for (int32_t i = 0; i < length; ++i) {
        const char c = digits[static_cast<size_t>(i)];
        result.digits[i] = c <= '9' ? c - '0' : c - 'a' + 10;
    }
    while (length > 0 && result.digits[length - 1] == 0)
        --length;
    if (length == 0)
        return result;
    result.length = length;
    result.negative = mpz_sgn(integer) < 0 ? 1 : 0;
    // Counted from the full digit text, not from the cut length: 1200 at place -2 gives -2 + 4 - 1
    // = 1, the exponent of 12.
    const int64_t exponent = place + static_cast<int64_t>(digits.size()) - 1;
    result.exponent = static_cast<int32_t>(std::clamp<int64_t>(
        exponent, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    return result;
}

DigitNumber CutRatio(mpz_srcptr numerator, mpz_srcptr denominator, int32_t radix, int maxDigits) {
    // Scale so that the integer quotient has a few digits more than kept: its first
    // maxDigits digits are those of the exact ratio cut toward zero.
    BigInt top;
    BigInt bottom;
    mpz_set(top, numerator);
    mpz_set(bottom, denominator);
    // mpz_sizeinbase may be one too large, and the extra 2 absorbs that, leaving at least
    // maxDigits + 1 quotient digits. For 1 / 3 in radix 10 with maxDigits 3 the shift is 5, the
    // quotient 33333, and the record 0.333.
    const int64_t shift = maxDigits + 2 + static_cast<int64_t>(mpz_sizeinbase(bottom, radix)) -
                          static_cast<int64_t>(mpz_sizeinbase(top, radix));
    BigInt scale;
    mpz_ui_pow_ui(scale, static_cast<unsigned long>(radix),
                  static_cast<unsigned long>(shift < 0 ? -shift : shift));
    if (shift >= 0)
        mpz_mul(top, top, scale);
    else
        mpz_mul(bottom, bottom, scale);
    BigInt quotient;
    mpz_tdiv_q(quotient, top, bottom);
    return CutProduct(quotient, -shift, radix, maxDigits);
}

DigitNumber RandomNumber(std::mt19937& random, int32_t radix, int maxDigits, int32_t minExponent,
                         int32_t maxExponent, bool withSign) {
    std::uniform_int_distribution<int> lengthPick(1, maxDigits);
    std::uniform_int_distribution<int32_t> digitPick(0, radix - 1);
    std::uniform_int_distribution<int32_t> nonzeroPick(1, radix - 1);
    std::uniform_int_distribution<int32_t> exponentPick(minExponent, maxExponent);
    DigitNumber number;
    ClearNumber(number, radix);
    const int length = lengthPick(random);
    // Nonzero first and last digits make the record normalised without a further pass; a single
    // digit is both.
    for (int i = 0; i < length; ++i)
        number.digits[i] = (i == 0 || i == length - 1) ? nonzeroPick(random) : digitPick(random);
    number.length = length;
    number.exponent = exponentPick(random);
    number.negative = withSign ? static_cast<int32_t>(random() & 1u) : 0;
    return number;
}
