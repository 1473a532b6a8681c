// What the command steps share: the rows and "Error", the end of a repeat, the value shown and
// the value entered, the word of the input radix and the memory indicator.
#include "Calculator.h"
#include "WordWidth.h"

void Calculator::SetRow(Row row, const char* text) { m_view.SetRowText(row, text); }

void Calculator::ShowError() {
    SetRow(Row::Decimal, kErrorText);
    SetRow(Row::Hex, kErrorText);
}

// A value set right after equals (MR, a root, +/-) ends the calculation: a following equals
// must not repeat the last operation.
void Calculator::DropRepeat() {
    if (m_state.afterEquals) {
        m_state.afterEquals = false;
        m_state.pendingOp = Operator::None;
    }
}

// The value that the rows show: the result while showAccumulator is set, otherwise the entry.
const DigitNumber& Calculator::ShownValue() const {
    return m_state.showAccumulator ? m_state.accumulator : m_state.entry;
}

// The entered number as arithmetic reads it: normalised and, in hexadecimal input, fitted to
// the word that the rows show. FFF4 typed in the signed 16-bit word divides and roots as -12,
// not as 65524; the entry itself keeps the digits as typed.
DigitNumber Calculator::EnteredValue() const {
    DigitNumber value = m_state.entry;
    NormalizeNumber(value);
    FitToInputWord(value);
    return value;
}

void Calculator::FitWidth(DigitNumber& number) const {
    ::FitWidth(number, m_settings.widthMode, m_settings.signBit, m_settings.roundToMinusInf);
}

void Calculator::FitToInputWord(DigitNumber& number) const {
    if (m_settings.radix == 16) {
        FitWidth(number);
    }
}

void Calculator::FormatForWidth(const DigitNumber& number, char* text) const {
    ::FormatForWidth(number, text, m_settings.widthMode, m_settings.signBit);
}

void Calculator::ShowMemoryIndicator() {
    if (m_state.memory.length > 0) {
        m_view.SetIndicatorText("M");
        m_view.SetIndicatorVisible(true);
        m_view.SetMemoryRecallEnabled(true);
    } else {
        m_view.SetMemoryRecallEnabled(false);
        m_view.SetIndicatorVisible(false);
    }
}
