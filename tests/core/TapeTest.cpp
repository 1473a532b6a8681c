// The tape through the core: what each key sequence records, the chain rules, the reuse of an
// entry, the cap, the entries added from outside and the notice of a new one.
#include "Clipboard.h"
#include "CoreTestSupport.h"
#include "GmpOracle.h"
#include "TapeText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The tape as the driver prints it, one copy line per entry, oldest first.
std::vector<std::string> TapeLines(const Calculator& calculator) {
    std::vector<std::string> lines;
    const Tape& tape = calculator.RecordedTape();
    for (size_t i = 0; i < tape.Size(); ++i) {
        lines.push_back(TapeCopyLine(tape.At(i)));
    }
    return lines;
}

struct TapeRow {
    const char* id;
    Settings settings;
    const char* keys;
    const char* decimalRow;
    const char* hexRow;
    std::vector<std::string> tape;
};

void RunTable(const std::vector<TapeRow>& rows) {
    for (const TapeRow& row : rows) {
        SCOPED_TRACE(row.id);
        TestCalculator t(row.settings);
        RunKeys(t.calculator, row.keys);
        EXPECT_EQ(t.view.decimalRow, row.decimalRow) << "keys: " << row.keys;
        EXPECT_EQ(t.view.hexRow, row.hexRow) << "keys: " << row.keys;
        EXPECT_EQ(TapeLines(t.calculator), row.tape) << "keys: " << row.keys;
    }
}

const std::string kForty = "1" + std::string(39, '0'); // 10^39, forty digits

// The examples that the driver's manual gives, each worked out by the calculator's own steps.
TEST(Tape, Examples) {
    RunTable({
        {"a sum", kDecimal, "12+3{Enter}", "15.", "F.", {"12 + 3 = 15 | F"}},
        {"a chain, then the repeat",
         kDecimal,
         "1+2+3{Enter}{Enter}",
         "9.",
         "9.",
         {"1 + 2 + 3 = 6 | 6", "6 + 3 = 9 | 9"}},
        {"a root leaves its result", kDecimal, "2+9s+1{Enter}", "6.", "6.", {"2 + 3 + 1 = 6 | 6"}},
        {"equals right after the operator", kDecimal, "5+{Enter}", "10.", "A.", {"5 + 5 = 10 | A"}},
        {"an operator replaces another",
         kDecimal,
         "1+-3{Enter}",
         "-2.",
         "-2.",
         {"1 - 3 = -2 | -2"}},
        {"an operator goes on from the result",
         kDecimal,
         "1+2{Enter}*3{Enter}",
         "9.",
         "9.",
         {"1 + 2 = 3 | 3", "3 * 3 = 9 | 9"}},
        {"a number typed after equals, then equals",
         kDecimal,
         "1+2{Enter}7{Enter}",
         "10.",
         "A.",
         {"1 + 2 = 3 | 3", "3 + 7 = 10 | A"}},
        {"equals with nothing pending", kDecimal, "5{Enter}", "5.", "5.", {}},
        {"an equals that shows Error",
         kDecimal,
         "1+2{Enter}1/0{Enter}",
         "Error",
         "Error",
         {"1 + 2 = 3 | 3"}},
        {"an entry reused after AC",
         kDecimal,
         "1+2{Enter}{AC}{TAPE 1}+1{Enter}",
         "4.",
         "4.",
         {"1 + 2 = 3 | 3", "3 + 1 = 4 | 4"}},
        {"C after equals",
         kDecimal,
         "1+2{Enter}{Esc}+5{Enter}",
         "8.",
         "8.",
         {"1 + 2 = 3 | 3", "3 + 5 = 8 | 8"}},
        {"an entry reused in the other radix",
         kDecimal,
         "10/4{Enter}{HEX}{TAPE 1}",
         "2.5",
         "2.8",
         {"10 / 4 = 2.5 | 2.8"}},
        {"the signed byte wraps", Word(0, 1, 16), "FF+1{Enter}", "0.", "0.", {"FF + 1 = 0 | 0"}},
        {"the byte wraps", Word(0, 0, 16), "FF+1{Enter}", "0.", "0.", {"FF + 1 = 0 | 0"}},
        {"a decimal value in the byte",
         Word(0, 0, 10),
         "200+100{Enter}",
         "300.",
         "2C.",
         {"200 + 100 = 300 | 2C"}},
        {"each operand in the radix of its time",
         kDecimal,
         "10+{HEX}A{Enter}",
         "20.",
         "14.",
         {"10 + A = 20 | 14"}},
        {"nothing to reuse", kDecimal, "{TAPE 1}", kTitleText, kCreditText, {}},
    });
}

