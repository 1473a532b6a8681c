// The calculator core: command codes, the key mapping, the registers and state, and the one
// command routine ExecuteCommand that every window action goes through.
#pragma once

#include "DigitNumber.h"
#include "WordWidth.h"

#include <cstdint>
#include <optional>
#include <span>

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

// The key mapping of the main window: one typed 8-bit character in, one code or none out.
std::optional<CommandCode> MapKey(char key);

constexpr const char* kTitleText = "Tavolin ver.1.00 rel.3";
constexpr const char* kCreditText = "(C) 2026 Tavolin authors";
constexpr const char* kErrorText = "Error";
constexpr int kRowBufferSize = 50;

enum class Row { Decimal, Hex }; // Label1, Label2

struct WordUnits; // a word's value in units of its last place (WordBits.h)

// What the core needs of its window, and nothing more.
class CalculatorView {
public:
    virtual ~CalculatorView() = default;
    virtual void SetRowText(Row row, const char* text) = 0;
    virtual void SetIndicatorText(const char* text) = 0;
    virtual void SetIndicatorVisible(bool visible) = 0;
    virtual void SetMemoryRecallEnabled(bool enabled) = 0;
    virtual void SetLetterButtonsEnabled(bool enabled) = 0;
};

// Where number entry stands (the state field entryState).
enum class EntryState : int32_t {
    Nothing = 0,        // nothing entered since the last operator, equals, C or AC
    LeadingZero = 1,    // a leading zero typed; the entry holds no digit yet
    IntegerDigits = 2,  // integer digits being typed
    FractionDigits = 3, // the point pressed: further digits are fraction digits
    SetValue = 4,       // a finished value set by a command (MR, a root, +/-, M+, ...)
};

// The pending operator (the state field pendingOp); Add to Mod follow their command code minus
// 20, the rotates do not (their codes are 33 and 34). And to RotateRight act on the word of
// their operands and exist only while a word is chosen.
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
// their values (+ - x /).
constexpr bool IsWordOperator(Operator op) { return op >= Operator::And; }

// What a command's own step leaves for ExecuteCommand to draw: the refresh, or "Error" on both
// rows instead, latched or not.
enum class StepOutcome { Refresh, Error, LatchedError };

// The five settings, in the order of the settings file.
struct Settings {
    int32_t widthMode = WordFormat::kFloatingMode; // what it means: Format()
    int32_t signBit = 0;
    int32_t syncDecimal = 0;
    int32_t roundToMinusInf = 0;
    int32_t radix = 10; // input radix, 10 or 16

    constexpr WordFormat Format() const { return WordFormat(widthMode); }
    bool operator==(const Settings&) const = default;
};

// What the calculator keeps between commands besides its settings: the state fields and the
// four registers, in the order of the main window's fields.
struct CalculatorState {
    // State fields.
    EntryState entryState = EntryState::Nothing;
    Operator pendingOp = Operator::None;
    bool afterEquals = false;     // an equals has finished: a new number starts a new calculation
    bool showAccumulator = false; // the rows show the accumulator, not the entry
    bool errorLatched = false;    // "Error" latched (division by zero, negative root) until AC
    bool binaryShown = false;     // the bit view covers the hexadecimal row

    // Registers.
    DigitNumber entry{};
    DigitNumber accumulator{};
    DigitNumber operand{};
    DigitNumber memory{};

    // Equal state fields, and registers of equal records: sign flag, length, exponent, radix
    // and the digit words in use (the words past length carry no meaning).
    bool operator==(const CalculatorState& other) const;
};

class Calculator {
public:
    explicit Calculator(CalculatorView& view);

    // The core's share of start-up: applies the loaded settings (a stored input radix of 16
    // takes the path of commands 61 and 99), shows the title and credit rows, resets the
    // state and clears the registers.
    void Start(const Settings& loaded);

    void ExecuteCommand(CommandCode code);

