// Square root and change of sign: the commands that act on the number on display.
#include "Calculator.h"
#include "CoreInternal.h"

// Acts on the entry when a number has been entered or set, otherwise on the accumulator
// (after 9, +, C the root is that of 9, not of the "0." shown).
bool Calculator::TakeSquareRoot() {
    const bool onAccumulator = entryState == EntryState::Nothing;
    const DigitNumber value = onAccumulator ? accumulator : EnteredValue();
    // The flag alone decides: a zero that carries it (0, +/-) gives "Error" too.
    if (value.negative == 1) {
        LatchError();
        return false;
    }
    DigitNumber root{};
    SqrtNumber(value, root);
    FitToInputWord(root);
    RoundIntoRegister(root, entry); // the stored root has at most 40 significant digits
    entryState = EntryState::SetValue;
    if (onAccumulator) {
        showAccumulator = 0;
    }
    DropRepeat();
    return true;
}

// The sign flag is toggled on the digits as they stand; typing afterwards starts a new number.
void Calculator::ChangeSign() {
    if (entryState == EntryState::Nothing) {
        entry = accumulator;
        showAccumulator = 0;
    }
    entry.negative ^= 1;
    FitToInputWord(entry);
    entryState = EntryState::SetValue;
    DropRepeat();
}
