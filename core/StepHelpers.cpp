// What the command steps share: the rows and "Error", the end of a repeat, the value shown and
// the value entered, the word of the input radix and the memory indicator.
#include "Calculator.h"
#include "WordWidth.h"

void Calculator::SetRow(Row row, const char* text) { m_view.SetRowText(row, text); }

void Calculator::ShowError() {
    SetRow(Row::Decimal, kErrorText);
    SetRow(Row::Hex, kErrorText);
}

void Calculator::LatchError() {
    errorLatched = 1;
    ShowError();
}

// A value set right after equals (MR, a root, +/-) ends the calculation: a following equals
// must not repeat the last operation.
void Calculator::DropRepeat() {
    if (afterEquals == 1) {
        afterEquals = 0;
        pendingOp = Operator::None;
    }
}

// The value that the rows show: the result while showAccumulator is 1, otherwise the entry.
const DigitNumber& Calculator::ShownValue() const {
    return showAccumulator == 1 ? accumulator : entry;
}

// The entered number as arithmetic reads it: normalised and, in hexadecimal input, fitted to
// the word that the rows show. FFF4 typed in the signed 16-bit word divides and roots as -12,
// not as 65524; the entry itself keeps the digits as typed.
DigitNumber Calculator::EnteredValue() const {
    DigitNumber value = entry;
    NormalizeNumber(value);
    FitToInputWord(value);
    return value;
}

void Calculator::FitWidth(DigitNumber& number) const {
    ::FitWidth(number, widthMode, signBit, roundToMinusInf);
}

void Calculator::FitToInputWord(DigitNumber& number) const {
    if (radix == 16) {
        FitWidth(number);
    }
}

void Calculator::FormatForWidth(const DigitNumber& number, char* text) const {
    ::FormatForWidth(number, text, widthMode, signBit);
}

void Calculator::ShowMemoryIndicator() {
    if (memory.length > 0) {
        m_view.SetIndicatorText("M");
        m_view.SetIndicatorVisible(true);
        m_view.SetMemoryRecallEnabled(true);
    } else {
        m_view.SetMemoryRecallEnabled(false);
        m_view.SetIndicatorVisible(false);
    }
}
