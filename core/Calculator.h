// The calculator core: the key mapping, the registers and state, what the calculator shows, and
// the one command routine ExecuteCommand that every window action goes through.
#pragma once

#include "Commands.h"
#include "DigitNumber.h"
#include "RowText.h"
#include "Tape.h"
#include "WordBits.h"
#include "WordValue.h"
#include "WordWidth.h"

#include <cstdint>
#include <optional>
#include <span>

// The key mapping of the main window: one typed 8-bit character in, one code or none out.
std::optional<CommandCode> MapKey(char key);

constexpr const char* kTitleText = "Tavolin ver.1.00 rel.3";
constexpr const char* kCreditText = "(C) 2026 Tavolin authors";
constexpr const char* kErrorText = "Error";

enum class Row { Decimal, Hex }; // Label1, Label2

// What the calculator shows, kept by the calculator: the two rows, the memory indicator with the
// MR button, and for the bits panel the word of the value on display. The window and the
// driver draw it and read it here; only commands change it.
struct DisplayState {
    // The decimal row (Label1) and the hexadecimal row (Label2). Whoever makes a display state
    // writes both, so they are not cleared first (a refresh is made at every command).
    char rows[2][kRowBufferSize];
    bool memoryShown = false; // the "M" indicator shown and MR enabled
    WordContext word;         // the format in force
    // The bit pattern of the word of the value on display, as the hexadecimal row reads it;
    // none in the floating format, while "Error" shows and before the first command.
    std::optional<WordBits> pattern;

    const char* RowText(Row row) const { return rows[row == Row::Decimal ? 0 : 1]; }
    char* RowText(Row row) { return rows[row == Row::Decimal ? 0 : 1]; }
    // Copies text to a row, cut to the row's buffer.
    void SetRowText(Row row, const char* text);
};

// What the core needs of its window, and nothing more: it draws what the calculator shows.
class CalculatorView {
public:
    virtual ~CalculatorView() = default;
    virtual void SetRowText(Row row, const char* text) = 0;
    virtual void SetIndicatorText(const char* text) = 0;
    virtual void SetIndicatorVisible(bool visible) = 0;
    virtual void SetMemoryRecallEnabled(bool enabled) = 0;
    virtual void SetLetterButtonsEnabled(bool enabled) = 0;
    // A command that has nothing to act on in the format in force (a rotate without a word):
    // the window beeps.
    virtual void Beep() {}
    // What the calculator shows has changed (at the end of every command and at the start),
    // just after both rows were drawn: a view that shows more than the rows (the bits panel)
    // draws it from here.
    virtual void ShowDisplay(const DisplayState&) {}
    // An equals has added an entry to the tape, its newest (tape.Newest(1)), at the end of
    // its command, once the rows show its result: a window that keeps the tape in a file
    // appends it there.
    virtual void TapeEntryAdded(const Tape& /*tape*/) {}
};

// A window that draws nothing: for the programs that read what the calculator shows from the
// calculator itself (the terminal programs, the benchmarks).
class HeadlessView : public CalculatorView {
public:
    void SetRowText(Row, const char*) override {}
    void SetIndicatorText(const char*) override {}
    void SetIndicatorVisible(bool) override {}
    void SetMemoryRecallEnabled(bool) override {}
    void SetLetterButtonsEnabled(bool) override {}
};

// Where number entry stands (the state field entryState).
enum class EntryState : int32_t {
    Nothing = 0,        // nothing entered since the last operator, equals, C or AC
    LeadingZero = 1,    // a leading zero typed; the entry holds no digit yet
    IntegerDigits = 2,  // integer digits being typed
    FractionDigits = 3, // the point pressed: further digits are fraction digits
    SetValue = 4,       // a finished value set by a command (MR, a root, +/-, M+, ...)
};

// What a command's own step leaves for ExecuteCommand to draw: the refresh, or "Error" on both
// rows instead, latched or not.
enum class StepOutcome { Refresh, Error, LatchedError };

// The five settings, in the order of the settings file.
struct Settings {
    int32_t widthMode = WordFormat::kFloatingMode; // what it means: Format()
    bool signBit = false;
    bool syncDecimal = false;
    bool roundToMinusInf = false;
    int32_t radix = 10; // input radix, 10 or 16

    constexpr WordFormat Format() const { return WordFormat(widthMode); }
    // The word's rules that these settings choose.
    constexpr WordContext Word() const { return {Format(), signBit, roundToMinusInf}; }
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

