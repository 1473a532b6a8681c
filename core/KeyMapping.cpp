// The key mapping of the main window, shared by the window and the headless driver.
#include "Calculator.h"

std::optional<CommandCode> MapKey(char key) {
    // Compared as a signed 8-bit value: every byte from 128 up is negative and sends nothing.
    // NOLINTNEXTLINE(bugprone-signed-char-misuse): negative on purpose, as said above.
    const int c = static_cast<signed char>(key);
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    switch (c) {
    case 27: return Command::Clear; // Esc is C, not AC
    case 8: return Command::Backspace;
    case 13:
    case '=': return Command::Equals; // as every calculator takes it
    case '.': return Command::Point;
    case '+': return Command::Add;
    case '-': return Command::Subtract;
    case '*': return Command::Multiply;
    case '/': return Command::Divide;
    case 's':
    case 'S': return Command::SquareRoot;
    case 'r':
    case 'R': return Command::ChangeSign;
    case '[': return Command::MemoryAdd;
    case ']': return Command::MemorySubtract;
    case '\\': return Command::MemoryRecall;
    case '^': return Command::MemoryClear;
    case '&': return Command::And;
    case '|': return Command::Or;
    case 'x':
    case 'X': return Command::Xor;
    case '<': return Command::ShiftLeft;
    case '>': return Command::ShiftRight;
    case '%': return Command::Mod;
    case '~': return Command::Not;
    case ':': return Command::RotateLeft;
    case ';': return Command::RotateRight;
    case '#': return Command::BitCount;
    case 'l':
    case 'L': return Command::LeadingZeros;
    case 't':
    case 'T': return Command::TrailingZeros;
    case '@': return Command::ByteSwap;
    case '$': return Command::BitReverse;
    default: break;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}
