// The programmer's commands: AND, OR, XOR, the shifts and Mod as operators, and NOT, each on
// the word of its operands as the hexadecimal row shows it.
#include "Calculator.h"
#include "CoreInternal.h"
#include "PrecisionContexts.h"
#include "WordBits.h"

#include <optional>

// The word of a value: what the hexadecimal row shows for it. A decimal value is converted to
// hexadecimal first; either is then fitted to the word (-1 is FF in the signed 2-digit word,
// and stays -1 in the unsigned one). Without a word it is the value in hexadecimal.
DigitNumber Calculator::WordOf(const DigitNumber& value) const {
    DigitNumber word = WorkNumber();
    if (value.radix == 16) {
        word = value;
        NormalizeNumber(word);
    } else if (const std::optional<WordUnits> units = DecimalUnitsOf(value)) {
        WriteWordUnits(*units, Format(), word); // the conversion spared
        return word;
    } else {
        ConvertRadix(value, 16, word, kRestingPrecision);
    }
    FitWidth(word);
    return word;
}

// The units of the word of a decimal value worked out from its decimal digits, where a word is
// chosen and that is exact.
std::optional<WordUnits> Calculator::DecimalUnitsOf(const DigitNumber& value) const {
    if (!Format().HasWord()) {
        return std::nullopt;
    }
    DigitNumber normalised = value;
    NormalizeNumber(normalised);
    return DecimalWordUnits(normalised, Format(), m_settings.signBit, m_settings.roundToMinusInf);
}

// The units of the word of a value.
WordUnits Calculator::WordUnitsOf(const DigitNumber& value) const {
    if (value.radix == 10) {
        if (const std::optional<WordUnits> units = DecimalUnitsOf(value)) {
            return *units;
        }
    }
    return ReadWordUnits(WordOf(value), Format());
}

// A result's units as the word reads them (FitWidth: with the sign bit a pattern whose top
// bit is set is negative), written in the input radix. In decimal input it is exact.
void Calculator::WriteWordResult(const WordUnits& units, DigitNumber& result) const {
    WriteWordUnits(units, Format(), result);
    FitWidth(result);
    if (m_settings.radix == 10) {
        WriteDecimalWordUnits(ReadWordUnits(result, Format()), Format(), result);
    }
}

// result = accumulator op right for AND to Mod, in the input radix and fitted to the word: a
// pattern with its top bit set reads as negative in a signed word. Returns false for Mod by a
// word that is zero (result untouched).
bool Calculator::ComputeOnWords(Operator op, const DigitNumber& right, DigitNumber& result) const {
    const WordUnits left = WordUnitsOf(m_state.accumulator);
    const WordUnits by = WordUnitsOf(right);
    if (op == Operator::Mod && by.magnitude == 0) {
        return false;
    }
    WriteWordResult(
        CombineWords(op, left, by, Format(), m_settings.signBit, m_settings.roundToMinusInf),
        result);
    return true;
}

// NOT acts where the square root acts, on the accumulator when nothing was entered, and leaves
// its result as the root does: a finished entry. It never fails.
void Calculator::InvertWord() {
    DigitNumber inverted = WorkNumber();
    WriteWordResult(InvertWordUnits(WordUnitsOf(UnaryOperand()), Format()), inverted);
    SetUnaryResult(inverted);
}