// The chain since the last equals, AC or "Error", operand by operand.
TEST(Tape, ChainRules) {
    RunTable({
        // The radix of each operand's time.
        {"from hexadecimal to decimal",
         kDecimal,
         "{HEX}A+{DEC}10{Enter}",
         "20.",
         "14.",
         {"A + 10 = 20 | 14"}},
        {"a typed number switched is a finished value of the new radix",
         kDecimal,
         "10+12{HEX}{Enter}",
         "22.",
         "16.",
         {"10 + C = 22 | 16"}},
        {"the result goes on in the new radix",
         kDecimal,
         "10+5{Enter}{HEX}+1{Enter}",
         "16.",
         "10.",
         {"10 + 5 = 15 | F", "F + 1 = 16 | 10"}},
        // Word formats: each operand as the row of its radix shows it as a finished value.
        {"the signed byte in hexadecimal",
         Word(0, 1, 16),
         "7F+1{Enter}",
         "-128.",
         "80.",
         {"7F + 1 = -128 | 80"}},
        {"the synchronised decimal value",
         Word(0, 1, 10, true),
         "200+1{Enter}",
         "-55.",
         "C9.",
         {"-56 + 1 = -55 | C9"}},
        {"the 4:4 word", Word(5, 0, 16), "1.8+1{Enter}", "2.5", "2.8", {"1.8 + 1 = 2.5 | 2.8"}},
        {"the signed 4:4 word",
         Word(5, 1, 16),
         "1.8r+1{Enter}",
         "-0.5",
         "FFFF.8000",
         {"FFFE.8000 + 1.0000 = -0.5 | FFFF.8000"}},
        // The programmer's operators.
        {"AND", Word(0, 0, 16), "F0&3C{Enter}", "48.", "30.", {"F0 AND 3C = 48 | 30"}},
        {"OR and XOR",
         Word(0, 0, 16),
         "6|3{Enter}6x3{Enter}",
         "5.",
         "5.",
         {"6 OR 3 = 7 | 7", "6 XOR 3 = 5 | 5"}},
        {"the shifts",
         Word(0, 0, 16),
         "1<4{Enter}F0>4{Enter}",
         "15.",
         "F.",
         {"1 << 4 = 16 | 10", "F0 >> 4 = 15 | F"}},
        {"MOD without a word", kDecimal, "7%3{Enter}", "1.", "1.", {"7 MOD 3 = 1 | 1"}},
        {"the rotates",
         Word(0, 0, 16),
         "81:1{Enter}81;1{Enter}",
         "192.",
         "C0.",
         {"81 ROL 1 = 3 | 3", "81 ROR 1 = 192 | C0"}},
        {"a rotate without a word is refused", kDecimal, "5:2{Enter}", "2.", "2.", {}},
        // Operators replaced, C, AC.
        {"three operators in a row", kDecimal, "1+*-3{Enter}", "-2.", "-2.", {"1 - 3 = -2 | -2"}},
        {"a word operator replaced", Word(0, 0, 16), "6&|3{Enter}", "7.", "7.", {"6 OR 3 = 7 | 7"}},
        {"C mid-chain", kDecimal, "1+2{Esc}3{Enter}", "4.", "4.", {"1 + 3 = 4 | 4"}},
        {"C, then equals takes the operand",
         kDecimal,
         "1+2{Esc}{Enter}",
         "2.",
         "2.",
         {"1 + 1 = 2 | 2"}},
        {"AC ends the chain", kDecimal, "1+2{AC}3+4{Enter}", "7.", "7.", {"3 + 4 = 7 | 7"}},
        {"after AC the chain goes on from zero",
         kDecimal,
         "{AC}+5{Enter}",
         "5.",
         "5.",
         {"0 + 5 = 5 | 5"}},
        {"a new chain after equals",
         kDecimal,
         "1+2{Enter}4+1{Enter}",
         "5.",
         "5.",
         {"1 + 2 = 3 | 3", "4 + 1 = 5 | 5"}},
        {"a repeat each time",
         kDecimal,
         "2+3{Enter}{Enter}{Enter}",
         "11.",
         "B.",
         {"2 + 3 = 5 | 5", "5 + 3 = 8 | 8", "8 + 3 = 11 | B"}},
        {"C after equals keeps the repeat",
         kDecimal,
         "1+2{Enter}{Esc}{Enter}",
         "5.",
         "5.",
         {"1 + 2 = 3 | 3", "3 + 2 = 5 | 5"}},
        // Errors end the chain and record nothing.
        {"a latched error, then AC",
         kDecimal,
         "1+2{Enter}1/0{Enter}{AC}2+2{Enter}",
         "4.",
         "4.",
         {"1 + 2 = 3 | 3", "2 + 2 = 4 | 4"}},
        {"a division by zero at an operator", kDecimal, "5/0+3{Enter}", "Error", "Error", {}},
        {"the root of a negative value", kDecimal, "2+5rs{Enter}", "Error", "Error", {}},
        {"Mod by zero", Word(0, 0, 16), "7%0{Enter}", "Error", "Error", {}},
        // Unary steps leave their operand.
        {"the change of sign", kDecimal, "3+4r{Enter}", "-1.", "-1.", {"3 + -4 = -1 | -1"}},
        {"NOT in the byte", Word(0, 0, 16), "1+0~{Enter}", "0.", "0.", {"1 + FF = 0 | 0"}},
        {"a count of bits", Word(0, 0, 16), "1+FF#{Enter}", "9.", "9.", {"1 + 8 = 9 | 9"}},
        {"a root of the accumulator", kDecimal, "9+s{Enter}", "12.", "C.", {"9 + 3 = 12 | C"}},
        {"a flipped bit", Word(0, 0, 16), "1+0{BIT 4}{Enter}", "17.", "11.", {"1 + 10 = 17 | 11"}},
        // MR, paste and a reused entry as operands.
        {"MR", kDecimal, "5[{AC}2+\\{Enter}", "7.", "7.", {"2 + 5 = 7 | 7"}},
        {"MR after equals ends the repeat",
         kDecimal,
         "5[1+2{Enter}\\{Enter}",
         "5.",
         "5.",
         {"1 + 2 = 3 | 3"}},
        {"a paste",
         kDecimal,
         "2+{PASTE 1 000.5}{Enter}",
         "1002.5",
         "3EA.8",
         {"2 + 1000.5 = 1002.5 | 3EA.8"}},
        {"a paste in scientific form",
         kDecimal,
         "2*{PASTE 1.5e3}{Enter}",
         "3000.",
         "BB8.",
         {"2 * 1500 = 3000 | BB8"}},
        {"entries reused",
         kDecimal,
         "1+2{Enter}3*4{Enter}{TAPE 2}+{TAPE 1}{Enter}",
         "15.",
         "F.",
         {"1 + 2 = 3 | 3", "3 * 4 = 12 | C", "3 + 12 = 15 | F"}},
        // Typed digits become the finished value's text.
        {"fraction zeros typed", kDecimal, "1.50+1{Enter}", "2.5", "2.8", {"1.5 + 1 = 2.5 | 2.8"}},
    });
}

