// Start-up, the settings dialog's OK, and the settings as the settings file stores them.
#include "Calculator.h"

#include <cassert>

namespace {

// The power table is the same for every calculator; it is built once per process.
void BuildPowerTablesOnce() {
    static bool built = false;
    if (!built) {
        BuildPowerTables();
        built = true;
    }
}

} // namespace

// The registers exist from construction on as zeros of radix 10; Start clears them again in
// the input radix.
Calculator::Calculator(CalculatorView& view) : m_view(view) {
    ClearNumber(entry, 10);
    ClearNumber(accumulator, 10);
    ClearNumber(operand, 10);
    ClearNumber(memory, 10);
}

void Calculator::Start(const Settings& loaded) {
    assert(loaded.Format().IsValid());
    assert(loaded.radix == 10 || loaded.radix == 16);
    widthMode = loaded.widthMode;
    signBit = loaded.signBit;
    syncDecimal = loaded.syncDecimal;
    roundToMinusInf = loaded.roundToMinusInf;
    radix = 10;
    m_view.SetLetterButtonsEnabled(false);
    if (loaded.radix == 16) {
        // The same path as a click on the hexadecimal radio button, then AC. The registers
        // are still zero, so the switch changes no value.
        ExecuteCommand(Command::HexInput);
        ExecuteCommand(Command::AllClear);
    }
    SetRow(Row::Decimal, kTitleText);
    SetRow(Row::Hex, kCreditText);
    m_view.SetMemoryRecallEnabled(false);
    m_view.SetIndicatorVisible(false);

    entryState = EntryState::Nothing;
    pendingOp = Operator::None;
    afterEquals = 0;
    showAccumulator = 0;
    errorLatched = 0;
    binaryShown = 0;

    BuildPowerTablesOnce();
    SetRestingPrecision();
    ClearNumber(entry, radix);
    ClearNumber(accumulator, radix);
    ClearNumber(operand, radix);
    ClearNumber(memory, radix);
}

void Calculator::AcceptSettings(int32_t newWidthMode, int32_t newSignBit, int32_t newSyncDecimal,
                                int32_t newRoundToMinusInf) {
    assert(WordFormat(newWidthMode).IsValid());
    widthMode = newWidthMode;
    signBit = newSignBit;
    syncDecimal = newSyncDecimal;
    roundToMinusInf = newRoundToMinusInf;
    if (entryState != EntryState::Nothing) {
        FitToInputWord(entry);
        entryState = EntryState::SetValue; // the entry is now a finished value
    }
    FitToInputWord(accumulator);
    FitToInputWord(operand);
    ExecuteCommand(Command::Refresh);
}

Settings Calculator::CurrentSettings() const {
    return Settings{widthMode, signBit, syncDecimal, roundToMinusInf, radix};
}
