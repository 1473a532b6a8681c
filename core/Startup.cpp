// Start-up, the settings dialog's OK, putting back a state taken before, and comparing states.
#include "Calculator.h"

#include <algorithm>
#include <cassert>

// The registers exist from construction on as zeros of radix 10; Start clears them again in
// the input radix.
Calculator::Calculator(CalculatorView& view) : m_view(view) {
    ClearNumber(m_state.entry, 10);
    ClearNumber(m_state.accumulator, 10);
    ClearNumber(m_state.operand, 10);
    ClearNumber(m_state.memory, 10);
}

void Calculator::Start(const Settings& loaded) {
    assert(loaded.Format().IsValid());
    assert(loaded.radix == 10 || loaded.radix == 16);
    Settings decimal = loaded;
    decimal.radix = 10;
    ApplySettings(decimal);
    m_view.SetLetterButtonsEnabled(false);
    if (loaded.radix == 16) {
        // The same path as a click on the hexadecimal radio button, then AC. The registers
        // are still zero, so the switch changes no value.
        ExecuteCommand(Command::HexInput);
        ExecuteCommand(Command::AllClear);
    }
    // The title and the credit line until the first command; nothing to show on the bits panel.
    DisplayState start;
    start.word = m_word;
    start.SetRowText(Row::Decimal, kTitleText);
    start.SetRowText(Row::Hex, kCreditText);
    Show(start);
    m_view.SetMemoryRecallEnabled(false);
    m_view.SetIndicatorVisible(false);

    // The power table, the same for every calculator, is built by its first reader (the first
    // conversion from decimal to hexadecimal, EnsurePowerTables), not here: the window's first
    // appearance does not need it.
    m_state = CalculatorState{};
    EndChain();
    for (DigitNumber* reg :
         {&m_state.entry, &m_state.accumulator, &m_state.operand, &m_state.memory}) {
        ClearNumber(*reg, m_settings.radix);
    }
}

void Calculator::ApplySettings(const Settings& settings) {
    m_settings = settings;
    m_word = settings.Word();
}

void Calculator::AcceptSettings(const Settings& chosen) {
    assert(chosen.Format().IsValid());
    assert(chosen.radix == m_settings.radix);
    ApplySettings(chosen);
    // Without a word, a pending rotate has nothing to act on: it is dropped. AND to Mod act on
    // the values there and stay pending.
    if (!Format().HasWord() && NeedsWord(m_state.pendingOp)) {
        m_state.pendingOp = Operator::None;
    }
    if (m_state.entryState != EntryState::Nothing) {
        FitToInputWord(m_state.entry);
        m_state.entryState = EntryState::SetValue; // the entry is now a finished value
    }
    FitToInputWord(m_state.accumulator);
    FitToInputWord(m_state.operand);
    ExecuteCommand(Command::Refresh);
    // While "Error" is latched the gate stops the refresh; what the calculator shows still
    // names the new word (the bits panel's head), over "Error" on both rows.
    if (m_state.errorLatched) {
        ShowError();
    }
}

void Calculator::Restore(const Settings& settings, const CalculatorState& state) {
    ApplySettings(settings);
    m_state = state;
    EndChain(); // the chain of the state put back is not known: it begins from the accumulator
}

namespace {

bool SameRecord(const DigitNumber& a, const DigitNumber& b) {
    return a.negative == b.negative && a.length == b.length && a.exponent == b.exponent &&
           a.radix == b.radix && std::equal(a.digits, a.digits + a.length, b.digits);
}

} // namespace

bool CalculatorState::operator==(const CalculatorState& other) const {
    return entryState == other.entryState && pendingOp == other.pendingOp &&
           afterEquals == other.afterEquals && showAccumulator == other.showAccumulator &&
           errorLatched == other.errorLatched && binaryShown == other.binaryShown &&
           SameRecord(entry, other.entry) && SameRecord(accumulator, other.accumulator) &&
           SameRecord(operand, other.operand) && SameRecord(memory, other.memory);
}
