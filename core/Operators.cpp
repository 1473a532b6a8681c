// The four operators with immediate execution, and equals with its repeat.
#include "Calculator.h"
#include "CoreInternal.h"

// result = accumulator op right. Returns false for a division by zero (result untouched).
bool Calculator::Compute(Operator op, const DigitNumber& right, DigitNumber& result) const {
    switch (op) {
    case Operator::Add: AddNumbers(accumulator, right, result); return true;
    case Operator::Subtract: SubNumbers(accumulator, right, result); return true;
    case Operator::Multiply: MulNumbers(accumulator, right, result); return true;
    default:
        if (right.length == 0) {
            return false;
        }
        DivNumbers(accumulator, right, result);
        return true;
    }
}

// An operator applies the pending one to the number just entered and becomes pending itself.
// Right after equals, a newly entered number starts a new calculation instead.
bool Calculator::ApplyOperator(Operator op) {
    if (entryState == EntryState::Nothing) {
        // Nothing entered: a second operator only replaces the pending one.
        operand = accumulator;
        afterEquals = 0;
    } else {
        // The computation reads a normalised, fitted copy; the entry itself stays as typed, so
        // that after an out-of-range "Error" further digits still extend what was typed.
        const DigitNumber right = EnteredValue();
        if (afterEquals == 1) {
            afterEquals = 0;
            accumulator = right;
        } else {
            if (pendingOp == Operator::None) {
                accumulator = right;
            } else {
                DigitNumber result{};
                if (!Compute(pendingOp, right, result)) {
                    LatchError();
                    return false;
                }
                if (!IsStorable(result)) {
                    ShowError(); // the accumulator keeps its value
                    return false;
                }
                accumulator = result;
            }
            // The result stays in the accumulator; nothing is latched.
            if (OutsideDisplayRange(accumulator)) {
                ShowError();
                return false;
            }
        }
        FitToInputWord(accumulator);
        operand = accumulator;
    }
    pendingOp = op;
    entryState = EntryState::Nothing;
    showAccumulator = 1;
    return true;
}

// Equals applies the pending operator with the entered number, or with the last operand
// again when nothing was entered: pressing = again repeats the last operation.
bool Calculator::ApplyEquals() {
    if (pendingOp == Operator::None) {
        // With nothing pending the entered number becomes the accumulator, but the entry
        // stays exactly as typed and typing goes on: 1, 0, 0, =, 5 shows "1005.".
        if (entryState != EntryState::Nothing) {
            operand = EnteredValue();
            accumulator = operand;
        }
    } else {
        NormalizeNumber(entry);
        if (entryState != EntryState::Nothing) {
            operand = EnteredValue();
        }
        DigitNumber result{};
        if (!Compute(pendingOp, operand, result)) {
            LatchError();
            return false;
        }
        showAccumulator = 1;
        entryState = EntryState::Nothing;
        if (!IsStorable(result)) {
            ShowError(); // the accumulator keeps its value
            return false;
        }
        accumulator = result;
        FitToInputWord(accumulator);
    }
    // The result stays; nothing is latched. The exponent of a cancelled result counts too.
    if (OutsideDisplayRange(accumulator)) {
        ShowError();
        return false;
    }
    afterEquals = 1;
    return true;
}
