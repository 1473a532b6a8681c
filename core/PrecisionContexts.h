// The precision contexts that the calculator passes to the engine: the resting context of all
// its arithmetic, its rounding and its floating texts, and the fixed context of each word.
#pragma once

#include "DigitNumber.h"
#include "WordWidth.h"

#include <cstdint>

// Arithmetic to 50 digits, floating values, 40 significant digits shown, rounding half up.
// Every engine operation of the core runs under it but the writing of a word's text.
constexpr PrecisionContext kRestingPrecision = {
    50, FixedMode::Floating, WordFormat::kFloatingDigits, 0, SignMode::MinusSign, 0};

// The fixed context in which the text of a word is written: the word's integer and fraction
// digits, counted in bits (four to a hexadecimal digit) when bits is set, negative values as
// their complement; the other fields those of the resting context. format has a word.
constexpr PrecisionContext WordPrecision(WordFormat format, bool bits) {
    const int32_t scale = bits ? 4 : 1;
    PrecisionContext context = kRestingPrecision;
    context.fixedMode = FixedMode::Fixed;
    context.totalDigits = (format.IntDigits() + format.FracDigits()) * scale;
    context.intDigits = format.IntDigits() * scale;
    context.signMode = SignMode::Complement;
    return context;
}
