// Square root and change of sign: the commands that act on the number on display.
#include "Calculator.h"
#include "CoreInternal.h"

// Acts on the entry when a number has been entered or set, otherwise on the accumulator
// (after 9, +, C the root is that of 9, not of the "0." shown).
StepOutcome Calculator::TakeSquareRoot() {
    const bool onAccumulator = m_state.entryState == EntryState::Nothing;
    const DigitNumber value = onAccumulator ? m_state.accumulator : EnteredValue();
    // The flag alone decides: a zero that carries it (0, +/-) gives "Error" too.
    if (value.negative == 1) {
        return StepOutcome::LatchedError;
    }
    DigitNumber root{};
    SqrtNumber(value, root);
    FitToInputWord(root);
    RoundIntoRegister(root, m_state.entry); // the stored root has at most 40 significant digits
    m_state.entryState = EntryState::SetValue;
    if (onAccumulator) {
        m_state.showAccumulator = 0;
    }
    DropRepeat();
    return StepOutcome::Refresh;
}

// The sign flag is toggled on the digits as they stand; typing afterwards starts a new number.
void Calculator::ChangeSign() {
    if (m_state.entryState == EntryState::Nothing) {
        m_state.entry = m_state.accumulator;
        m_state.showAccumulator = 0;
    }
    m_state.entry.negative ^= 1;
    FitToInputWord(m_state.entry);
    m_state.entryState = EntryState::SetValue;
    DropRepeat();
}
