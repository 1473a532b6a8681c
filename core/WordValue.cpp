// The word of a value: the conversion to hexadecimal fitted to the word, spared where the word
// can be worked out from a decimal value's digits exactly.
#include "WordValue.h"

#include "PrecisionContexts.h"

#include <optional>

namespace {

// The word of a decimal value worked out from its digits, where that is exact. Every register
// but the entry being typed is normalised already; the entry may keep fraction zeros and a
// zero after the point, so only a record with a zero at either end is normalised first.
std::optional<WordUnits> DecimalUnitsOf(const DigitNumber& value, const WordContext& word) {
    const bool normalForm =
        value.length == 0 || (value.digits[0] != 0 && value.digits[value.length - 1] != 0);
    if (normalForm) {
        return DecimalWordUnits(value, word);
    }
    DigitNumber normalised = value;
    NormalizeNumber(normalised);
    return DecimalWordUnits(normalised, word);
}

} // namespace

DigitNumber WordOf(const DigitNumber& value, const WordContext& word) {
    DigitNumber result{};
    ClearNumber(result, 10);
    if (value.radix == 16) {
        result = value;
        NormalizeNumber(result);
    } else if (word.format.HasWord()) {
        if (const std::optional<WordUnits> units = DecimalUnitsOf(value, word)) {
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
        if (const std::optional<WordUnits> units = DecimalUnitsOf(value, word)) {
            return *units;
        }
    }
    return ReadWordUnits(WordOf(value, word), word.format);
}