// "Error" out of range is not latched: the next calculation goes on, and a chain that begins
// from a value beyond the range writes it as its row showed it.
TEST(Tape, UnlatchedError) {
    TestCalculator t(kDecimal);
    RunKeys(t.calculator, kForty + "*{Enter}");
    const std::string square = "1.e+78 | " + *TextToCopy(t.view.hexRow);
    RunKeys(t.calculator, "{Enter}"); // 10^117: "Error", nothing recorded
    EXPECT_EQ(t.view.decimalRow, "Error");
    RunKeys(t.calculator, "/" + kForty + "{Enter}");
    EXPECT_EQ(TapeLines(t.calculator),
              (std::vector<std::string>{kForty + " * " + kForty + " = " + square,
                                        "Error / " + kForty + " = " + square}));
    RunKeys(t.calculator, "2+3{Enter}");
    EXPECT_EQ(TapeLines(t.calculator).back(), "2 + 3 = 5 | 5");

    // An operator whose result is beyond the range ends the chain too.
    TestCalculator u(kDecimal);
    RunKeys(u.calculator, kForty + "*" + kForty + "*" + kForty + "+");
    EXPECT_EQ(u.view.decimalRow, "Error");
    RunKeys(u.calculator, "{AC}1+1{Enter}");
    EXPECT_EQ(TapeLines(u.calculator), std::vector<std::string>{"1 + 1 = 2 | 2"});
}

