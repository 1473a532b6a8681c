// The switches of input radix: every register is converted, a pending calculation goes on.
#include "Calculator.h"
#include "PrecisionContexts.h"

namespace {

// register = register in the target radix, through a work number.
void ConvertRegister(DigitNumber& number, int32_t targetRadix) {
    DigitNumber converted{};
    ConvertRadix(number, targetRadix, converted, kRestingPrecision);
    number = converted;
}

} // namespace

// In both switches the indicator follows the memory: a memory that the conversion turns into
// zero (a decimal value below 16^-100) puts "M" out and disables MR, as MC does.
void Calculator::SwitchToDecimal() {
    if (m_settings.radix == 10) {
        return;
    }
    // A typed hexadecimal entry is converted as the word that the rows show: FF typed in the
    // signed 2-digit word stays -1, not 255. Read while the input radix is still 16.
    const DigitNumber entered = EnteredValue();
    m_settings.radix = 10;
    m_view.SetLetterButtonsEnabled(false);
    ConvertRegister(m_state.memory, 10);
    ShowMemoryIndicator();
    ConvertRegister(m_state.accumulator, 10);
    ConvertRegister(m_state.operand, 10);
    if (m_state.entryState == EntryState::Nothing) {
        ClearNumber(m_state.entry, 10);
    } else {
        ConvertRadix(entered, 10, m_state.entry, kRestingPrecision);
        m_state.entryState = EntryState::SetValue; // a number being typed becomes a finished value
    }
}

void Calculator::SwitchToHex() {
    if (m_settings.radix == 16) {
        return;
    }
    m_settings.radix = 16;
    m_view.SetLetterButtonsEnabled(true);
    ConvertRegister(m_state.memory, 16); // not fitted: MR fits it when it is recalled
    ShowMemoryIndicator();
    ConvertRegister(m_state.accumulator, 16);
    FitToInputWord(m_state.accumulator);
    ConvertRegister(m_state.operand, 16);
    FitToInputWord(m_state.operand);
    if (m_state.entryState == EntryState::Nothing) {
        ClearNumber(m_state.entry, 16);
    } else {
        ConvertRegister(m_state.entry, 16);
        FitToInputWord(m_state.entry);
        m_state.entryState = EntryState::SetValue;
    }
}
