// The operators with immediate execution, and equals with its repeat.
#include "Calculator.h"
#include "CoreInternal.h"
#include "PrecisionContexts.h"

// result = accumulator op right: StepOutcome::Refresh when it is written, LatchedError for a
// division by zero or Mod by zero, Error for a result beyond what a register stores (result
// untouched in both).
StepOutcome Calculator::Compute(Operator op, const DigitNumber& right, DigitNumber& result) const {
    if (IsWordOperator(op)) {
        return Format().HasWord() ? ComputeOnWords(op, right, result)
                                  : ComputeOnValues(op, right, result);
    }
    switch (op) {
    case Operator::Add: AddNumbers(m_state.accumulator, right, result, kRestingPrecision); break;
    case Operator::Subtract:
        SubNumbers(m_state.accumulator, right, result, kRestingPrecision);
        break;
    case Operator::Multiply: MulNumbers(m_state.accumulator, right, result); break;
    default:
        if (right.length == 0) {
            return StepOutcome::LatchedError;
        }
        DivNumbers(m_state.accumulator, right, result, kRestingPrecision);
        break;
    }
    return StepOutcome::Refresh;
}

// An operator applies the pending one to the number just entered and becomes pending itself.
// Right after equals, a newly entered number starts a new calculation instead.
StepOutcome Calculator::ApplyOperator(Operator op) {
    if (m_state.entryState == EntryState::Nothing) {
        // Nothing entered: a second operator only replaces the pending one.
        m_state.operand = m_state.accumulator;
        m_state.afterEquals = false;
    } else {
        // The computation reads a normalised, fitted copy; the entry itself stays as typed, so
        // that after an out-of-range "Error" further digits still extend what was typed.
        const DigitNumber right = EnteredValue();
        ChainOperand(right);
        if (m_state.afterEquals) {
            m_state.afterEquals = false;
            m_state.accumulator = right;
        } else {
            if (m_state.pendingOp == Operator::None) {
                m_state.accumulator = right;
            } else {
                DigitNumber result{};
                const StepOutcome computed = Compute(m_state.pendingOp, right, result);
                if (computed != StepOutcome::Refresh) {
                    return computed; // the accumulator keeps its value
                }
                if (!IsStorable(result)) {
                    return StepOutcome::Error; // the accumulator keeps its value
                }
                m_state.accumulator = result;
            }
            // The result stays in the accumulator; nothing is latched.
            if (OutsideDisplayRange(m_state.accumulator)) {
                return StepOutcome::Error;
            }
        }
        FitToInputWord(m_state.accumulator);
        m_state.operand = m_state.accumulator;
    }
    ChainOperator(op);
    m_state.pendingOp = op;
    m_state.entryState = EntryState::Nothing;
    m_state.showAccumulator = true;
    return StepOutcome::Refresh;
}

// Equals applies the pending operator with the entered number, or with the last operand
// again when nothing was entered: pressing = again repeats the last operation.
StepOutcome Calculator::ApplyEquals() {
    if (m_state.pendingOp == Operator::None) {
        // With nothing pending the entered number becomes the accumulator, but the entry
        // stays exactly as typed and typing goes on: 1, 0, 0, =, 5 shows "1005.".
        if (m_state.entryState != EntryState::Nothing) {
            m_state.operand = EnteredValue();
            m_state.accumulator = m_state.operand;
        }
    } else {
        NormalizeNumber(m_state.entry);
        if (m_state.entryState != EntryState::Nothing) {
            m_state.operand = EnteredValue();
        }
        ChainEquals();
        DigitNumber result{};
        const StepOutcome computed = Compute(m_state.pendingOp, m_state.operand, result);
        if (computed == StepOutcome::LatchedError) {
            return computed;
        }
        m_state.showAccumulator = true;
        m_state.entryState = EntryState::Nothing;
        if (computed == StepOutcome::Error || !IsStorable(result)) {
            return StepOutcome::Error; // the accumulator keeps its value
        }
        m_state.accumulator = result;
        FitToInputWord(m_state.accumulator);
    }
    // The result stays; nothing is latched. The exponent of a cancelled result counts too.
    if (OutsideDisplayRange(m_state.accumulator)) {
        return StepOutcome::Error;
    }
    m_state.afterEquals = true;
    return StepOutcome::Refresh;
}
