// What the core does to its window and its fields beyond the two rows: start-up, the
// enabled states, the indicator, the bit-view flag and the gate.
#include "CoreTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(CalculatorState, StartInDecimal) {
    TestCalculator t(Word(2, 1, 10, 1, 1));
    EXPECT_FALSE(t.view.letterButtonsEnabled);
    EXPECT_FALSE(t.view.memoryRecallEnabled);
    EXPECT_FALSE(t.view.indicatorVisible);
    const Settings s = t.calculator.CurrentSettings();
    EXPECT_EQ(s.widthMode, 2);
    EXPECT_EQ(s.signBit, 1);
    EXPECT_EQ(s.syncDecimal, 1);
    EXPECT_EQ(s.roundToMinusInf, 1);
    EXPECT_EQ(s.radix, 10);
    EXPECT_EQ(t.calculator.State().entryState, EntryState::Nothing);
    EXPECT_EQ(t.calculator.State().pendingOp, Operator::None);
    EXPECT_EQ(t.calculator.State().memory.length, 0);
    EXPECT_EQ(t.calculator.State().accumulator.radix, 10);
}

TEST(CalculatorState, StartInHexadecimal) {
    TestCalculator t(kHex);
    EXPECT_TRUE(t.view.letterButtonsEnabled);
    EXPECT_FALSE(t.view.memoryRecallEnabled);
    EXPECT_FALSE(t.view.indicatorVisible);
    EXPECT_EQ(t.calculator.CurrentSettings().radix, 16);
    EXPECT_EQ(t.calculator.CurrentSettings().radix, 16);
    EXPECT_EQ(t.calculator.State().entry.radix, 16);
    EXPECT_EQ(t.calculator.State().memory.radix, 16);
    EXPECT_EQ(t.view.decimalRow, kTitleText);
    EXPECT_EQ(t.view.hexRow, kCreditText);
}

TEST(CalculatorState, LetterButtonsFollowTheRadix) {
    TestCalculator t(kDecimal);
    RunKeys(t.calculator, "{HEX}");
    EXPECT_TRUE(t.view.letterButtonsEnabled);
    RunKeys(t.calculator, "{DEC}");
    EXPECT_FALSE(t.view.letterButtonsEnabled);
    EXPECT_EQ(t.calculator.CurrentSettings().radix, 10);
}

TEST(CalculatorState, MemoryRecallFollowsTheIndicator) {
    TestCalculator t(kDecimal);
    RunKeys(t.calculator, "5[");
    EXPECT_TRUE(t.view.memoryRecallEnabled);
    EXPECT_TRUE(t.view.indicatorVisible);
    EXPECT_EQ(t.view.indicatorText, "M");
    RunKeys(t.calculator, "^");
    EXPECT_FALSE(t.view.memoryRecallEnabled);
    EXPECT_FALSE(t.view.indicatorVisible);
    RunKeys(t.calculator, "3[3]");
    EXPECT_FALSE(t.view.memoryRecallEnabled);
    EXPECT_FALSE(t.view.indicatorVisible);
}

// A switch of input radix that turns the memory into zero hides "M" and disables MR, as MC
// does. No command leaves such a memory any more (M+ refuses a value beyond 10^-99), so the
// fixture puts 10^-125, below 16^-100, into the memory directly.
TEST(CalculatorState, IndicatorFollowsAMemoryZeroedByASwitch) {
    TestCalculator t(kDecimal);
    RunKeys(t.calculator, "5[");
    ASSERT_EQ(t.view.Indicator(), "M");
    CalculatorState state = t.calculator.State();
    state.memory = ParseNumber("0." + std::string(124, '0') + "1", 10);
    t.calculator.Restore(t.calculator.CurrentSettings(), state);
    ASSERT_EQ(t.calculator.State().memory.exponent, -125);
    RunKeys(t.calculator, "{HEX}");
    EXPECT_EQ(t.calculator.State().memory.length, 0);
    EXPECT_EQ(t.view.Indicator(), "-");
    EXPECT_FALSE(t.view.memoryRecallEnabled);
    RunKeys(t.calculator, "7\\");
    EXPECT_EQ(t.view.decimalRow, "7.");
    // A memory that the switch keeps keeps its indicator.
    RunKeys(t.calculator, "[{DEC}{HEX}");
    EXPECT_EQ(t.view.Indicator(), "M");
    EXPECT_TRUE(t.view.memoryRecallEnabled);
}

