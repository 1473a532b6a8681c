// ExecuteCommand: the error gate, the command's own step, and the refresh that ends each call.
#include "Calculator.h"

namespace {

constexpr int32_t kLastDigit = 15;

} // namespace

void Calculator::ExecuteCommand(CommandCode code) { ExecuteCommands({&code, 1}); }

// While an error is latched only AC acts, and C counts as AC. Anything else changes nothing at
// all, not even the bit-view flag, and the rows keep "Error".
bool Calculator::PassesErrorGate(CommandCode& code) const {
    if (!m_state.errorLatched) {
        return true;
    }
    if (code == Command::Clear) {
        code = Command::AllClear;
    }
    return code == Command::AllClear;
}

void Calculator::ExecuteCommands(std::span<const CommandCode> codes) {
    bool ran = false;
    for (CommandCode code : codes) {
        if (!PassesErrorGate(code)) {
            continue;
        }
        m_state.binaryShown = false;
        const StepOutcome outcome = RunStep(code);
        if (outcome != StepOutcome::Refresh) {
            // The step failed: "Error" on both rows instead of the refresh, and the rest is
            // not run. A division by zero and the root of a negative value latch it.
            if (outcome == StepOutcome::LatchedError) {
                m_state.errorLatched = true;
            }
            ShowError();
            return;
        }
        ran = true;
    }
    if (ran) {
        FinishCommand();
    }
}

// A value entered as a finished one passes the same gate and ends as every command does.
void Calculator::EnterValue(const DigitNumber& value) {
    CommandCode code = Command::Refresh;
    if (!PassesErrorGate(code)) {
        return;
    }
    m_state.binaryShown = false;
    SetFinishedEntry(value);
    FinishCommand();
}

// The end of a command that ran: the decimal value follows the word (a named step, since it
// changes a register), then the rows are worked out from the registers, kept and drawn; then
// the tape takes the entry of an equals, with the rows as shown.
void Calculator::FinishCommand() {
    if (FollowsWordInDecimal()) {
        const std::optional<DigitNumber> followedWord = FollowWordInDecimal();
        Show(Refresh(followedWord ? &*followedWord : nullptr));
    } else {
        Show(Refresh());
    }
    if (!m_chain.Empty()) {
        FinishTapeStep();
    }
}

// The command's own step, and what it leaves to draw.
StepOutcome Calculator::RunStep(CommandCode code) {
    if (code >= 0 && code <= kLastDigit) {
        EnterDigit(code);
        return StepOutcome::Refresh;
    }
    // The operations that turn or count a word's bits have nothing to act on without a word.
    if (NeedsWord(code) && !Format().HasWord()) {
        RefuseWithoutWord();
        return StepOutcome::Refresh;
    }
    if (const std::optional<Operator> op = OperatorOf(code)) {
        return ApplyOperator(*op);
    }
    if (IsPatternStep(code)) {
        ApplyPatternStep(code);
        return StepOutcome::Refresh;
    }
    if (code >= Command::FlipBit && code <= Command::LastFlipBit) {
        FlipWordBit(code - Command::FlipBit);
        return StepOutcome::Refresh;
    }
    switch (code) {
    case Command::Point: EnterPoint(); return StepOutcome::Refresh;
    case Command::Backspace: TakeBack(); return StepOutcome::Refresh;
    case Command::Clear: ClearEntry(); return StepOutcome::Refresh;
    case Command::AllClear: ClearAll(); return StepOutcome::Refresh;
    case Command::Not: InvertWord(); return StepOutcome::Refresh;
    case Command::FromFloat: EnterFloatPattern(); return StepOutcome::Refresh;
    case Command::Equals: return ApplyEquals();
    case Command::SquareRoot: return TakeSquareRoot();
    case Command::ChangeSign: ChangeSign(); return StepOutcome::Refresh;
    case Command::MemoryRecall: RecallMemory(); return StepOutcome::Refresh;
    case Command::MemoryAdd: return AddToMemory(false);
    case Command::MemorySubtract: return AddToMemory(true);
    case Command::MemoryClear: ClearMemory(); return StepOutcome::Refresh;
    case Command::DecimalInput: SwitchRadix(10); return StepOutcome::Refresh;
    case Command::HexInput: SwitchRadix(16); return StepOutcome::Refresh;
    default: return StepOutcome::Refresh; // 100 and every unknown code: the refresh alone
    }
}
