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
constexpr CommandCode Not = 32; // inverts every bit of the value's word or integer
// Operators that turn the word's pattern; their pending operators are not code - 20.
constexpr CommandCode RotateLeft = 33;
constexpr CommandCode RotateRight = 34;
// Steps on the word's pattern that act at once, as NOT does: three counts of bits, entered as
// values, and two patterns rearranged.
constexpr CommandCode BitCount = 35;
constexpr CommandCode LeadingZeros = 36;
constexpr CommandCode TrailingZeros = 37;
constexpr CommandCode ByteSwap = 38;
constexpr CommandCode BitReverse = 39;
// The bits panel: the value on display as the pattern of the nearest IEEE 754 float of the
// word's width, and the flip of bit n, FlipBit + n for n from 0 to 127.
constexpr CommandCode FromFloat = 40;
constexpr CommandCode FlipBit = 1000;
constexpr CommandCode LastFlipBit = FlipBit + 127;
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

// The pending operator (the state field pendingOp). Add to Mod follow their command code minus
// 20, the rotates do not (their codes are 33 and 34). And to RotateRight act on the words of
// their operands while a word is chosen; without one, And to Mod act on the integer parts of
// the values (Mod on the values themselves), and the rotates need a word.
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
    RotateLeft = 10,
    RotateRight = 11,
};

// Whether an operator acts on the words of its operands (AND to the rotates) rather than on
// their values (+ - x /), while a word is chosen.
constexpr bool IsWordOperator(Operator op) { return op >= Operator::And; }

// Whether an operator has nothing to act on without a word: the rotates turn a word's bits.
constexpr bool NeedsWord(Operator op) { return op >= Operator::RotateLeft; }

// The operator that an operator command requests, or none for any other code.
constexpr std::optional<Operator> OperatorOf(CommandCode code) {
    if (code >= Command::Add && code <= Command::Mod) {
        return static_cast<Operator>(code - Command::Add);
    }
    if (code == Command::RotateLeft) {
        return Operator::RotateLeft;
    }
    if (code == Command::RotateRight) {
        return Operator::RotateRight;
    }
    return std::nullopt;
}

// The command code of an operator (None has none: -1 is returned, which is equals).
constexpr CommandCode CodeOf(Operator op) {
    switch (op) {
    case Operator::RotateLeft: return Command::RotateLeft;
    case Operator::RotateRight: return Command::RotateRight;
    case Operator::None: return Command::Equals;
    default: return Command::Add + static_cast<CommandCode>(op);
    }
}

// The unary steps on the word's pattern that act at once, as NOT does.
constexpr bool IsPatternStep(CommandCode code) {
    return code >= Command::BitCount && code <= Command::BitReverse;
}

// Whether a command turns or counts the bits of a word, and so has nothing to act on without
// one (in the floating format): the rotates and the steps on the pattern. AND to Mod and NOT
// act on values there.
constexpr bool NeedsWord(CommandCode code) {
    const std::optional<Operator> op = OperatorOf(code);
    return (op && NeedsWord(*op)) || IsPatternStep(code);
}