// M+ and M- leave pendingOp, afterEquals and showAccumulator alone.
TEST(CalculatorState, MemoryKeepsTheCalculation) {
    TestCalculator t(kDecimal);
    RunKeys(t.calculator, "2+3{Enter}[");
    EXPECT_EQ(t.calculator.State().pendingOp, Operator::Add);
    EXPECT_TRUE(t.calculator.State().afterEquals);
    EXPECT_TRUE(t.calculator.State().showAccumulator);
    EXPECT_EQ(t.calculator.State().entryState, EntryState::Nothing);
}

TEST(CalculatorState, BitViewFlag) {
    TestCalculator t(Word(0, 1, 10));
    RunKeys(t.calculator, "5{BITS}");
    EXPECT_TRUE(t.calculator.State().binaryShown);
    RunKeys(t.calculator, "{RELEASE}");
    EXPECT_FALSE(t.calculator.State().binaryShown);
    EXPECT_EQ(t.view.hexRow, "5.");
    const int writes = t.view.rowWrites;
    RunKeys(t.calculator, "{RELEASE}"); // nothing is shown: the release does nothing
    EXPECT_EQ(t.view.rowWrites, writes);
    RunKeys(t.calculator, "{BITS}6");
    EXPECT_FALSE(t.calculator.State().binaryShown); // every command that runs clears it
}

TEST(CalculatorState, TheGateChangesNothing) {
    TestCalculator t(kDecimal);
    RunKeys(t.calculator, "7[5/0{Enter}");
    ASSERT_TRUE(t.calculator.State().errorLatched);
    const CalculatorState before = t.calculator.State();
    const int writes = t.view.rowWrites;
    RunKeys(t.calculator, "1.+-*/{Enter}sr\\[]^{HEX}{DEC}{REFRESH}{CODE 12345}{BITS}{RELEASE}");
    EXPECT_EQ(t.view.rowWrites, writes);
    EXPECT_EQ(t.calculator.State().entryState, before.entryState);
    EXPECT_EQ(t.calculator.State().pendingOp, before.pendingOp);
    EXPECT_EQ(t.calculator.CurrentSettings().radix, 10);
    EXPECT_EQ(CompareNumbers(t.calculator.State().memory, before.memory), 0);
    EXPECT_EQ(t.view.Indicator(), "M");
    RunKeys(t.calculator, "{Esc}");
    EXPECT_FALSE(t.calculator.State().errorLatched);
    EXPECT_EQ(t.calculator.State().pendingOp, Operator::None);
}

// A run of commands acts as the commands one by one but redraws the rows once; a step that
// shows "Error" ends the run there.
TEST(CalculatorState, ARunOfCommandsRefreshesOnce) {
    TestCalculator t(kDecimal);
    const CommandCode sum[] = {1, 2, Command::Add, 3, Command::Equals};
    const int writes = t.view.rowWrites;
    t.calculator.ExecuteCommands(sum);
    EXPECT_EQ(t.view.rowWrites - writes, 2);
    EXPECT_EQ(t.view.decimalRow, "15.");
    EXPECT_TRUE(t.calculator.State().afterEquals);

    const CommandCode failing[] = {5, Command::Divide, 0, Command::Equals, Command::AllClear};
    t.calculator.ExecuteCommands(failing);
    EXPECT_EQ(t.view.decimalRow, kErrorText);
    EXPECT_TRUE(t.calculator.State().errorLatched);
}

