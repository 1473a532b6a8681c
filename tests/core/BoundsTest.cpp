// Every register keeps a bounded exponent and every row text fits its buffer, whatever the
// sequence of commands: repeated squaring, doubling the memory, random sequences.
#include "CoreTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Arithmetic stores nothing beyond 10^999 or 16^999; a radix switch can turn 16^999 into
// about 10^1204, and no command makes more of it.
constexpr int32_t kExponentBound = 1210;

// The longest row text: a sign, 40 digits, the point and an exponent of four digits
// ("-1.23...e+1204"). FormatNumber cuts a longer text at the 49th byte, so a text of 49 bytes
// would be a cut one.
constexpr size_t kLongestRowText = 48;

void ExpectBounded(const Calculator& c) {
    for (const DigitNumber* r :
         {&c.State().entry, &c.State().accumulator, &c.State().operand, &c.State().memory}) {
        EXPECT_LE(r->exponent, kExponentBound) << DescribeNumber(*r);
        EXPECT_GE(r->exponent, -kExponentBound) << DescribeNumber(*r);
        EXPECT_GE(r->length, 0);
        EXPECT_LE(r->length, MaxDigits);
    }
}

TEST(Bounds, RepeatedSquaringInDecimal) {
    TestCalculator t(kDecimal);
    RunKeys(t.calculator, "1000000000000000000000000000000000000000");
    for (int i = 0; i < 12; ++i) {
        RunKeys(t.calculator, "*{Enter}");
        ExpectBounded(t.calculator);
        EXPECT_LE(t.calculator.State().accumulator.exponent, 999);
    }
    // 39, 78, 156, 312, 624; the square of 10^624 is not stored.
    EXPECT_EQ(t.calculator.State().accumulator.exponent, 624);
    EXPECT_EQ(t.view.decimalRow, kErrorText);
    EXPECT_EQ(t.view.hexRow, kErrorText);
    EXPECT_FALSE(t.calculator.State().errorLatched);
    RunKeys(t.calculator, "{REFRESH}"); // kept, but never drawn
    EXPECT_EQ(t.view.decimalRow, kErrorText);
    EXPECT_EQ(t.view.hexRow, kErrorText);
    RunKeys(t.calculator, "{Esc}");
    EXPECT_EQ(t.view.decimalRow, "0.");
    RunKeys(t.calculator, "7");
    EXPECT_EQ(t.view.decimalRow, "7.");
    RunKeys(t.calculator, "{AC}");
    EXPECT_EQ(t.view.decimalRow, "0.");
    RunKeys(t.calculator, "2+3{Enter}");
    EXPECT_EQ(t.view.decimalRow, "5.");
}

TEST(Bounds, RepeatedEqualsInBothDirections) {
    TestCalculator t(kDecimal);
    RunKeys(t.calculator, "1000000000000000000000000000000000000000*");
    for (int i = 0; i < 40; ++i) {
        RunKeys(t.calculator, "{Enter}");
        ExpectBounded(t.calculator);
    }
    EXPECT_EQ(t.view.decimalRow, kErrorText);
    EXPECT_LE(t.calculator.State().accumulator.exponent, 999);
    RunKeys(t.calculator, "{AC}1/1000000000000000000000000000000000000000");
    for (int i = 0; i < 40; ++i) {
        RunKeys(t.calculator, "{Enter}");
        ExpectBounded(t.calculator);
    }
    EXPECT_GE(t.calculator.State().accumulator.exponent, -999);
    RunKeys(t.calculator, "{REFRESH}"); // below 16^-100 the conversion would give zero
    EXPECT_EQ(t.view.decimalRow, kErrorText);
    EXPECT_EQ(t.view.hexRow, kErrorText);
}

