// ExecuteCommand: the error gate, the command's own step, and the refresh that ends each call.
#include "Calculator.h"

namespace {

constexpr int32_t kLastDigit = 15;

} // namespace

void Calculator::ExecuteCommand(CommandCode code) { ExecuteCommands({&code, 1}); }

void Calculator::ExecuteCommands(std::span<const CommandCode> codes) {
    bool ran = false;
    for (CommandCode code : codes) {
        // While an error is latched only AC acts, and C counts as AC. Anything else changes
        // nothing at all, not even the bit-view flag, and the rows keep "Error".
        if (m_state.errorLatched == 1) {
            if (code == Command::Clear) {
                code = Command::AllClear;
            }
            if (code != Command::AllClear) {
                continue;
            }
        }
        m_state.binaryShown = 0;
        if (!RunStep(code)) {
            return; // the step has shown "Error": no refresh, and the rest is not run
        }
        ran = true;
    }
    if (ran) {
        Refresh();
    }
}

// The command's own step. Returns false when it has shown "Error".
bool Calculator::RunStep(CommandCode code) {
    if (code >= 0 && code <= kLastDigit) {
        EnterDigit(code);
        return true;
    }
    switch (code) {
    case Command::Point: EnterPoint(); return true;
    case Command::Clear: ClearEntry(); return true;
    case Command::AllClear: ClearAll(); return true;
    case Command::Add:
    case Command::Subtract:
    case Command::Multiply:
    case Command::Divide: return ApplyOperator(static_cast<Operator>(code - Command::Add));
    case Command::Equals: return ApplyEquals();
    case Command::SquareRoot: return TakeSquareRoot();
    case Command::ChangeSign: ChangeSign(); return true;
    case Command::MemoryRecall: RecallMemory(); return true;
    case Command::MemoryAdd: return AddToMemory(false);
    case Command::MemorySubtract: return AddToMemory(true);
    case Command::MemoryClear: ClearMemory(); return true;
    case Command::DecimalInput: SwitchToDecimal(); return true;
    case Command::HexInput: SwitchToHex(); return true;
    default: return true; // 100 and every unknown code: the refresh alone
    }
}
