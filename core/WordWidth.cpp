// Fitting radix-16 values to the machine words of the width modes, and writing them for a row.
#include "WordWidth.h"

#include "RowText.h"

#include <algorithm>
#include <cassert>

namespace {

constexpr int32_t kHexRadix = 16;

bool HasNonzeroDigit(const DigitNumber& number, int32_t from, int32_t to) {
    for (int32_t i = std::max(from, 0); i < to; ++i) {
        if (number.digits[i] != 0) {
            return true;
        }
    }
    return false;
}

// "v is negative": the sign flag together with some nonzero digit. A zero that carries the
// flag, such as the typed "0.0" after +/-, is a zero and is never complemented or rounded away.
bool IsNegative(const DigitNumber& number) {
    return number.negative != 0 && HasNonzeroDigit(number, 0, number.length);
}

// Drops the digits below 16^-fracDigits. With awayFromZero the magnitude goes up by one unit
// of the last kept place, but only when a dropped digit is nonzero: -1.0000 stays -1.
void CutFraction(DigitNumber& number, int32_t fracDigits, bool awayFromZero) {
    const int32_t keep = number.exponent + fracDigits + 1; // digits at or above 16^-fracDigits
    if (number.length <= keep) {
        return;
    }
    const bool droppedNonzero = HasNonzeroDigit(number, keep, number.length);
    if (awayFromZero && droppedNonzero) {
        if (keep <= 0) {
            // No digit lies at or above the unit: the magnitude becomes the unit itself.
            number.digits[0] = 1;
            number.length = 1;
            number.exponent = -fracDigits;
        } else {
            number.length = keep;
            number.digits[keep - 1] += 1;
        }
    } else {
        number.length = std::max(keep, 0);
    }
    NormalizeNumber(number);
}

// Drops the integer digits above 16^(intDigits - 1): the magnitude modulo 16^intDigits, the
// sign kept. Returns false when nothing is left (the number is then a clean zero).
bool CutInteger(DigitNumber& number, int32_t intDigits) {
    const int32_t drop = number.exponent + 1 - intDigits;
    if (drop <= 0) {
        return true;
    }
    if (drop < number.length) {
        std::copy(number.digits + drop, number.digits + number.length, number.digits);
        number.length -= drop;
        number.exponent -= drop;
        NormalizeNumber(number); // strips the zeros that may now lead
        if (number.length > 0) {
            return true;
        }
    }
    ClearNumber(number, kHexRadix);
    return false;
}

// Turns the digits into 16 - d0, -d1, -d2, ... and normalises: with digit 0 at the power
// intDigits - 1 this is 16^intDigits minus the magnitude.
void ComplementDigits(DigitNumber& number) {
    number.digits[0] = kHexRadix - number.digits[0];
    for (int32_t i = 1; i < number.length; ++i) {
        number.digits[i] = -number.digits[i];
    }
    NormalizeNumber(number);
}

// A negative value -m inside the word becomes the positive R - m.
void ComplementNegative(DigitNumber& number, int32_t intDigits) {
    const int32_t shift = intDigits - (number.exponent + 1);
    assert(shift >= 0);
    if (shift > 0) {
        // Put digit 0 at the power intDigits - 1, behind zeros.
        std::copy_backward(number.digits, number.digits + number.length,
                           number.digits + number.length + shift);
        std::fill(number.digits, number.digits + shift, 0);
        number.length += shift;
        number.exponent += shift;
    }
    number.negative = 0;
    ComplementDigits(number);
}

} // namespace

void FitToWord(DigitNumber& number, int32_t intDigits, int32_t fracDigits, bool signBit,
               bool towardMinusInfinity) {
    assert(intDigits >= 1 && fracDigits >= 0);
    if (number.length == 0) {
        return;
    }
    const bool floor = signBit && towardMinusInfinity && IsNegative(number);
    CutFraction(number, fracDigits, floor);
    if (number.length == 0) {
        return;
    }
    if (!CutInteger(number, intDigits)) {
        return;
    }
    if (!signBit) {
        return;
    }
    if (IsNegative(number)) {
        ComplementNegative(number, intDigits);
    }
    // From R/2 up to R the top bit is set: the word reads as the negative value v - R.
    if (number.length > 0 && number.exponent + 1 == intDigits && number.digits[0] >= 8) {
        number.negative ^= 1;
        ComplementDigits(number);
    }
}

void FitWidth(DigitNumber& number, const WordContext& word) {
    if (number.length == 0 || !word.format.HasWord()) {
        return;
    }
    FitToWord(number, word.format.IntDigits(), word.format.FracDigits(), word.signBit,
              word.roundToMinusInf);
}

void FormatForWidth(const DigitNumber& number, char* text, const WordContext& word) {
    const WordFormat format = word.format;
    // Radix 2 counts the same words in bits, four to a hexadecimal digit, for the words that
    // have a bit view.
    const bool bits = number.radix == 2;
    const bool fixed =
        number.radix != 10 && word.signBit && format.HasWord() && (!bits || format.HasBitView());
    FormatNumber(number, text, kRowBufferSize, Notation::Automatic, NoAppendedExponent, 0,
                 fixed ? WordPrecision(format, bits) : kRestingPrecision);
}