TEST(Bounds, RepeatedSquaringInHexadecimal) {
    TestCalculator t(kHex);
    RunKeys(t.calculator, "ffffffffffffffffffffffffffffffffffffffff");
    for (int i = 0; i < 6; ++i) {
        RunKeys(t.calculator, "*{Enter}");
        ExpectBounded(t.calculator);
    }
    EXPECT_EQ(t.view.hexRow, kErrorText);
    RunKeys(t.calculator, "{REFRESH}");
    ExpectBounded(t.calculator);
    EXPECT_LE(t.view.longestRowText, kLongestRowText);
    // The switch to decimal makes about 10^770 of it; squaring that is not stored either.
    RunKeys(t.calculator, "{DEC}*{Enter}");
    ExpectBounded(t.calculator);
    EXPECT_EQ(t.view.decimalRow, kErrorText);
    RunKeys(t.calculator, "{Esc}5");
    EXPECT_EQ(t.view.decimalRow, "5.");
}

// MR, M+ again and again doubles the memory until the next sum would lie beyond 10^99: that
// M+ is refused and the memory keeps the last sum.
TEST(Bounds, DoublingTheMemory) {
    TestCalculator t(kDecimal);
    RunKeys(t.calculator, "1000000000000000000000000000000000000000[");
    bool refused = false;
    for (int i = 0; i < 4000 && !refused; ++i) {
        RunKeys(t.calculator, "\\[");
        ASSERT_LE(t.calculator.State().memory.exponent, 99);
        refused = t.view.decimalRow == kErrorText;
    }
    EXPECT_TRUE(refused);
    EXPECT_FALSE(t.calculator.State().errorLatched);
    EXPECT_EQ(t.view.Indicator(), "M");
    RunKeys(t.calculator, "{AC}\\");
    EXPECT_EQ(t.calculator.State().memory.exponent, 99);
    EXPECT_EQ(t.view.decimalRow, "6.427752177035961102167848369364650410089e+99"); // 10^39 * 2^202
    RunKeys(t.calculator, "^{AC}5");
    EXPECT_EQ(t.view.decimalRow, "5.");
}

// Random commands, settings and clicks: after each one every register stays bounded and
// no row text is cut to its buffer (the sanitizer build catches any write past one).
TEST(Bounds, RandomSequences) {
    std::mt19937 random(99);
    const CommandCode kCommands[] = {
        Command::Point,       Command::Add,          Command::Subtract,  Command::Multiply,
        Command::Divide,      Command::Equals,       Command::Equals,    Command::SquareRoot,
        Command::ChangeSign,  Command::MemoryRecall, Command::MemoryAdd, Command::MemorySubtract,
        Command::MemoryClear, Command::DecimalInput, Command::HexInput,  Command::Clear,
        Command::AllClear,    Command::Refresh,      Command::Multiply,  Command::Equals,
    };
    for (int sequence = 0; sequence < 120; ++sequence) {
        const Settings settings{static_cast<int32_t>(random() % 7), random() % 2 == 1,
                                random() % 2 == 1, random() % 2 == 1, random() % 2 == 0 ? 10 : 16};
        TestCalculator t(settings);
        std::string trace;
        for (int step = 0; step < 60; ++step) {
            const auto choice = static_cast<unsigned>(random() % 100);
            if (choice < 45) {
                const CommandCode digit = static_cast<CommandCode>(random() % 16);
                trace += " " + std::to_string(digit);
                t.calculator.ExecuteCommand(digit);
            } else if (choice < 90) {
                const CommandCode code = kCommands[random() % std::size(kCommands)];
                trace += " " + std::to_string(code);
                t.calculator.ExecuteCommand(code);
            } else if (choice < 95) {
                trace += " bits";
                t.calculator.ShowBitView();
                t.calculator.EndBitView();
            } else {
                Settings chosen = t.calculator.CurrentSettings();
                chosen.widthMode = static_cast<int32_t>(random() % 7);
                chosen.signBit = static_cast<int32_t>(random() % 2);
                chosen.syncDecimal = static_cast<int32_t>(random() % 2);
                chosen.roundToMinusInf = static_cast<int32_t>(random() % 2);
                trace += " settings";
                t.calculator.AcceptSettings(chosen);
            }
            SCOPED_TRACE(trace);
            ExpectBounded(t.calculator);
            ASSERT_LE(t.view.longestRowText, kLongestRowText);
        }
    }
}

} // namespace
