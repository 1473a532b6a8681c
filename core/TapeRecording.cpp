// The tape's share of the calculator's steps: the chain that the operator and equals steps
// build, the entry that the end of an equals command records, and the reuse of an entry.
#include "Calculator.h"
#include "Clipboard.h"
#include "CoreInternal.h"
#include "PrecisionContexts.h"

#include <cstdio>
#include <cstring>

// What the input radix's row shows for value once it is entered as a finished value (as MR
// enters the memory: fitted to the word in hexadecimal input, with the synchronised decimal
// value the decimal reading of its word), as Copy gives it. A value beyond the display range
// shows "Error" there, and is written so.
void Calculator::WriteOperandText(const DigitNumber& value, char* text) const {
    DigitNumber finished = value;
    FitToInputWord(finished);
    if (!IsDrawable(finished)) {
        std::snprintf(text, kRowBufferSize, "%s", kErrorText);
        return;
    }
    if (m_settings.radix == 10 && Format().HasWord() && m_settings.syncDecimal) {
        FollowWordOfFinished(finished);
    }
    char row[kRowBufferSize];
    WriteRounded(finished, row);
    std::snprintf(text, kRowBufferSize, "%s", TextToCopy(row).value_or(kErrorText).c_str());
}

// The operator step takes an entered number (right): after an equals or with nothing pending it
// begins a new chain; otherwise it is the right operand of the pending operator. Called before
// the accumulator changes, so that a chain that lost its start (to "Error") begins from it.
void Calculator::ChainOperand(const DigitNumber& right) {
    char operand[kRowBufferSize];
    if (m_state.afterEquals || m_state.pendingOp == Operator::None) {
        WriteOperandText(right, operand);
        m_chain.Begin(operand);
        return;
    }
    if (m_chain.Empty()) {
        WriteOperandText(m_state.accumulator, operand);
        m_chain.Begin(operand);
    }
    m_chain.SetOperator(m_state.pendingOp);
    WriteOperandText(right, operand);
    m_chain.AddOperand(operand);
}

// The operator that becomes pending: it follows the operand that ends the chain, or replaces
// the operator that ends it. A chain with nothing in it (after an equals, at the start, after
// AC) goes on from the accumulator.
void Calculator::ChainOperator(Operator op) {
    if (m_chain.Empty()) {
        char operand[kRowBufferSize];
        WriteOperandText(m_state.accumulator, operand);
        m_chain.Begin(operand);
    }
    m_chain.SetOperator(op);
}

// Equals with an operator pending, before it computes: the chain ends with the right operand.
// Right after an equals (a repeat, or a number typed after it) the calculation is the result,
// the operator and the right operand, as the calculator computes it.
void Calculator::ChainEquals() {
    char operand[kRowBufferSize];
    if (m_chain.Empty() || m_state.afterEquals) {
        WriteOperandText(m_state.accumulator, operand);
        m_chain.Begin(operand);
    }
    m_chain.SetOperator(m_state.pendingOp);
    WriteOperandText(m_state.operand, operand);
    m_chain.AddOperand(operand);
    m_tapeEntryDue = true; // unless the equals fails: ShowError ends the chain
}

// At the end of a command, once the rows show its result: the entry of an equals that
// computed. Rows that show "Error" (a value beyond the display range) end the chain instead.
void Calculator::FinishTapeStep() {
    const char* decimalRow = m_display.RowText(Row::Decimal);
    if (std::strcmp(decimalRow, kErrorText) == 0) {
        EndChain();
        return;
    }
    if (!m_tapeEntryDue) {
        return;
    }
    TapeEntry& entry = m_tape.AppendSlot();
    m_chain.Write(entry.calculation);
    entry.decimalRow = TextToCopy(decimalRow).value_or(std::string());
    entry.hexRow = TextToCopy(m_display.RowText(Row::Hex)).value_or(std::string());
    entry.word = m_word;
    entry.syncDecimal = m_settings.syncDecimal;
    entry.radix = m_settings.radix;
    CopyNumber(m_state.accumulator, entry.value);
    EndChain();
    m_view.TapeEntryAdded(entry);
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
    // An entry read from a file may hold its digits unnormalised; the calculator's values
    // are normalised.
    NormalizeNumber(value);
    EnterValue(value); // the error gate, then as MR: fitted, finished, the repeat ended
}
