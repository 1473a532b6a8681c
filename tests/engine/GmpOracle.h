// Exact answers from GMP for the seeded random checks, and random normalised records.
#pragma once

#include "DigitNumber.h"

#include <gmp.h>

#include <random>

// An mpz_t that clears itself.
class BigInt {
public:
    BigInt() { mpz_init(value); }
    explicit BigInt(unsigned long initial) { mpz_init_set_ui(value, initial); }
    ~BigInt() { mpz_clear(value); }
    BigInt(const BigInt&) = delete;
    BigInt& operator=(const BigInt&) = delete;
    operator mpz_ptr() { return value; }
    operator mpz_srcptr() const { return value; }

    mpz_t value;
};

// The digits of a record read as one integer: the record's magnitude is that integer times
// radix^LastDigitPower(record).
void DigitsAsInteger(const DigitNumber& number, mpz_ptr integer);
int64_t LastDigitPower(const DigitNumber& number);

// numerator / denominator (both positive) written in radix and cut toward zero after
// maxDigits significant digits, trailing zeros removed: a normalised positive record.
DigitNumber CutRatio(mpz_srcptr numerator, mpz_srcptr denominator, int32_t radix, int maxDigits);

// The value of number's digits at radix^place and above, as a signed count of radix^place:
// the record cut toward zero at that place. Digits may be raw words from 0 to radix - 1;
// exponent - place must be small (it is the power of the radix formed).
void CutAtPlace(const DigitNumber& number, int64_t place, mpz_ptr count);

// integer x radix^place as a normalised record, cut toward zero after maxDigits significant
// digits, the sign that of integer, its exponent held at the ends of the 32-bit range as the
// engine holds exponents; zero is a cleared record of the radix.
DigitNumber CutProduct(mpz_srcptr integer, int64_t place, int32_t radix, int maxDigits);

// The magnitude of number as the ratio numerator / denominator of two integers.
void MagnitudeAsRatio(const DigitNumber& number, mpz_ptr numerator, mpz_ptr denominator);

// A normalised record of 1 to maxDigits digits, exponent in [minExponent, maxExponent],
// negative with probability one half when signed is true.
DigitNumber RandomNumber(std::mt19937& random, int32_t radix, int maxDigits, int32_t minExponent,
                         int32_t maxExponent, bool withSign = true);
