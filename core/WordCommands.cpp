// The programmer's commands: AND, OR, XOR, the shifts and Mod as operators, and NOT, each on
// the word of its operands as the hexadecimal row shows it.
#include "Calculator.h"
#include "CoreInternal.h"
#include "WordBits.h"

// A result's units as the word reads them (FitWidth: with the sign bit a pattern whose top
// bit is set is negative), written in the input radix. In decimal input it is exact.
void Calculator::WriteWordResult(const WordUnits& units, DigitNumber& result) const {
    WriteWordUnits(units, Format(), result);
    FitWidth(result, m_word);
    if (m_settings.radix == 10) {
        WriteDecimalWordUnits(ReadWordUnits(result, Format()), Format(), result);
    }
}

// result = accumulator op right for AND to Mod, in the input radix and fitted to the word: a
// pattern with its top bit set reads as negative in a signed word. Returns false for Mod by a
// word that is zero (result untouched).
bool Calculator::ComputeOnWords(Operator op, const DigitNumber& right, DigitNumber& result) const {
    const WordUnits left = WordUnitsOf(m_state.accumulator, m_word);
    const WordUnits by = WordUnitsOf(right, m_word);
    if (op == Operator::Mod && by.magnitude == 0) {
        return false;
    }
    WriteWordResult(CombineWords(op, left, by, m_word), result);
    return true;
}

// NOT acts where the square root acts, on the accumulator when nothing was entered, and leaves
// its result as the root does: a finished entry. It never fails.
void Calculator::InvertWord() {
    DigitNumber inverted = WorkNumber();
    WriteWordResult(InvertWordUnits(WordUnitsOf(UnaryOperand(), m_word), Format()), inverted);
    SetUnaryResult(inverted);
}
