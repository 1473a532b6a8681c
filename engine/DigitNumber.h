// The number engine: the digit-array number record, the precision context and every
// operation computed on them.
//
// Digit order, once for the whole engine: digits[0] is the most significant digit and stands
// for radix^exponent; digits[i] stands for radix^(exponent - i). A record denotes
// sum(digits[i] * radix^(exponent - i)) for i < length, negated when negative is 1; length 0
// is zero, whatever negative and exponent hold.
//
// Conventions: sources first, the result record last; an operation that changes a record in
// place takes it first. No operation allocates, throws or does I/O. Results are cut toward
// zero (sums, quotients and conversions at workDigits digits, anything at MaxDigits);
// only RoundNumber rounds.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int MaxDigits = 300;

struct DigitNumber {
    int32_t digits[MaxDigits];
    int32_t negative; // 1 = negative, 0 = not negative
    int32_t length;   // digit words in use, 0 to MaxDigits; 0 is the value zero
    int32_t exponent; // the power of radix that digits[0] stands for
    int32_t radix;    // 10 or 16 for the registers, 2 for the bit view
    int32_t reserved; // set to 0 when cleared or summed, copied, never read
};

// The engine's one global settings record; arithmetic and text conversion read it at each call.
struct PrecisionContext {
    int32_t workDigits;  // digit cap of sums, quotients and conversions
    int32_t fixedMode;   // 0 floating, 2 a word of fixed width
    int32_t totalDigits; // floating: significant digits kept; fixed: digits of the word
    int32_t intDigits;   // fixed: integer digits of the word
    int32_t signMode;    // fixed: 1 writes a negative value as its complement
    int32_t roundMode;   // 0 round half up on the first dropped digit
};

extern PrecisionContext precisionContext;

// The resting context: arithmetic to 50 digits, floating values, 40 significant digits shown,
// rounding half up. The context holds it at every moment but inside the core's writing of a
// word (a fixed context for one text) and inside SqrtNumber (more work digits while it
// iterates).
constexpr PrecisionContext kRestingPrecision = {50, 0, 40, 0, 0, 0};

// 16^100 down to 16^-100 written exactly in decimal: entry i holds 16^(100 - i).
constexpr int PowerTableSize = 201;
extern DigitNumber powerTable[PowerTableSize];

// Record and normalisation.
void ClearNumber(DigitNumber& target, int32_t radix);
void CopyNumber(const DigitNumber& source, DigitNumber& destination);
int CompareNumbers(const DigitNumber& left, const DigitNumber& right);
void NormalizeNumber(DigitNumber& target);

// Addition and subtraction. out is never the same record as a or b.
void AddNumbers(const DigitNumber& a, const DigitNumber& b, DigitNumber& out);
void AddNumbersFull(const DigitNumber& a, const DigitNumber& b, DigitNumber& out);
void SubNumbers(const DigitNumber& a, const DigitNumber& b, DigitNumber& out);
void AddInPlace(DigitNumber& acc, const DigitNumber& b);
void SubInPlace(DigitNumber& acc, const DigitNumber& b);

// Multiplication and small-integer scaling. out / dst may be the same record as a source.
void MulNumbers(const DigitNumber& a, const DigitNumber& b, DigitNumber& out);
void MulBySmall(const DigitNumber& src, int32_t k, DigitNumber& dst);
void AddDigitAt(DigitNumber& target, int32_t pos, int32_t value);

// Division. Returns 0 when a quotient was formed, 1 for a zero divisor (out untouched).
int DivNumbers(const DigitNumber& dividend, const DigitNumber& divisor, DigitNumber& quotient);
void DivBySmall(const DigitNumber& x, int32_t divisor, DigitNumber& y);

// Square root by Newton's iteration in the operand's own radix.
void SqrtNumber(const DigitNumber& x, DigitNumber& result);

// Radix conversion. Returns 0, or 1 for a decimal value outside the power table. The table
// of powers of 16 is built by BuildPowerTables; EnsurePowerTables builds it when no one has,
// and every reader of powerTable calls it first (the first decimal to hexadecimal conversion
// does), so that the program's start need not build it.
void BuildPowerTables();
void EnsurePowerTables();
int ConvertRadix(const DigitNumber& source, int32_t targetRadix, DigitNumber& result);
void ScaleToRadix(DigitNumber& power, int32_t divisorRadix);

// Precision context and rounding.
void SetPrecision(int32_t workDigits, int32_t fixedMode, int32_t totalDigits, int32_t intDigits,
                  int32_t signMode, int32_t roundMode);
void SetRestingPrecision(); // SetPrecision with the values of kRestingPrecision
void RoundNumber(const DigitNumber& source, DigitNumber& destination);

// Number to text. notation: -1 automatic, 0 plain, 1 scientific, 2 fixed.
constexpr int32_t NoAppendedExponent = INT32_MIN;
void FormatNumber(const DigitNumber& number, char* text, size_t textSize, int notation,
                  int32_t appendedExponent, int lowerCase);
// Writes the decimal digits of n >= 0 (at most 10, no terminator) and returns their count.
int FormatDecimalInt(char* text, int32_t n);