// A window that draws more than the rows is handed what the calculator shows at the start and
// at the end of every command, once, just after both rows: the word and its pattern too.
TEST(CalculatorState, TheViewIsHandedWhatIsShown) {
    struct DisplayView : FakeView {
        void ShowDisplay(const DisplayState& shown) override {
            handed = shown;
            ++displays;
            rowsBefore = decimalRow + " / " + hexRow;
        }
        DisplayState handed{};
        int displays = 0;
        std::string rowsBefore; // the rows as the view had them when it was handed the state
    };
    struct Step {
        const char* id;
        const char* keys;
        std::optional<WordBits> pattern;
    };
    const Step steps[] = {
        {"a digit", "A", WordBits{0xA}},       {"an operator and an operand", "+7", WordBits{0x7}},
        {"equals", "{Enter}", WordBits{0x11}}, {"a flipped bit", "{BIT 7}", WordBits{0x91}},
        {"Error", "/0{Enter}", std::nullopt},  {"AC", "{AC}", WordBits{0}},
    };
    DisplayView view;
    Calculator calculator(view);
    calculator.Start(Word(0, 0, 16));
    // Last the title and credit rows, which show no word (before them, in hexadecimal input,
    // the switch and AC).
    EXPECT_GE(view.displays, 1);
    EXPECT_STREQ(view.handed.RowText(Row::Decimal), kTitleText);
    EXPECT_FALSE(view.handed.pattern);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.id);
        const int before = view.displays;
        RunKeys(calculator, step.keys);
        EXPECT_GT(view.displays, before);
        const DisplayState& shown = calculator.Shown();
        EXPECT_STREQ(view.handed.RowText(Row::Decimal), shown.RowText(Row::Decimal));
        EXPECT_STREQ(view.handed.RowText(Row::Hex), shown.RowText(Row::Hex));
        EXPECT_EQ(view.rowsBefore, view.decimalRow + " / " + view.hexRow);
        EXPECT_EQ(view.handed.word, WordRules(0, false));
        EXPECT_EQ(view.handed.pattern, step.pattern);
        EXPECT_EQ(shown.pattern, step.pattern);
    }
    // The settings dialog's OK: the new word, also over a latched "Error".
    calculator.AcceptSettings(Word(1, 1, 16));
    EXPECT_EQ(view.handed.word, WordRules(1, true));
    EXPECT_EQ(view.handed.pattern, std::optional<WordBits>(0));
    RunKeys(calculator, "1/0{Enter}");
    ASSERT_TRUE(calculator.State().errorLatched);
    calculator.AcceptSettings(Word(4, 0, 16));
    EXPECT_EQ(calculator.Shown().word, WordRules(4, false));
    EXPECT_EQ(view.handed.word, WordRules(4, false));
    EXPECT_FALSE(view.handed.pattern);
    EXPECT_STREQ(view.handed.RowText(Row::Hex), kErrorText);
    EXPECT_EQ(view.hexRow, kErrorText);
}

// An out-of-range result stays in the accumulator unlatched; the state stays as it was.
TEST(CalculatorState, OutOfRangeIsNotLatched) {
    TestCalculator t(kDecimal);
    RunKeys(t.calculator, "1000000000000000000000000000000000000000*{Enter}{Enter}");
    EXPECT_FALSE(t.calculator.State().errorLatched);
    EXPECT_EQ(t.calculator.State().accumulator.exponent, 117);
    EXPECT_TRUE(t.calculator.State().showAccumulator);
    // From the first equals; the second did not set it.
    EXPECT_TRUE(t.calculator.State().afterEquals);
}

