// The bits panel's texts of a word.
#include "WordReadings.h"

#include "FloatWord.h"

#include <cassert>

namespace {

// The decimal value of a word's units (WriteDecimalWordUnits, which the decimal row takes too)
// written plainly: "-1.5", "65534.5", "340282366920938463463374607431768211455".
std::string DecimalText(const WordUnits& units, WordFormat format) {
    DigitNumber value;
    WriteDecimalWordUnits(units, format, value);
    // Zero is settled here because it has no digits; the code below would otherwise give text
    // without a single digit.
    if (value.length == 0) {
        return "0";
    }
    std::string text = value.negative == 1 ? "-" : "";
    std::string digits;
    for (int32_t i = 0; i < value.length; ++i) {
        digits += static_cast<char>('0' + value.digits[i]);
    }
    // The exponent is the power of ten of the first digit, so 0.5 (digit 5, exponent -1) needs no
    // zero after the point, and exponent -5 needs four.
    if (value.exponent < 0) {
        return text + "0." + std::string(static_cast<size_t>(-value.exponent - 1), '0') + digits;
    }
    const auto whole = static_cast<size_t>(value.exponent) + 1;
    // Normalised digits carry no zeros at the end, so they are put back here: 100 is held as the
    // digit 1 with exponent 2, and two zeros follow it.
    if (digits.size() <= whole) {
        return text + digits + std::string(whole - digits.size(), '0');
    }
    return text + digits.substr(0, whole) + "." + digits.substr(whole);
}

void AssertFits([[maybe_unused]] WordBits pattern, [[maybe_unused]] WordFormat format) {
    // HasWord is tested first because WordMask needs a word.
    assert(format.HasWord() && (pattern & ~WordMask(format)) == 0);
}

} // namespace

std::string WordFormatName(WordFormat format, bool signBit) {
    assert(format.IsValid());
    if (format.IsFloating()) {
        return "floating";
    }
    // The 4:4 word has 32 bits too, so its bit count alone would give it the name of the 32-bit
    // integer word.
    const std::string size =
        format.FracDigits() > 0 ? "4:4" : std::to_string(WordBitCount(format)) + "-bit";
    return size + (signBit ? " signed" : " unsigned");
}

std::string WordBitsText(WordBits pattern, WordFormat format) {
    AssertFits(pattern, format);
    const int32_t bits = WordBitCount(format);
    const int32_t fractionBits = 4 * format.FracDigits();
    std::string text;
    for (int32_t bit = bits - 1; bit >= 0; --bit) {
        text += ((pattern >> bit) & 1) != 0 ? '1' : '0';
        if (bit > 0 && bit % 4 == 0) {
            // In an integer word fractionBits is 0, which bit never equals here, so no point is
            // written; in the 4:4 word the point follows bit 16.
            text += bit == fractionBits ? '.' : ' ';
        }
    }
    return text;
}

std::string SignedReadingText(WordBits pattern, WordFormat format) {
    AssertFits(pattern, format);
    return DecimalText(SignedReading(pattern, format), format);
}

std::string UnsignedReadingText(WordBits pattern, WordFormat format) {
    AssertFits(pattern, format);
    return DecimalText(WordUnits{pattern, false}, format);
}

std::string OctalReadingText(WordBits pattern, WordFormat format) {
    AssertFits(pattern, format);
    std::string text;
    // The lowest three bits come out first, so each digit goes in front: FF gives 7, 7, then 3,
    // read as 377. The body runs once even for a zero pattern, which gives "0".
    do {
        text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(pattern & 7)));
        pattern >>= 3;
    } while (pattern != 0);
    return text;
}

std::optional<std::string> FloatReadingText(WordBits pattern, WordFormat format) {
    AssertFits(pattern, format);
    const std::optional<FloatFormat> floatFormat = FloatFormatOf(format);
    if (!floatFormat) {
        return std::nullopt;
    }
    return FloatText(pattern, *floatFormat);
}

WordReadings ReadWord(WordFormat format, bool signBit, std::optional<WordBits> pattern) {
    WordReadings readings{WordFormatName(format, signBit), {}, {}, {}, {}, {}};
    // The texts below assert a word and dereference the pattern, so this return must come before
    // them.
    if (!format.HasWord() || !pattern) {
        return readings;
    }
    readings.bits = WordBitsText(*pattern, format);
    readings.signedValue = SignedReadingText(*pattern, format);
    readings.unsignedValue = UnsignedReadingText(*pattern, format);
    readings.octal = OctalReadingText(*pattern, format);
    readings.floatValue = FloatReadingText(*pattern, format);
    return readings;
}
