// The command vocabulary of the calculator core: the command codes that every window action
// becomes, and the operators that a code may leave pending.
#pragma once

#include <cstdint>
#include <optional>

using CommandCode = int32_t;

namespace Command {
constexpr CommandCode Equals = -1;
// 0 to 9 are the digits, 10 to 15 the hexadecimal digits A to F.
constexpr CommandCode Point = 16;
constexpr CommandCode Backspace = 17; // takes back the last digit or point typed
constexpr CommandCode Add = 20;
constexpr CommandCode Subtract = 21;
constexpr CommandCode Multiply = 22;
constexpr CommandCode Divide = 23;
// The programmer's operators on the word; like the four above, code = 20 + the pending operator.
constexpr CommandCode And = 24;
constexpr CommandCode Or = 25;
constexpr CommandCode Xor = 26;
constexpr CommandCode ShiftLeft = 27;
constexpr CommandCode ShiftRight = 28;
constexpr CommandCode Mod = 29;
constexpr CommandCode SquareRoot = 30;
constexpr CommandCode ChangeSign = 31;
constexpr CommandCode Not = 32; // inverts every bit of the word
constexpr CommandCode MemoryRecall = 50;
constexpr CommandCode MemoryAdd = 51;
constexpr CommandCode MemorySubtract = 52;
constexpr CommandCode MemoryClear = 53;
constexpr CommandCode DecimalInput = 60;
constexpr CommandCode HexInput = 61;
constexpr CommandCode Clear = 98;
constexpr CommandCode AllClear = 99;
constexpr CommandCode Refresh = 100;
} // namespace Command

// The pending operator (the state field pendingOp); each follows its command code minus 20.
// And to Mod act on the word of their operands and exist only while a word is chosen.
enum class Operator : int32_t {
    None = -1,
    Add = 0,
    Subtract = 1,
    Multiply = 2,
    Divide = 3,
    And = 4,
    Or = 5,
    Xor = 6,
    ShiftLeft = 7,
    ShiftRight = 8,
    Mod = 9,
};

// Whether an operator acts on the words of its operands (AND to Mod) rather than on their
// values (+ - x /).
constexpr bool IsWordOperator(Operator op) { return op >= Operator::And; }

// The operator that an operator command requests (code = 20 + the pending operator), or none
// for any other code.
constexpr std::optional<Operator> OperatorOf(CommandCode code) {
    if (code >= Command::Add && code <= Command::Mod) {
        return static_cast<Operator>(code - Command::Add);
    }
    return std::nullopt;
}

// Whether a command acts on the word of the value: the operators on words, and NOT.
constexpr bool IsWordCommand(CommandCode code) {
    const std::optional<Operator> op = OperatorOf(code);
    return (op && IsWordOperator(*op)) || code == Command::Not;
}
