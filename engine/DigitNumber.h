// The number engine: the digit-array number record, the precision context and every
// operation computed on them.
//
// Digit order, once for the whole engine: digits[0] is the most significant digit and stands
// for radix^exponent; digits[i] stands for radix^(exponent - i). A record denotes
// sum(digits[i] * radix^(exponent - i)) for i < length, negated when negative is 1; length 0
// is zero, whatever negative and exponent hold.
//
// Conventions: sources first, the result record last; an operation that changes a record in
// place takes it first; an operation that reads the precision context takes it last of all.
// No operation allocates, throws or does I/O. Where results are cut and where they are
// rounded: "The cut rule" in docs/ENGINE.md.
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

// Whether a context writes values as floating numbers or as words of fixed width.
enum class FixedMode : int32_t {
    Floating = 0, // plain, or scientific beyond the exponent bounds
    Fixed = 2,    // every value as a word of intDigits integer digits
};

// How a fixed context writes a negative value.
enum class SignMode : int32_t {
    MinusSign = 0,  // with a minus sign
    Complement = 1, // as its complement in the word, radix^intDigits - |value|
};

// The precision context: how many digits the arithmetic keeps, whether values are written
// floating or as words of fixed width, and how many digits rounding keeps. The engine holds
// none: every operation that reads it takes it as its last parameter, as libmpdec passes its
// mpd_context_t, and never changes it; an operation that needs another precision inside
// (SqrtNumber) works on a copy. Its owner, the calculator, keeps the resting context and the
// fixed contexts of its words and passes the one in force.
struct PrecisionContext {
    int32_t workDigits;  // digit cap of sums, quotients and conversions
    FixedMode fixedMode; // floating values or a word of fixed width
    int32_t totalDigits; // floating: significant digits kept; fixed: digits of the word
    int32_t intDigits;   // fixed: integer digits of the word
    SignMode signMode;   // fixed: how a negative value is written
    int32_t roundMode;   // 0 round half up on the first dropped digit
};
static_assert(sizeof(PrecisionContext) == 6 * sizeof(int32_t)); // six 32-bit words

// 16^100 down to 16^-100 written exactly in decimal: entry i holds 16^(100 - i).
constexpr int PowerTableSize = 201;
extern DigitNumber powerTable[PowerTableSize];

// Record and normalisation.
void ClearNumber(DigitNumber& target, int32_t radix);
void CopyNumber(const DigitNumber& source, DigitNumber& destination);
int CompareNumbers(const DigitNumber& left, const DigitNumber& right);
void NormalizeNumber(DigitNumber& target);

// Addition and subtraction. out is never the same record as a or b.
void AddNumbers(const DigitNumber& a, const DigitNumber& b, DigitNumber& out,
                const PrecisionContext& context);
void AddNumbersFull(const DigitNumber& a, const DigitNumber& b, DigitNumber& out);
void SubNumbers(const DigitNumber& a, const DigitNumber& b, DigitNumber& out,
                const PrecisionContext& context);
void AddInPlace(DigitNumber& acc, const DigitNumber& b, const PrecisionContext& context);
void SubInPlace(DigitNumber& acc, const DigitNumber& b, const PrecisionContext& context);

// Multiplication and small-integer scaling. out / dst may be the same record as a source.
void MulNumbers(const DigitNumber& a, const DigitNumber& b, DigitNumber& out);
void MulBySmall(const DigitNumber& src, int32_t k, DigitNumber& dst);
void AddDigitAt(DigitNumber& target, int32_t pos, int32_t value);

// Division. Returns 0 when a quotient was formed, 1 for a zero divisor (out untouched).
int DivNumbers(const DigitNumber& dividend, const DigitNumber& divisor, DigitNumber& quotient,
               const PrecisionContext& context);
void DivBySmall(const DigitNumber& x, int32_t divisor, DigitNumber& y,
                const PrecisionContext& context);

// Square root by Newton's iteration in the operand's own radix.
void SqrtNumber(const DigitNumber& x, DigitNumber& result, const PrecisionContext& context);

// Radix conversion. Returns 0, or 1 for a decimal value outside the power table. The table
// of powers of 16 is built by BuildPowerTables, which reads no context; EnsurePowerTables
// builds it when no one has, and every reader of powerTable calls it first (the first decimal
// to hexadecimal conversion does), so that the program's start need not build it.
void BuildPowerTables();
void EnsurePowerTables();
int ConvertRadix(const DigitNumber& source, int32_t targetRadix, DigitNumber& result,
                 const PrecisionContext& context);
void ScaleToRadix(DigitNumber& power, int32_t divisorRadix, const PrecisionContext& context);

// Rounding to the context's significant digits.
void RoundNumber(const DigitNumber& source, DigitNumber& destination,
                 const PrecisionContext& context);

// Number to text. The automatic notation is chosen from the context.
enum class Notation : int32_t { Automatic = -1, Plain = 0, Scientific = 1, Fixed = 2 };
constexpr int32_t NoAppendedExponent = INT32_MIN;
void FormatNumber(const DigitNumber& number, char* text, size_t textSize, Notation notation,
                  int32_t appendedExponent, int lowerCase, const PrecisionContext& context);
// Writes the decimal digits of n >= 0 (at most 10, no terminator) and returns their count.
int FormatDecimalInt(char* text, int32_t n);
