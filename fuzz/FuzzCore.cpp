// fuzz_core: settings and then a sequence of commands, bit-view presses and releases and
// settings changes, with the core's invariants checked after each one.
//
// Input: five bytes of settings, then one action per byte, so that a seed reads like keys:
// "6000012+3=" is the floating format with decimal input, then 1, 2, +, 3, equals.
//   settings  widthMode = (byte - '0') mod 7 ('0' to '6'), the flags byte & 1 ('0', '1'),
//             the input radix 16 when byte & 1, else 10;
//   =  equals       ~  C (Esc)       @  AC          $  decimal input   #  hexadecimal input
//   %  refresh      <  bit view press               >  bit view release
//   !wsyf  settings OK with four more bytes read as above
//   {....  any command code: four more bytes, a little-endian signed 32-bit integer
//   ?.     a small command code: one more byte, as a signed 8-bit integer
//   "n...  a pasted text: one more byte n, then n mod 64 bytes of text
//   anything else: the key mapping of the main window, and for a byte that sends nothing a
//   code of the command table, chosen by the byte.
#include "CoreChecks.h"
#include "ValueChecks.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

namespace {

// At most this many actions per input, so that each run stays short.
constexpr size_t kMaxActions = 2000;

constexpr CommandCode kCodes[] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,  11,   12,   13,   14,   15,   16,   17, 20,
    21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31,  32,   33,   34,   35,   36,   37,   38, 39,
    40, -1, 50, 51, 52, 53, 60, 61, 98, 99, 100, 1000, 1007, 1015, 1031, 1063, 1127,
};

class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool Empty() const { return m_position == m_size; }
    uint8_t Next() { return Empty() ? 0 : m_data[m_position++]; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_position = 0;
};

int32_t WidthModeOf(uint8_t byte) { return static_cast<uint8_t>(byte - '0') % 7; }

bool FlagOf(uint8_t byte) { return (byte & 1) != 0; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes bytes(data, size);
    Settings settings;
    settings.widthMode = WidthModeOf(bytes.Next());
    settings.signBit = FlagOf(bytes.Next());
    settings.syncDecimal = FlagOf(bytes.Next());
    settings.roundToMinusInf = FlagOf(bytes.Next());
    settings.radix = FlagOf(bytes.Next()) ? 16 : 10;

    CheckingView view;
    Calculator calculator(view);
    CheckedStart(calculator, view, settings);

    for (size_t actions = 0; actions < kMaxActions && !bytes.Empty(); ++actions) {
        const uint8_t byte = bytes.Next();
        switch (byte) {
        case '=': CheckedCommand(calculator, view, Command::Equals); break;
        case '~': CheckedCommand(calculator, view, Command::Clear); break;
        case '@': CheckedCommand(calculator, view, Command::AllClear); break;
        case '$': CheckedCommand(calculator, view, Command::DecimalInput); break;
        case '#': CheckedCommand(calculator, view, Command::HexInput); break;
        case '%': CheckedCommand(calculator, view, Command::Refresh); break;
        case '<': CheckedBitsDown(calculator, view); break;
        case '>': CheckedBitsUp(calculator, view); break;
        case '!': {
            // The dialog chooses four of the settings; the input radix stays.
            Settings chosen = calculator.CurrentSettings();
            chosen.widthMode = WidthModeOf(bytes.Next());
            chosen.signBit = FlagOf(bytes.Next());
            chosen.syncDecimal = FlagOf(bytes.Next());
            chosen.roundToMinusInf = FlagOf(bytes.Next());
            CheckedSettings(calculator, view, chosen);
            break;
        }
        case '{': {
            uint32_t code = 0;
            for (int i = 0; i < 4; ++i) {
                code |= static_cast<uint32_t>(bytes.Next()) << (8 * i);
            }
            CheckedCommand(calculator, view, static_cast<CommandCode>(code));
            break;
        }
        case '"': {
            std::string text;
            for (int n = bytes.Next() % 64; n > 0 && !bytes.Empty(); --n) {
                text += static_cast<char>(bytes.Next());
            }
            CheckedPaste(calculator, view, text);
            break;
        }
        case '?': CheckedCommand(calculator, view, static_cast<int8_t>(bytes.Next())); break;
        default:
            if (const std::optional<CommandCode> code = MapKey(static_cast<char>(byte))) {
                CheckedCommand(calculator, view, *code);
            } else {
                CheckedCommand(calculator, view, kCodes[byte % std::size(kCodes)]);
            }
            break;
        }
    }
    // The copy and paste of the final row; once per input, since it runs a second calculator.
    CheckCopyThenPaste(calculator, view);
    return 0;
}