    // A click on the n-th newest tape entry (1 = the newest): its value entered as MR enters
    // the memory, converted to the input radix if it was recorded in the other. Nothing when
    // the tape has fewer entries, and nothing while an error is latched.
    void ReuseTapeEntry(size_t newest);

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
    const DisplayState& Shown() const { return m_display; }
    // The value that the rows show, exactly as held: the result while showAccumulator is set,
    // otherwise the entry.
    const DigitNumber& ShownValue() const;
    // The tape of what equals computed. The window also adds the entries that it reads from
    // its file, and clears it.
    const Tape& RecordedTape() const { return m_tape; }
    Tape& RecordedTape() { return m_tape; }

    // Puts back settings and a state taken before through CurrentSettings() and State(), with
    // no command and nothing drawn: a benchmark repeats one command from the same state, and a
    // test fixture sets up a state that no key sequence reaches.
    void Restore(const Settings& settings, const CalculatorState& state);

private:
    // The frame of every command: the error gate (while an error is latched only AC acts, and
    // C counts as AC; it may change code), and the end of a command that ran: the
    // synchronised decimal value, then the refresh, stored and drawn.
    bool PassesErrorGate(CommandCode& code) const;
    void FinishCommand();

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
    void ApplyPatternStep(CommandCode code);
    void RefuseWithoutWord();
    void FlipWordBit(int32_t bit);
    void EnterFloatPattern();
    void ChangeSign();
    void RecallMemory();
    void SetFinishedEntry(const DigitNumber& value);
    StepOutcome AddToMemory(bool subtract);
    void ClearMemory();
    void SwitchRadix(int32_t targetRadix);

    // Helpers of single steps.
    bool HasRoomForDigit() const;
    StepOutcome Compute(Operator op, const DigitNumber& right, DigitNumber& result) const;
    StepOutcome ComputeOnWords(Operator op, const DigitNumber& right, DigitNumber& result) const;
    StepOutcome ComputeOnValues(Operator op, const DigitNumber& right, DigitNumber& result) const;
    void WriteWordResult(const WordUnits& units, DigitNumber& result) const;

    // With the synchronised decimal value, a finished value in decimal input takes the decimal
    // reading of its word: the step that ExecuteCommands runs before the refresh. Gives the
    // word when it changed a register.
    std::optional<DigitNumber> FollowWordInDecimal();
    // Whether the settings ask for it: the synchronised decimal value, a word, decimal input.
    bool FollowsWordInDecimal() const {
        return m_settings.syncDecimal && m_settings.radix == 10 && Format().HasWord();
    }

    // The display refresh and its three sources: what the rows show, from the registers; the
    // word of the value on display when FollowWordInDecimal has just worked it out.
    DisplayState Refresh(const DigitNumber* followedWord = nullptr) const;
    void RefreshTyping(DisplayState& display) const;
    void RefreshSetValue(DisplayState& display, const DigitNumber* followedWord) const;
    void RefreshResult(DisplayState& display, const DigitNumber* followedWord) const;
    void WriteRounded(const DigitNumber& value, char* text) const;
    void SetPattern(DisplayState& display, const DigitNumber& word) const;
    // "Error" on both rows.
    DisplayState ErrorDisplay() const;

    // What the steps share (StepHelpers.cpp).
    void Show(const DisplayState& display);
    void ShowError();
    void DropRepeat();
    DigitNumber EnteredValue() const;
    // The value that a unary command acts on (the accumulator when nothing was entered, else
    // the entry as arithmetic reads it), and what it leaves: the result as a finished entry.
    DigitNumber UnaryOperand() const;
    void SetUnaryResult(const DigitNumber& result);
    // The word format in force, and the word of the input radix: FitWidth in hexadecimal
    // input, nothing in decimal input.
    WordFormat Format() const { return m_word.format; }
    void FitToInputWord(DigitNumber& number) const;
    void ShowMemoryIndicator();

    // The tape's share of the steps (TapeRecording.cpp): the operator and equals steps put
    // their operands and operators into the chain; the end of the command records the entry
    // that an equals left due, with the rows as shown; "Error" and AC end the chain.
    TapeFormat FormatInForce() const { return {m_settings.radix, m_word, m_settings.syncDecimal}; }
    void ChainOperand(const DigitNumber& right);
    void ChainOperator(Operator op);
    void ChainEquals();
    void FinishTapeStep();
    void EndChain();

    // The settings change: the word context follows them.
    void ApplySettings(const Settings& settings);

    CalculatorView& m_view;
    Settings m_settings;
    WordContext m_word; // made from m_settings by ApplySettings
    CalculatorState m_state;
    DisplayState m_display{}; // the rows empty until Start
    Tape m_tape;
    TapeChain m_chain;
    bool m_tapeEntryDue = false; // an equals has computed: its entry is recorded at the end
};
