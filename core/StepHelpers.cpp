// What the command steps share: what the rows show and "Error", the end of a repeat, the value
// shown and the value entered, the word of the input radix and the memory indicator.
#include "Calculator.h"

#include <cstdio>

void DisplayState::SetRowText(Row row, const char* text) {
    std::snprintf(RowText(row), kRowBufferSize, "%s", text);
}

// Keeps what the calculator shows, and has the window draw its rows and what else it shows.
void Calculator::Show(const DisplayState& display) {
    m_display = display;
    m_view.SetRowText(Row::Decimal, m_display.RowText(Row::Decimal));
    m_view.SetRowText(Row::Hex, m_display.RowText(Row::Hex));
    m_view.ShowDisplay(m_display);
}

// "Error" on both rows, and no word for the bits panel.
DisplayState Calculator::ErrorDisplay() const {
    DisplayState display;
    display.memoryShown = m_display.memoryShown;
    display.word = m_word;
    display.SetRowText(Row::Decimal, kErrorText);
    display.SetRowText(Row::Hex, kErrorText);
    return display;
}

// "Error" also ends the tape's chain: the equals that failed records nothing.
void Calculator::ShowError() {
    EndChain();
    Show(ErrorDisplay());
}

// A value set right after equals (MR, a root, +/-) ends the calculation: a following equals
// must not repeat the last operation.
void Calculator::DropRepeat() {
    if (m_state.afterEquals) {
        m_state.afterEquals = false;
        m_state.pendingOp = Operator::None;
    }
}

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

void Calculator::FitToInputWord(DigitNumber& number) const {
    if (m_settings.radix == 16) {
        FitWidth(number, m_word);
    }
}

// The indicator and MR follow the memory: shown and enabled while it is not zero.
void Calculator::ShowMemoryIndicator() {
    m_display.memoryShown = m_state.memory.length > 0;
    if (m_display.memoryShown) {
        m_view.SetIndicatorText("M");
        m_view.SetIndicatorVisible(true);
        m_view.SetMemoryRecallEnabled(true);
    } else {
        m_view.SetMemoryRecallEnabled(false);
        m_view.SetIndicatorVisible(false);
    }
}
