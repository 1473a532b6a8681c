// The resting precision context: the one under which the calculator runs all its arithmetic,
// its rounding and its floating texts. The fixed context of a word's text is the word's own
// (WordPrecision in WordWidth.h).
#pragma once

#include "DigitNumber.h"

// Arithmetic to 50 digits, floating values, 40 significant digits shown, rounding half up.
constexpr PrecisionContext kRestingPrecision = {50, FixedMode::Floating, 40,
                                                0,  SignMode::MinusSign, 0};
