// Limits and register helpers shared by the core's command steps; not part of its interface.
#pragma once

#include "DigitNumber.h"
#include "PrecisionContexts.h"
#include "WordWidth.h"

#include <cstdint>

// Results whose exponent lies outside this range show "Error" but are kept (not latched), and
// no row ever draws such a value.
constexpr int32_t kDisplayExponentLimit = 99;

// A result whose exponent lies outside this range is not stored at all: repeated squaring
// would otherwise double the exponent without bound.
constexpr int32_t kStoredExponentLimit = 999;

// The test of an operator or equals: it reads the exponent alone, also of a cancelled zero.
inline bool OutsideDisplayRange(const DigitNumber& number) {
    return number.exponent > kDisplayExponentLimit || number.exponent < -kDisplayExponentLimit;
}

// Whether a row may show the value: a zero always ("0."), whatever exponent it kept, and any
// other value within the range. Beyond it the radix conversion has no powers, and the memory
// would turn into a different value at a switch of input radix.
inline bool IsDrawable(const DigitNumber& number) {
    return number.length == 0 || !OutsideDisplayRange(number);
}

inline bool IsStorable(const DigitNumber& number) {
    return number.exponent <= kStoredExponentLimit && number.exponent >= -kStoredExponentLimit;
}

// A work number of a call: a zero of radix 10 until a step writes it. Rounding a zero writes
// only the length of its destination, so the destination must already be a proper zero.
inline DigitNumber WorkNumber() {
    DigitNumber number{};
    ClearNumber(number, 10);
    return number;
}

// Rounds source to 40 significant digits into a register. A zero arrives as a clean zero of
// the source's radix: the rounding alone would leave the register's old sign flag behind,
// and the square root reads that flag.
inline void RoundIntoRegister(const DigitNumber& source, DigitNumber& target) {
    if (source.length == 0) {
        ClearNumber(target, source.radix);
        return;
    }
    RoundNumber(source, target, kRestingPrecision);
}

// Writes a value as every finished value is shown: rounded to 40 significant digits, in the
// form of the word (text has kRowBufferSize bytes).
void WriteRoundedValue(const DigitNumber& value, char* text, const WordContext& word);

// With the synchronised decimal value, a finished decimal value in a word becomes the decimal
// reading of its word, rounded as a finished value is; gives the word.
DigitNumber FollowWordOfFinished(DigitNumber& value, const WordContext& word);
