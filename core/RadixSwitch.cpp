// The switch of input radix: every register is converted, a pending calculation goes on.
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

// Commands 60 and 61: the registers are converted to targetRadix (10 or 16), and in
// hexadecimal input the accumulator, the operand and the entry are fitted to the word; the
// memory is not (MR fits it when it is recalled). The indicator follows the memory: a memory
// that the conversion turns into zero (a decimal value below 16^-100) puts "M" out and
// disables MR, as MC does. A number being typed becomes a finished value; the radix in use
// changes nothing.
void Calculator::SwitchRadix(int32_t targetRadix) {
    if (m_settings.radix == targetRadix) {
        return;
    }
    // The entry is converted as arithmetic reads it, so read before the radix changes: a typed
    // hexadecimal entry as the word that the rows show (FF typed in the signed 2-digit word
    // stays -1, not 255).
    const DigitNumber entered = EnteredValue();
    m_settings.radix = targetRadix;
    m_view.SetLetterButtonsEnabled(targetRadix == 16);
    ConvertRegister(m_state.memory, targetRadix);
    ShowMemoryIndicator();
    ConvertRegister(m_state.accumulator, targetRadix);
    FitToInputWord(m_state.accumulator);
    ConvertRegister(m_state.operand, targetRadix);
    FitToInputWord(m_state.operand);
    if (m_state.entryState == EntryState::Nothing) {
        ClearNumber(m_state.entry, targetRadix);
        return;
    }
    ConvertRadix(entered, targetRadix, m_state.entry, kRestingPrecision);
    FitToInputWord(m_state.entry);
    m_state.entryState = EntryState::SetValue;
}
