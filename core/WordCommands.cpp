// The programmer's commands: AND, OR, XOR, the shifts and Mod as operators, and NOT, each on
// the word of its operands as the hexadecimal row shows it.
#include "Calculator.h"
#include "CoreInternal.h"
#include "WordBits.h"

// The word of a value: what the hexadecimal row shows for it. A decimal value is converted to
// hexadecimal first; either is then fitted to the word (-1 is FF in the signed 2-digit word,
// and stays -1 in the unsigned one).
DigitNumber Calculator::WordOf(const DigitNumber& value) const {
    DigitNumber word = WorkNumber();
    if (value.radix == 16) {
        word = value;
        NormalizeNumber(word);
    } else {
        ConvertRadix(value, 16, word);
    }
    FitWidth(word);
    return word;
}

// A word's value in the input radix. In decimal input it is exact (at most 39 integer and 16
// fraction digits): the whole number of units of the word's last place is converted, which
// ends when its remainder clears, and multiplied by the exact decimal 16^-fracDigits.
// Converting the fraction itself would fill the places beyond the 50th from cut powers.
void Calculator::ToInputRadix(DigitNumber& word) const {
    if (m_settings.radix != 10) {
        return;
    }
    const int32_t fracDigits = Format().FracDigits();
    word.exponent += fracDigits; // the value in units
    DigitNumber units = WorkNumber();
    ConvertRadix(word, 10, units);
    if (fracDigits == 0 || units.length == 0) {
        word = units;
        return;
    }
    // The power table's entry i holds 16^(100 - i).
    constexpr int32_t kPowerOfOne = (PowerTableSize - 1) / 2;
    MulNumbers(units, powerTable[kPowerOfOne + fracDigits], word);
}

// result = accumulator op right for AND to Mod, in the input radix and fitted to the word: a
// pattern with its top bit set reads as negative in a signed word. Returns false for Mod by a
// word that is zero (result untouched).
bool Calculator::ComputeOnWords(Operator op, const DigitNumber& right, DigitNumber& result) const {
    const WordFormat format = Format();
    const WordUnits left = ReadWordUnits(WordOf(m_state.accumulator), format);
    const WordUnits by = ReadWordUnits(WordOf(right), format);
    if (op == Operator::Mod && by.magnitude == 0) {
        return false;
    }
    WriteWordUnits(
        CombineWords(op, left, by, format, m_settings.signBit, m_settings.roundToMinusInf), format,
        result);
    FitWidth(result);
    ToInputRadix(result);
    return true;
}

// NOT acts where the square root acts, on the accumulator when nothing was entered, and leaves
// its result as the root does: a finished entry. It never fails.
void Calculator::InvertWord() {
    const WordFormat format = Format();
    DigitNumber inverted = WorkNumber();
    WriteWordUnits(InvertWordUnits(ReadWordUnits(WordOf(UnaryOperand()), format), format), format,
                   inverted);
    FitWidth(inverted);
    ToInputRadix(inverted);
    SetUnaryResult(inverted);
}