    // Runs the codes one after the other as one command, as a paste types a number: each
    // passes the error gate and runs its own step as ExecuteCommand runs it, and the rows are
    // redrawn once, at the end. A step that shows "Error" ends the run there.
    void ExecuteCommands(std::span<const CommandCode> codes);

    // Enters a value as a finished one, as MR enters the memory: fitted to the word in
    // hexadecimal input, then the rows redrawn. A pasted number in scientific form comes this
    // way. While an error is latched it does nothing.
    void EnterValue(const DigitNumber& value);

    // The most integer digits that typing takes in the input radix and word width: 40, or in
    // hexadecimal input the integer digits of the word.
    int32_t EntryIntegerDigits() const;

    // The bit view of the hexadecimal row, while a mouse button or Ctrl+B is held on it: shows
    // the word of the value on display in bits, and ends it with a refresh.
    void ShowBitView();
    void EndBitView();

    // The settings dialog closed with OK: takes the word format and the three options of
    // chosen, fits the registers to the new word width and redraws both rows. The input radix
    // is not the dialog's to change: chosen.radix is the current one.
    void AcceptSettings(const Settings& chosen);

    // What the window, the driver and the tests read; only commands change it.
    const Settings& CurrentSettings() const { return m_settings; }
    const CalculatorState& State() const { return m_state; }

    // Puts back settings and a state taken before through CurrentSettings() and State(), with
    // no command and nothing drawn: a benchmark repeats one command from the same state, and a
    // test fixture sets up a state that no key sequence reaches.
    void Restore(const Settings& settings, const CalculatorState& state);

private:
    // The command's own step of each family. The steps that can fail say so; none draws
    // "Error" itself.
    StepOutcome RunStep(CommandCode code);
    void EnterDigit(int32_t digit);
    void EnterPoint();
    void TakeBack();
    void ClearEntry();
    void ClearAll();
    StepOutcome ApplyOperator(Operator op);
    StepOutcome ApplyEquals();
    StepOutcome TakeSquareRoot();
    void InvertWord();
    void ChangeSign();
    void RecallMemory();
    void SetFinishedEntry(const DigitNumber& value);
    StepOutcome AddToMemory(bool subtract);
    void ClearMemory();
    void SwitchRadix(int32_t targetRadix);

    // Helpers of single steps.
    bool HasRoomForDigit() const;
    bool Compute(Operator op, const DigitNumber& right, DigitNumber& result) const;
    bool ComputeOnWords(Operator op, const DigitNumber& right, DigitNumber& result) const;
    DigitNumber WordOf(const DigitNumber& value) const;
    std::optional<WordUnits> DecimalUnitsOf(const DigitNumber& value) const;
    WordUnits WordUnitsOf(const DigitNumber& value) const;
    void WriteWordResult(const WordUnits& units, DigitNumber& result) const;

    // The display refresh and its three sources.
    void Refresh();
    void RefreshTyping();
    void RefreshSetValue();
    void RefreshResult();
    void ShowRounded(Row row, const DigitNumber& value);

    // What the steps share (StepHelpers.cpp).
    void SetRow(Row row, const char* text);
    void ShowError();
    void DropRepeat();
    const DigitNumber& ShownValue() const;
    DigitNumber EnteredValue() const;
    // The value that a unary command acts on (the accumulator when nothing was entered, else
    // the entry as arithmetic reads it), and what it leaves: the result as a finished entry.
    DigitNumber UnaryOperand() const;
    void SetUnaryResult(const DigitNumber& result);
    // The word width of the current settings, and the word of the input radix: FitWidth in
    // hexadecimal input, nothing in decimal input.
    WordFormat Format() const { return m_settings.Format(); }
    void FitWidth(DigitNumber& number) const;
    void FitToInputWord(DigitNumber& number) const;
    void FormatForWidth(const DigitNumber& number, char* text) const;
    void ShowMemoryIndicator();

    CalculatorView& m_view;
    Settings m_settings;
    CalculatorState m_state;
};
