// The machine words of the hexadecimal row: fitting a value to the word of a width mode, and
// writing a value for a display row in the word's two's complement form.
#pragma once

#include "DigitNumber.h"
#include "PrecisionContexts.h"

#include <cstdint>

// The number format that the setting widthMode stands for; every layer asks it instead of
// comparing the number. Modes 0 to 4 are integer words of 2, 4, 8, 16 and 32 hexadecimal
// digits, 5 the fixed-point word of 4 integer and 4 fraction digits, 6 floating values of 40
// significant digits. The setting itself stays a 32-bit integer, as the settings file keeps it;
// a mode outside 0 to 6 is not valid and has no word.
class WordFormat {
public:
    static constexpr int32_t kFloatingMode = 6; // also the highest valid mode
    static constexpr int32_t kFloatingDigits = kRestingPrecision.totalDigits;

    constexpr explicit WordFormat(int32_t widthMode) : m_widthMode(widthMode) {}

    constexpr int32_t WidthMode() const { return m_widthMode; }
    // A mode that the settings file, the settings dialog and the driver accept: 0 to 6.
    constexpr bool IsValid() const { return m_widthMode >= 0 && m_widthMode <= kFloatingMode; }
    constexpr bool IsFloating() const { return m_widthMode == kFloatingMode; }
    // A machine word: the modes 0 to 5.
    constexpr bool HasWord() const { return m_widthMode >= 0 && m_widthMode < kFloatingMode; }
    // The word's hexadecimal digits before and after the point; 0 without a word.
    constexpr int32_t IntDigits() const {
        constexpr int32_t kIntDigits[kFloatingMode] = {2, 4, 8, 16, 32, 4};
        return HasWord() ? kIntDigits[m_widthMode] : 0;
    }
    constexpr int32_t FracDigits() const { return m_widthMode == 5 ? 4 : 0; }
    // Only the words of at most 32 bits have a bit view: the bits of a longer word would not
    // fit on the row.
    constexpr bool HasBitView() const {
        return HasWord() && (IntDigits() + FracDigits()) * 4 <= 32;
    }

    bool operator==(const WordFormat&) const = default;

private:
    int32_t m_widthMode;
};

// The word's rules, which travel together: its format, whether it is read in two's complement
// (the sign bit), and whether fraction digits that do not fit are dropped toward minus
// infinity, which acts only together with the sign bit. Made from the settings when they
// change, and passed to every operation on words as its last argument, as the engine takes its
// precision context.
struct WordContext {
    WordFormat format{WordFormat::kFloatingMode};
    bool signBit = false;
    bool roundToMinusInf = false;

    // Dropped fraction digits go toward minus infinity: the sign bit and the rounding together.
    constexpr bool FloorsFractions() const { return signBit && roundToMinusInf; }
    bool operator==(const WordContext&) const = default;
};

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

// Brings a radix-16 number (normalised, or the entry as typed) into a word of intDigits
// integer and fracDigits fraction hexadecimal digits, in place:
//  - fraction digits below the word are dropped; with signBit and towardMinusInfinity both
//    set, a negative value with a nonzero dropped digit goes one unit further from zero
//    (-2.8 becomes -3, -1.0000 stays -1);
//  - integer digits above the word are dropped (the magnitude modulo 16^intDigits);
//  - with signBit set, the result is the word's two's complement reading, from -R/2 up to
//    R/2 (FF in a 2-digit word is -1, -81 is 7F); without it the sign is kept (-1FF is -FF).
// A zero, raw or not, and a value whose digits are all zero are never complemented.
void FitToWord(DigitNumber& number, int32_t intDigits, int32_t fracDigits, bool signBit,
               bool towardMinusInfinity);

// FitToWord with the word of the context; nothing for a zero or without a word.
void FitWidth(DigitNumber& number, const WordContext& word);

// Writes number into text (kRowBufferSize bytes). A radix-10 number, the floating format, and
// a word without the sign bit give the automatic notation; otherwise a radix-16 or radix-2
// number is written as the word, negative values as complement digits ("FF." for -1 in 2
// digits, "1.8000" for 1.5 in the 4:4 word). The number must already fit the word.
void FormatForWidth(const DigitNumber& number, char* text, const WordContext& word);