// The operand's text is what the row of its radix shows when the value is entered as a finished
// value: checked against the calculator's own rows after EnterValue, in every format.
TEST(Tape, OperandTextIsTheRowOfAFinishedValue) {
    const char* const kDecimalValues[] = {
        "12",   "-12", "1.5",      "300",
        "-200", "0.1", "65535.75", "123456789012345678901234567890123456789",
        "0"};
    const char* const kHexValues[] = {"C", "-C", "1.8", "12C", "FF", "0.1", "FFFF.C", "8000", "0"};
    for (int32_t mode = 0; mode <= WordFormat::kFloatingMode; ++mode) {
        for (const bool sign : {false, true}) {
            for (const bool sync : {false, true}) {
                for (const int32_t radix : {10, 16}) {
                    const Settings settings = Word(mode, sign, radix, sync);
                    for (const char* text : radix == 10 ? kDecimalValues : kHexValues) {
                        SCOPED_TRACE(testing::PrintToString(settings) + " " + text);
                        const DigitNumber value = ParseNumber(text, radix);
                        TestCalculator t(settings);
                        t.calculator.EnterValue(value);
                        const std::string& row = radix == 10 ? t.view.decimalRow : t.view.hexRow;
                        char operand[kRowBufferSize];
                        WriteOperandText(value, {radix, settings.Word(), settings.syncDecimal},
                                         operand);
                        EXPECT_EQ(operand, TextToCopy(row).value_or("Error"));
                    }
                }
            }
        }
    }
}

