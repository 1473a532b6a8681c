// The four operators with immediate execution, and equals with its repeat.
#include "Calculator.h"
#include "CoreInternal.h"

// result = accumulator op right. Returns false for a division by zero (result untouched).
bool Calculator::Compute(int32_t op, const DigitNumber& right, DigitNumber& result) const {
    switch (op) {
    case 0: AddNumbers(accumulator, right, result); return true;
    case 1: SubNumbers(accumulator, right, result); return true;
    case 2: MulNumbers(accumulator, right, result); return true;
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
bool Calculator::ApplyOperator(int32_t op) {
    if (entryState == 0) {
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
            if (pendingOp == -1) {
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
    entryState = 0;
    showAccumulator = 1;
    return true;
}

// Equals applies the pending operator with the entered number, or with the last operand
// again when nothing was entered: pressing = again repeats the last operation.
bool Calculator::ApplyEquals() {
    if (pendingOp == -1) {
        // With nothing pending the entered number becomes the accumulator, but the entry
        // stays exactly as typed and typing goes on: 1, 0, 0, =, 5 shows "1005.".
        if (entryState != 0) {
            operand = EnteredValue();
            accumulator = operand;
        }
    } else {
        NormalizeNumber(entry);
        if (entryState != 0) {
            operand = EnteredValue();
        }
        DigitNumber result{};
        if (!Compute(pendingOp, operand, result)) {
            LatchError();
            return false;
        }
        showAccumulator = 1;
        entryState = 0;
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
