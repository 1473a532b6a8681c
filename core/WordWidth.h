// The machine words of the hexadecimal row: fitting a value to the word of a width mode, and
// writing a value for a display row in the word's two's complement form.
#pragma once

#include "DigitNumber.h"

#include <cstdint>

// The words of the width modes 0 to 5, in hexadecimal digits; mode 6 and above have none.
struct WordShape {
    int32_t intDigits;
    int32_t fracDigits;
};
bool WordOfWidthMode(int32_t widthMode, WordShape& shape);

// Brings a radix-16 number (normalised, or the entry as typed) into a word of intDigits
// integer and fracDigits fraction hexadecimal digits, in place:
//  - fraction digits below the word are dropped; with signBit and towardMinusInfinity both
//    set, a negative value with a nonzero dropped digit goes one unit further from zero
//    (-2.8 becomes -3, -1.0000 stays -1);
//  - integer digits above the word are dropped (the magnitude modulo 16^intDigits);
//  - with signBit set, the result is the word's two's complement reading, from -R/2 up to
//    R/2 (FF in a 2-digit word is -1, -81 is 7F); without it the sign is kept (-1FF is -FF).
// A zero, raw or not, and a value whose digits are all zero are never complemented.
void FitToWord(DigitNumber& number, int32_t intDigits, int32_t fracDigits, int32_t signBit,
               int32_t towardMinusInfinity);

// FitToWord with the word of widthMode; nothing for a zero or for the floating mode 6.
void FitWidth(DigitNumber& number, int32_t widthMode, int32_t signBit, int32_t roundToMinusInf);

// Writes number into text (kRowBufferSize bytes). A radix-10 number, the floating mode, and
// signBit 0 give the automatic notation; otherwise a radix-16 or radix-2 number is written as
// the word of widthMode, negative values as complement digits ("FF." for -1 in 2 digits,
// "1.8000" for 1.5 in the 4:4 word). The number must already fit the word. The precision
// context is back at rest when it returns.
void FormatForWidth(const DigitNumber& number, char* text, int32_t widthMode, int32_t signBit);