// The entry keeps the value exactly as the accumulator holds it, every digit: the product of
// two 40-digit numbers has 79, which no row shows.
TEST(Tape, ValueKeepsEveryDigit) {
    const std::string left = "1234567890123456789012345678901234567891";
    const std::string right = "9876543210987654321098765432109876543211";
    TestCalculator t(kDecimal);
    RunKeys(t.calculator, left + "*" + right + "{Enter}");
    ASSERT_EQ(t.calculator.RecordedTape().Size(), 1u);
    const TapeEntry& entry = t.calculator.RecordedTape().Newest(1);
    BigInt product;
    BigInt factor;
    mpz_set_str(product, left.c_str(), 10);
    mpz_set_str(factor, right.c_str(), 10);
    mpz_mul(product, product, factor);
    BigInt digits;
    DigitsAsInteger(entry.value, digits);
    EXPECT_EQ(mpz_cmp(digits, product), 0);
    EXPECT_GT(entry.value.length, 40);
    EXPECT_EQ(LastDigitPower(entry.value), 0);
    EXPECT_EQ(entry.format, (TapeFormat{10, WordRules(6, false), false}));
    EXPECT_EQ(entry.decimalRow, *TextToCopy(t.view.decimalRow));

    // Reused, the value is entered whole, as MR enters the memory.
    RunKeys(t.calculator, "{TAPE 1}");
    DigitsAsInteger(t.calculator.State().entry, digits);
    EXPECT_EQ(mpz_cmp(digits, product), 0);
    EXPECT_EQ(t.calculator.State().entryState, EntryState::SetValue);
}

