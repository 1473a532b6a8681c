// The memory: MR, M+, M-, MC, and the "M" indicator with the MR button.
#include "Calculator.h"
#include "CoreInternal.h"
#include "PrecisionContexts.h"

void Calculator::RecallMemory() {
    if (m_state.memory.length == 0) {
        return; // also the backslash key while MR is disabled
    }
    SetFinishedEntry(m_state.memory); // the memory is fitted to the word only when recalled
}

// A value becomes the entry as a finished value, fitted to the word in hexadecimal input, and
// the rows show it; right after equals it ends the repeat.
void Calculator::SetFinishedEntry(const DigitNumber& value) {
    m_state.entry = value;
    FitToInputWord(m_state.entry);
    m_state.entryState = EntryState::SetValue;
    m_state.showAccumulator = false;
    DropRepeat();
}

// M+ and M- add the number on display: the accumulator when nothing was entered, else the
// entry, which becomes a finished value. The value is normalised in both radices, so that a
// typed zero such as "0.0" leaves no raw zero in the memory and never lights the indicator.
StepOutcome Calculator::AddToMemory(bool subtract) {
    if (m_state.entryState != EntryState::Nothing) {
        FitToInputWord(m_state.entry);
        NormalizeNumber(m_state.entry);
        m_state.entryState = EntryState::SetValue;
    }
    const DigitNumber& value =
        m_state.entryState == EntryState::Nothing ? m_state.accumulator : m_state.entry;
    DigitNumber sum{};
    if (subtract) {
        SubNumbers(m_state.memory, value, sum, kRestingPrecision);
    } else {
        AddNumbers(m_state.memory, value, sum, kRestingPrecision);
    }
    // Neither a value nor a memory beyond the range is taken: the memory could not be shown,
    // and a switch of input radix would turn it into zero. This also keeps MR, M+ repeated
    // from growing its exponent without bound.
    if (!IsDrawable(value) || !IsDrawable(sum)) {
        return StepOutcome::Error; // the memory keeps its value; nothing is latched
    }
    m_state.memory = sum;
    ShowMemoryIndicator();
    return StepOutcome::Refresh;
}

void Calculator::ClearMemory() {
    ClearNumber(m_state.memory, m_settings.radix);
    ShowMemoryIndicator();
}
