// Number entry: the digits and the point with their limits, C and AC.
//
// While it is typed the entry holds the digits exactly as typed, unnormalised: no leading
// zeros of the integer part, fraction zeros kept, exponent = integer digits - 1, or -1 when
// the number was begun with the point.
#include "Calculator.h"
#include "WordWidth.h"

int32_t Calculator::EntryIntegerDigits() const {
    const WordFormat format = Format();
    if (radix != 16 || !format.HasWord()) {
        return WordFormat::kFloatingDigits;
    }
    return format.IntDigits();
}

// Tested on the length before the new digit is stored, in entry states 2 and 3. In hexadecimal
// input a word takes as many integer and fraction digits as it has.
bool Calculator::HasRoomForDigit() const {
    if (entryState == EntryState::IntegerDigits) {
        return entry.length < EntryIntegerDigits();
    }
    const WordFormat format = Format();
    if (radix != 16 || !format.HasWord()) {
        return entry.length < WordFormat::kFloatingDigits; // integer and fraction digits together
    }
    if (format.FracDigits() == 0) {
        return false; // the integer words take no fraction digits
    }
    // The fraction digits typed so far.
    return entry.length - entry.exponent - 1 < format.FracDigits();
}

void Calculator::EnterDigit(int32_t digit) {
    if (digit >= 10 && radix == 10) {
        return;
    }
    if (entryState == EntryState::Nothing || entryState == EntryState::SetValue) {
        ClearNumber(entry, radix);
        showAccumulator = 0;
        entryState = EntryState::LeadingZero;
    }
    switch (entryState) {
    case EntryState::LeadingZero:
        if (digit != 0) { // leading zeros are never stored
            entry.digits[0] = digit;
            entry.length = 1;
            entryState = EntryState::IntegerDigits;
        }
        break;
    case EntryState::IntegerDigits:
        if (HasRoomForDigit()) {
            entry.digits[entry.length] = digit;
            entry.length += 1;
            entry.exponent += 1;
        }
        break;
    case EntryState::FractionDigits:
        if (HasRoomForDigit()) {
            entry.digits[entry.length] = digit;
            entry.length += 1;
            if (entry.length == 1) {
                entry.exponent = -1; // begun with the point
            }
        }
        break;
    default: break;
    }
}

void Calculator::EnterPoint() {
    if (entryState == EntryState::Nothing || entryState == EntryState::SetValue) {
        ClearNumber(entry, radix);
        showAccumulator = 0;
    }
    entryState = EntryState::FractionDigits;
    if (entry.length == 0) {
        SetRow(Row::Decimal, "0.");
        SetRow(Row::Hex, "0.");
    }
}

// C clears the entry only, so a calculation can go on with a new right operand. The zero is
// of radix 10 whatever the input radix: it reads the same in both.
void Calculator::ClearEntry() {
    ClearNumber(entry, 10);
    SetRow(Row::Decimal, "0.");
    SetRow(Row::Hex, "0.");
    entryState = EntryState::Nothing;
    showAccumulator = 0;
}

// AC also clears the accumulator, the pending operator and the error latch; the operand,
// the memory and afterEquals stay.
void Calculator::ClearAll() {
    ClearNumber(entry, 10);
    ClearNumber(accumulator, 10);
    SetRow(Row::Decimal, "0.");
    SetRow(Row::Hex, "0.");
    pendingOp = Operator::None;
    entryState = EntryState::Nothing;
    showAccumulator = 0;
    errorLatched = 0;
}