// {TAPE n}: the value entered as MR enters the memory.
TEST(Tape, Reuse) {
    struct Row {
        const char* id;
        Settings settings;
        const char* keys;
        const char* decimalRow;
        const char* hexRow;
        size_t entries;
    };
    const Row rows[] = {
        {"decimal entry in hexadecimal input", kDecimal, "10/4{Enter}{HEX}{TAPE 1}", "2.5", "2.8",
         1},
        {"hexadecimal entry in decimal input", kHex, "A/4{Enter}{DEC}{TAPE 1}", "2.5", "2.8", 1},
        {"fitted to the word in hexadecimal input", kDecimal,
         "200+100{Enter}{SETTINGS 0 0 0 0}{HEX}{TAPE 1}", "44.", "2C.", 1},
        {"read as the signed word", kDecimal, "200+55{Enter}{SETTINGS 0 1 0 0}{HEX}{TAPE 1}", "-1.",
         "FF.", 1},
        {"the older entry", kDecimal, "1+2{Enter}5*5{Enter}{TAPE 2}", "3.", "3.", 2},
        {"the repeat is ended", kDecimal, "2+3{Enter}{TAPE 1}{Enter}", "5.", "5.", 1},
        {"a finished value: a digit starts a new number", kDecimal, "2+3{Enter}{TAPE 1}7", "7.",
         "7.", 1},
        {"a right operand", kDecimal, "2+3{Enter}1+{TAPE 1}{Enter}", "6.", "6.", 2},
        {"nothing while Error is latched", kDecimal, "1+2{Enter}1/0{Enter}{TAPE 1}", "Error",
         "Error", 1},
        {"after AC it acts again", kDecimal, "1+2{Enter}1/0{Enter}{AC}{TAPE 1}", "3.", "3.", 1},
        {"after an unlatched Error it acts", kDecimal,
         "1+2{Enter}1000000000000000000000000000000000000000*{Enter}{Enter}{TAPE 2}", "3.", "3.",
         2},
        {"n beyond the tape changes nothing", kDecimal, "1+2{Enter}7{TAPE 2}8", "78.", "4E.", 1},
        {"the oldest that there is", kDecimal, "1+2{Enter}{Enter}{TAPE 2}", "3.", "3.", 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        TestCalculator t(row.settings);
        RunKeys(t.calculator, row.keys);
        EXPECT_EQ(t.view.decimalRow, row.decimalRow);
        EXPECT_EQ(t.view.hexRow, row.hexRow);
        EXPECT_EQ(t.calculator.RecordedTape().Size(), row.entries);
    }

    // Out of the range the method takes, nothing at all happens.
    TestCalculator t(kDecimal);
    RunKeys(t.calculator, "1+2{Enter}4");
    const CalculatorState before = t.calculator.State();
    const int writes = t.view.rowWrites;
    t.calculator.ReuseTapeEntry(0);
    t.calculator.ReuseTapeEntry(2);
    EXPECT_EQ(t.calculator.State(), before);
    EXPECT_EQ(t.view.rowWrites, writes);
}

// 1,001 equals: the newest 1,000 stay, the oldest goes first.
TEST(Tape, KeepsTheNewestThousand) {
    TestCalculator t(kDecimal);
    RunKeys(t.calculator, "1+{Enter}" + Repeat("{Enter}", 1000));
    const Tape& tape = t.calculator.RecordedTape();
    ASSERT_EQ(tape.Size(), 1000u);
    EXPECT_EQ(TapeCopyLine(tape.At(0)), "2 + 1 = 3 | 3");
    EXPECT_EQ(TapeCopyLine(tape.Newest(1)), "1001 + 1 = 1002 | 3EA");
    EXPECT_EQ(TapeCopyLine(tape.At(500)), "502 + 1 = 503 | 1F7");
    RunKeys(t.calculator, "{TAPE 1000}");
    EXPECT_EQ(t.view.decimalRow, "3.");

    // Recorded round the ring twice more, read only at the end.
    RunKeys(t.calculator, "+1{Enter}" + Repeat("{Enter}", 1999));
    ASSERT_EQ(tape.Size(), 1000u);
    EXPECT_EQ(TapeCopyLine(tape.At(0)), "1003 + 1 = 1004 | 3EC");
    EXPECT_EQ(TapeCopyLine(tape.Newest(1)), "2002 + 1 = 2003 | 7D3");
}

// A chain of more operands than it keeps: the first and the newest, "..." between them.
TEST(Tape, LongChainKeepsItsEnds) {
    TestCalculator t(kDecimal);
    std::string keys = "7";
    for (int i = 1; i <= 150; ++i) {
        keys += "+" + std::to_string(i);
    }
    RunKeys(t.calculator, keys + "{Enter}");
    std::string expected = "7 + ... +";
    for (int i = 53; i <= 150; ++i) {
        expected += " " + std::to_string(i) + (i < 150 ? " +" : "");
    }
    EXPECT_EQ(TapeLines(t.calculator), std::vector<std::string>{expected + " = 11332 | 2C44"});
    // The operator that "..." takes is that of the last operand it stands for: 3 and 2 go
    // first, and the operator after 2 follows "...".
    TestCalculator w(kDecimal);
    RunKeys(w.calculator, "5+3-2*1" + Repeat("+1", 97) + "{Enter}");
    EXPECT_EQ(TapeLines(w.calculator).back().substr(0, 20), "5 + ... * 1 + 1 + 1 ");
    EXPECT_EQ(w.view.decimalRow, "103.");
    TestCalculator u(kDecimal);
    RunKeys(u.calculator, "1" + Repeat("+1", 99) + "*2-1{Enter}");
    const std::string line = TapeLines(u.calculator).back();
    EXPECT_EQ(line.substr(0, 19), "1 + ... + 1 + 1 + 1");
    EXPECT_EQ(line.substr(line.size() - 26), "+ 1 + 1 * 2 - 1 = 199 | C7");
}

// A view that records the notices of new entries and what the tape holds at each.
class TapeView : public FakeView {
public:
    void TapeEntryAdded(const Tape& tape) override {
        notices.push_back(TapeCopyLine(tape.Newest(1)));
        sizes.push_back(tape.Size());
        rowsAtNotice.push_back(decimalRow);
    }
    std::vector<std::string> notices;
    std::vector<size_t> sizes;
    std::vector<std::string> rowsAtNotice;
};

TEST(Tape, NoticeOfEachNewEntry) {
    TapeView view;
    Calculator calculator(view);
    calculator.Start(kDecimal);
    RunKeys(calculator, "5{Enter}{Esc}1+2{Enter}{Enter}1/0{Enter}{AC}{Enter}7*{PASTE 6}{Enter}");
    EXPECT_EQ(view.notices,
              (std::vector<std::string>{"1 + 2 = 3 | 3", "3 + 2 = 5 | 5", "7 * 6 = 42 | 2A"}));
    EXPECT_EQ(view.sizes, (std::vector<size_t>{1, 2, 3}));
    // The rows already show the result when the notice comes.
    EXPECT_EQ(view.rowsAtNotice, (std::vector<std::string>{"3.", "5.", "42."}));
}

// Entries from outside: appended as they come, under the same cap; "Clear tape" empties it.
TEST(Tape, EntriesFromOutside) {
    TestCalculator t(kHex);
    RunKeys(t.calculator, "A+1{Enter}");
    Tape& tape = t.calculator.RecordedTape();
    TapeEntry loaded;
    loaded.calculation = "1 + 1";
    loaded.decimalRow = "2";
    loaded.hexRow = "2";
    loaded.format = {10, WordRules(6, false), false};
    loaded.value = ParseNumber("2", 10);
    tape.Append(loaded);
    EXPECT_EQ(tape.Size(), 2u);
    EXPECT_EQ(tape.Newest(1), loaded);
    EXPECT_EQ(TapeCopyLine(tape.Newest(2)), "A + 1 = 11 | B");
    RunKeys(t.calculator, "{TAPE 1}"); // recorded in decimal, entered in hexadecimal
    EXPECT_EQ(t.view.hexRow, "2.");
    EXPECT_EQ(t.calculator.State().entry.radix, 16);

    // An unnormalised value from a file is entered normalised.
    TapeEntry raw = loaded;
    raw.value.digits[0] = 0;
    raw.value.digits[1] = 7;
    raw.value.length = 2;
    raw.value.exponent = 1;
    tape.Append(raw);
    RunKeys(t.calculator, "{DEC}{TAPE 1}");
    EXPECT_EQ(t.view.decimalRow, "7.");
    EXPECT_EQ(t.calculator.State().entry.length, 1);

    tape.Clear();
    EXPECT_TRUE(tape.Empty());
    RunKeys(t.calculator, "{TAPE 1}5");
    EXPECT_EQ(t.view.decimalRow, "5.");
    for (int i = 0; i < 1001; ++i) {
        loaded.calculation = std::to_string(i) + " + 0";
        tape.Append(loaded);
    }
    ASSERT_EQ(tape.Size(), 1000u);
    EXPECT_EQ(tape.At(0).calculation, "1 + 0");
    RunKeys(t.calculator, "+1{Enter}");
    EXPECT_EQ(tape.Size(), 1000u);
    EXPECT_EQ(tape.At(0).calculation, "2 + 0");
    EXPECT_EQ(TapeCopyLine(tape.Newest(1)), "5 + 1 = 6 | 6");
}

// Each entry taken gets the next number, which neither the cap nor Clear gives again: a view
// that remembers the numbers it shows tells the new entries from those still on the tape.
TEST(Tape, EveryEntryTakenIsCounted) {
    TestCalculator t(kDecimal);
    Tape& tape = t.calculator.RecordedTape();
    EXPECT_EQ(tape.Taken(), 0u);
    RunKeys(t.calculator, "1+2{Enter}{Enter}{AC}5{Enter}");
    EXPECT_EQ(tape.Taken(), 2u); // an equals with no operator records nothing
    TapeEntry loaded = tape.Newest(1);
    tape.Append(loaded);
    EXPECT_EQ(tape.Taken(), 3u);
    tape.Clear();
    EXPECT_EQ(tape.Taken(), 3u);
    RunKeys(t.calculator, "2*2{Enter}");
    EXPECT_EQ(tape.Taken(), 4u);
    ASSERT_EQ(tape.Size(), 1u);
    for (int i = 0; i < 1200; ++i) {
        tape.Append(loaded);
    }
    EXPECT_EQ(tape.Taken(), 1204u);
    EXPECT_EQ(tape.Size(), 1000u); // the oldest of them, At(0), is the 205th taken
}

} // namespace
