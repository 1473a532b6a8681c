// The switches of input radix: every register is converted, a pending calculation goes on.
#include "Calculator.h"

namespace {

// register = register in the target radix, through a work number.
void ConvertRegister(DigitNumber& number, int32_t targetRadix) {
    DigitNumber converted{};
    ConvertRadix(number, targetRadix, converted);
    number = converted;
}

} // namespace

// In both switches the indicator follows the memory: a memory that the conversion turns into
// zero (a decimal value below 16^-100) puts "M" out and disables MR, as MC does.
void Calculator::SwitchToDecimal() {
    if (radix == 10) {
        return;
    }
    radix = 10;
    m_view.SetLetterButtonsEnabled(false);
    ConvertRegister(memory, 10);
    ShowMemoryIndicator();
    ConvertRegister(accumulator, 10);
    ConvertRegister(operand, 10);
    if (entryState == EntryState::Nothing) {
        ClearNumber(entry, 10);
    } else {
        ConvertRegister(entry, 10);
        entryState = EntryState::SetValue; // a number being typed becomes a finished value
    }
}

void Calculator::SwitchToHex() {
    if (radix == 16) {
        return;
    }
    radix = 16;
    m_view.SetLetterButtonsEnabled(true);
    ConvertRegister(memory, 16); // not fitted: MR fits it when it is recalled
    ShowMemoryIndicator();
    ConvertRegister(accumulator, 16);
    FitToInputWord(accumulator);
    ConvertRegister(operand, 16);
    FitToInputWord(operand);
    if (entryState == EntryState::Nothing) {
        ClearNumber(entry, 16);
    } else {
        ConvertRegister(entry, 16);
        FitToInputWord(entry);
        entryState = EntryState::SetValue;
    }
}
