// Number entry: the digits and the point with their limits, C and AC.
//
// While it is typed the entry holds the digits exactly as typed, unnormalised: no leading
// zeros of the integer part, fraction zeros kept, exponent = integer digits - 1, or -1 when
// the number was begun with the point.
#include "Calculator.h"
#include "WordWidth.h"

namespace {

// Whether typing fills a machine word: in hexadecimal input with a word format. Otherwise 40
// digits are typed, integer and fraction digits together.
bool TypesIntoWord(const Settings& settings) {
    return settings.radix == 16 && settings.Format().HasWord();
}

} // namespace

int32_t Calculator::EntryIntegerDigits() const {
    return TypesIntoWord(m_settings) ? Format().IntDigits() : WordFormat::kFloatingDigits;
}

// Tested on the length before the new digit is stored, in entry states 2 and 3. In hexadecimal
// input a word takes as many integer and fraction digits as it has.
bool Calculator::HasRoomForDigit() const {
    if (m_state.entryState == EntryState::IntegerDigits) {
        return m_state.entry.length < EntryIntegerDigits();
    }
    if (!TypesIntoWord(m_settings)) {
        return m_state.entry.length < WordFormat::kFloatingDigits;
    }
    const int32_t fracDigits = Format().FracDigits();
    if (fracDigits == 0) {
        return false; // the integer words take no fraction digits
    }
    // The fraction digits typed so far.
    return m_state.entry.length - m_state.entry.exponent - 1 < fracDigits;
}

void Calculator::EnterDigit(int32_t digit) {
    if (digit >= 10 && m_settings.radix == 10) {
        return;
    }
    if (m_state.entryState == EntryState::Nothing || m_state.entryState == EntryState::SetValue) {
        ClearNumber(m_state.entry, m_settings.radix);
        m_state.showAccumulator = false;
        m_state.entryState = EntryState::LeadingZero;
    }
    switch (m_state.entryState) {
    case EntryState::LeadingZero:
        if (digit != 0) { // leading zeros are never stored
            m_state.entry.digits[0] = digit;
            m_state.entry.length = 1;
            m_state.entryState = EntryState::IntegerDigits;
        }
        break;
    case EntryState::IntegerDigits:
        if (HasRoomForDigit()) {
            m_state.entry.digits[m_state.entry.length] = digit;
            m_state.entry.length += 1;
            m_state.entry.exponent += 1;
        }
        break;
    case EntryState::FractionDigits:
        if (HasRoomForDigit()) {
            m_state.entry.digits[m_state.entry.length] = digit;
            m_state.entry.length += 1;
            if (m_state.entry.length == 1) {
                m_state.entry.exponent = -1; // begun with the point
            }
        }
        break;
    default: break;
    }
}

void Calculator::EnterPoint() {
    if (m_state.entryState == EntryState::Nothing || m_state.entryState == EntryState::SetValue) {
        ClearNumber(m_state.entry, m_settings.radix);
        m_state.showAccumulator = false;
    }
    m_state.entryState = EntryState::FractionDigits;
}

// Backspace takes back the last character of the entry as typed: its integer digits (leading
// zeros are not stored), perhaps a point, its fraction digits. "0.05" goes back to "0.0",
// "0." and then, with nothing left, to a typed zero. A value that was not typed (nothing
// entered, a typed zero, a finished value) stays as it is.
void Calculator::TakeBack() {
    DigitNumber& entry = m_state.entry;
    switch (m_state.entryState) {
    case EntryState::IntegerDigits:
        entry.length -= 1;
        entry.exponent -= 1;
        if (entry.length == 0) {
            ClearNumber(entry, m_settings.radix);
            m_state.entryState = EntryState::LeadingZero;
        }
        break;
    case EntryState::FractionDigits: {
        // With the point pressed, the integer digits are exponent + 1 of them; begun with the
        // point (exponent -1), none.
        const int32_t integerDigits = entry.length == 0 ? 0 : entry.exponent + 1;
        if (entry.length > integerDigits) {
            entry.length -= 1; // a fraction digit
            if (entry.length == 0) {
                entry.exponent = 0; // the empty entry of "0."
            }
        } else if (entry.length > 0) {
            m_state.entryState = EntryState::IntegerDigits; // the point
        } else {
            ClearNumber(entry, m_settings.radix); // the point of "0.", and nothing is left
            m_state.entryState = EntryState::LeadingZero;
        }
        break;
    }
    default: break;
    }
}

// C clears the entry only, so a calculation can go on with a new right operand. The zero is
// of radix 10 whatever the input radix: it reads the same in both.
void Calculator::ClearEntry() {
    ClearNumber(m_state.entry, 10);
    m_state.entryState = EntryState::Nothing;
    m_state.showAccumulator = false;
}

// AC also clears the accumulator, the pending operator and the error latch; the operand,
// the memory and afterEquals stay.
void Calculator::ClearAll() {
    ClearNumber(m_state.entry, 10);
    ClearNumber(m_state.accumulator, 10);
    m_state.pendingOp = Operator::None;
    m_state.entryState = EntryState::Nothing;
    m_state.showAccumulator = false;
    m_state.errorLatched = false;
    EndChain(); // the tape's calculation begins anew
}
