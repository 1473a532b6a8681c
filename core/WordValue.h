// The word of a value: what the hexadecimal row shows for a value of either radix, as a
// radix-16 number and as units of the word's last place.
#pragma once

#include "DigitNumber.h"
#include "WordBits.h"
#include "WordWidth.h"

// The word of a value: what the hexadecimal row shows for it, a radix-16 number. A decimal value
// is converted to hexadecimal first (or its word worked out from its digits, where that is
// exact: DecimalWordUnits); either is then fitted to the word (-1 is FF in the signed 2-digit
// word, and stays -1 in the unsigned one). Without a word it is the value in hexadecimal.
DigitNumber WordOf(const DigitNumber& value, const WordContext& word);

// The units of the word of a value of either radix: what the hexadecimal row shows for it
// (WordOf), worked out from a decimal value's digits where that is exact.
WordUnits WordUnitsOf(const DigitNumber& value, const WordContext& word);
