// ExecuteCommand: the error gate, the command's own step, and the refresh that ends each call.
#include "Calculator.h"

namespace {

constexpr int32_t kLastDigit = 15;

} // namespace

void Calculator::ExecuteCommand(CommandCode code) {
    // While an error is latched only AC acts, and C counts as AC. Anything else changes
    // nothing at all, not even the bit-view flag, and the rows keep "Error".
    if (errorLatched == 1) {
        if (code == Command::Clear) {
            code = Command::AllClear;
        }
        if (code != Command::AllClear) {
            return;
        }
    }
    binaryShown = 0;

    bool refresh = true;
    if (code >= 0 && code <= kLastDigit) {
        EnterDigit(code);
    } else {
        switch (code) {
        case Command::Point: EnterPoint(); break;
        case Command::Clear: ClearEntry(); break;
        case Command::AllClear: ClearAll(); break;
        case Command::Add:
        case Command::Subtract:
        case Command::Multiply:
        case Command::Divide: refresh = ApplyOperator(code - Command::Add); break;
        case Command::Equals: refresh = ApplyEquals(); break;
        case Command::SquareRoot: refresh = TakeSquareRoot(); break;
        case Command::ChangeSign: ChangeSign(); break;
        case Command::MemoryRecall: RecallMemory(); break;
        case Command::MemoryAdd: refresh = AddToMemory(false); break;
        case Command::MemorySubtract: refresh = AddToMemory(true); break;
        case Command::MemoryClear: ClearMemory(); break;
        case Command::DecimalInput: SwitchToDecimal(); break;
        case Command::HexInput: SwitchToHex(); break;
        default: break; // 100 and every unknown code: the refresh alone
        }
    }
    if (refresh) {
        Refresh();
    }
}

void Calculator::ShowError() {
    SetRow(Row::Decimal, kErrorText);
    SetRow(Row::Hex, kErrorText);
}

void Calculator::LatchError() {
    errorLatched = 1;
    ShowError();
}

void Calculator::SetRow(Row row, const char* text) { m_view.SetRowText(row, text); }
