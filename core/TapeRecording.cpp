// The tape's share of the calculator's steps: the chain that the operator and equals steps
// build, the entry that the end of an equals command records, and the reuse of an entry.
#include "Calculator.h"
#include "CoreInternal.h"
#include "PrecisionContexts.h"

// The operator step takes an entered number (right): after an equals or with nothing pending it
// begins a new chain; otherwise it is the right operand of the pending operator. Called before
// the accumulator changes, so that a chain that lost its start (to "Error") begins from it.
void Calculator::ChainOperand(const DigitNumber& right) {
    if (m_state.afterEquals || m_state.pendingOp == Operator::None) {
        m_chain.Begin(right, FormatInForce());
        return;
    }
    if (m_chain.Empty()) {
        m_chain.Begin(m_state.accumulator, FormatInForce());
    }
    m_chain.SetOperator(m_state.pendingOp);
    m_chain.AddOperand(right, FormatInForce());
}

// The operator that becomes pending: it follows the operand that ends the chain, or replaces
// the operator that ends it. A chain with nothing in it (after an equals, at the start, after
// AC) goes on from the accumulator.
void Calculator::ChainOperator(Operator op) {
    if (m_chain.Empty()) {
        m_chain.Begin(m_state.accumulator, FormatInForce());
    }
    m_chain.SetOperator(op);
}

// Equals with an operator pending, before it computes: the chain ends with the right operand.
// Right after an equals (a repeat, or a number typed after it) the calculation is the result,
// the operator and the right operand, as the calculator computes it.
void Calculator::ChainEquals() {
    if (m_chain.Empty() || m_state.afterEquals) {
        m_chain.Begin(m_state.accumulator, FormatInForce());
    }
    m_chain.SetOperator(m_state.pendingOp);
    m_chain.AddOperand(m_state.operand, FormatInForce());
    m_tapeEntryDue = true; // unless the equals fails: ShowError ends the chain
}

// At the end of a command with a chain, once the rows show its result: the entry of an equals
// that computed. Rows that show "Error" (a value beyond the display range) end the chain
// instead.
void Calculator::FinishTapeStep() {
    if (!IsDrawable(ShownValue())) { // the condition of the refresh's "Error"
        EndChain();
        return;
    }
    if (!m_tapeEntryDue) {
        return;
    }
    m_tape.Record(m_chain, m_display.RowText(Row::Decimal), m_display.RowText(Row::Hex),
                  FormatInForce(), m_state.accumulator);
    m_tapeEntryDue = false;
    m_view.TapeEntryAdded(m_tape);
}

void Calculator::EndChain() {
    m_chain.Clear();
    m_tapeEntryDue = false;
}

void Calculator::ReuseTapeEntry(size_t newest) {
    if (newest < 1 || newest > m_tape.Size()) {
        return;
    }
    const DigitNumber& recorded = m_tape.Newest(newest).value;
    DigitNumber value = WorkNumber();
    if (recorded.radix == m_settings.radix) {
        CopyNumber(recorded, value);
    } else {
        ConvertRadix(recorded, m_settings.radix, value, kRestingPrecision);
    }
    // An entry added from outside may hold its digits unnormalised; the calculator's values
    // are normalised.
    NormalizeNumber(value);
    EnterValue(value); // the error gate, then as MR: fitted, finished, the repeat ended
}
