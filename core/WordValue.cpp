// The word of a value: the conversion to hexadecimal fitted to the word, spared where the word
// can be worked out from a decimal value's digits exactly.
#include "WordValue.h"

#include "PrecisionContexts.h"

#include <optional>

DigitNumber WordOf(const DigitNumber& value, const WordContext& word) {
    DigitNumber result{};
    ClearNumber(result, 10);
    if (value.radix == 16) {
        result = value;
        NormalizeNumber(result);
    } else if (word.format.HasWord()) {
        DigitNumber normalised = value;
        NormalizeNumber(normalised);
        if (const std::optional<WordUnits> units = DecimalWordUnits(normalised, word)) {
            WriteWordUnits(*units, word.format, result); // the conversion spared
            return result;
        }
        ConvertRadix(value, 16, result, kRestingPrecision);
    } else {
        ConvertRadix(value, 16, result, kRestingPrecision);
    }
    FitWidth(result, word);
    return result;
}

WordUnits WordUnitsOf(const DigitNumber& value, const WordContext& word) {
    if (value.radix == 10 && word.format.HasWord()) {
        DigitNumber normalised = value;
        NormalizeNumber(normalised);
        if (const std::optional<WordUnits> units = DecimalWordUnits(normalised, word)) {
            return *units;
        }
    }
    return ReadWordUnits(WordOf(value, word), word.format);
}