TEST(CalculatorState, AcceptSettingsTakesTheValues) {
    TestCalculator t(kDecimal);
    RunKeys(t.calculator, "12");
    const Settings chosen = Word(5, 1, 10, 0, 1);
    t.calculator.AcceptSettings(chosen);
    EXPECT_EQ(t.calculator.CurrentSettings(), chosen);
    EXPECT_EQ(t.calculator.State().entryState, EntryState::SetValue);
    EXPECT_EQ(t.view.hexRow, "C.0000");
}

// Several calculators in one process share the engine's tables and context.
TEST(CalculatorState, SeveralCalculators) {
    TestCalculator first(kDecimal);
    TestCalculator second(kHex);
    RunKeys(first.calculator, "1/3{Enter}");
    RunKeys(second.calculator, "1/3{Enter}");
    EXPECT_EQ(first.view.hexRow, "0.5555555555555555555555555555555555555555");
    EXPECT_EQ(second.view.hexRow, "0.5555555555555555555555555555555555555555");
}

// The calculator keeps what it shows; the window is handed exactly that, after every kind of
// command: a refresh, "Error", the bit view, the start-up texts.
TEST(CalculatorState, TheWindowDrawsWhatTheCoreShows) {
    struct Row {
        const char* id;
        Settings settings;
        const char* keys;
    };
    const Row rows[] = {
        {"start-up", kDecimal, ""},
        {"typing", kDecimal, "1.50"},
        {"result", kHex, "ff+1{Enter}"},
        {"error", kDecimal, "1/0{Enter}"},
        {"out of range", kDecimal, "1000000000000000000000000000000000000000*{Enter}{Enter}"},
        {"bit view", Word(1, 1, 10), "300{BITS}"},
        {"synchronised", Word(0, 1, 10, true), "200+"},
        {"memory", kDecimal, "5[6"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        TestCalculator t(row.settings);
        RunKeys(t.calculator, row.keys);
        const DisplayState& shown = t.calculator.Shown();
        EXPECT_EQ(t.view.decimalRow, shown.RowText(::Row::Decimal));
        EXPECT_EQ(t.view.hexRow, shown.RowText(::Row::Hex));
        EXPECT_EQ(t.view.indicatorVisible, shown.memoryShown);
        EXPECT_EQ(t.view.memoryRecallEnabled, shown.memoryShown);
    }
}

// The word of the value on display, as the hexadecimal row reads it, for the bits panel: none
// without a word, while "Error" shows, and before the first command.
TEST(CalculatorState, TheShownWordPattern) {
    struct Row {
        const char* id;
        Settings settings;
        const char* keys;
        std::optional<uint64_t> pattern;
    };
    const Row rows[] = {
        {"typed in the unsigned byte", Word(0, 0, 16), "A5", 0xA5},
        {"typed in the signed byte", Word(0, 1, 16), "A5", 0xA5},
        {"negative in the unsigned byte", Word(0, 0, 10), "1r", 0xFF},
        {"a decimal value beyond the word", Word(0, 0, 10), "200+100{Enter}", 0x2C},
        {"the 4:4 word", Word(5, 1, 16), "1.8r", 0xFFFE8000},
        {"a typed fraction in the 4:4 word", Word(5, 0, 10), "0.5", 0x8000},
        {"a set value", Word(2, 0, 10), "9s", 3},
        {"zero after AC", Word(1, 0, 16), "12{AC}", 0},
        {"floating", kDecimal, "5", std::nullopt},
        {"error", Word(0, 0, 10), "1/0{Enter}", std::nullopt},
        {"start-up", Word(0, 0, 10), "", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        TestCalculator t(row.settings);
        RunKeys(t.calculator, row.keys);
        const std::optional<WordBits> pattern = t.calculator.Shown().pattern;
        ASSERT_EQ(pattern.has_value(), row.pattern.has_value());
        if (pattern) {
            EXPECT_EQ(static_cast<uint64_t>(*pattern), *row.pattern);
        }
        EXPECT_EQ(t.calculator.Shown().word, row.settings.Word());
    }
}

} // namespace
