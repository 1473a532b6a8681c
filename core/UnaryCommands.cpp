// Square root and change of sign: the commands that act on the number on display, and what
// every such command shares.
#include "Calculator.h"
#include "CoreInternal.h"
#include "PrecisionContexts.h"

// The value of a unary command: the entry when a number has been entered or set, otherwise
// the accumulator (after 9, +, C the root is that of 9, not of the "0." shown).
DigitNumber Calculator::UnaryOperand() const {
    return m_state.entryState == EntryState::Nothing ? m_state.accumulator : EnteredValue();
}

// The result becomes a finished entry, rounded to 40 significant digits; taken from the
// accumulator it is now what the rows show, and right after equals it ends the repeat.
void Calculator::SetUnaryResult(const DigitNumber& result) {
    RoundIntoRegister(result, m_state.entry);
    if (m_state.entryState == EntryState::Nothing) {
        m_state.showAccumulator = false;
    }
    m_state.entryState = EntryState::SetValue;
    DropRepeat();
}

StepOutcome Calculator::TakeSquareRoot() {
    const DigitNumber value = UnaryOperand();
    // The flag alone decides: a zero that carries it (0, +/-) gives "Error" too.
    if (value.negative == 1) {
        return StepOutcome::LatchedError;
    }
    DigitNumber root{};
    SqrtNumber(value, root, kRestingPrecision);
    FitToInputWord(root);
    SetUnaryResult(root);
    return StepOutcome::Refresh;
}

// The sign flag is toggled on the digits as they stand; typing afterwards starts a new number.
void Calculator::ChangeSign() {
    if (m_state.entryState == EntryState::Nothing) {
        m_state.entry = m_state.accumulator;
        m_state.showAccumulator = false;
    }
    m_state.entry.negative ^= 1;
    FitToInputWord(m_state.entry);
    m_state.entryState = EntryState::SetValue;
    DropRepeat();
}
