// tavolin-keys itself: scripts through the real binary, its output, errors and exit status.
#include "KeysProgram.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace {

// Runs tavolin-keys through RunKeysProgram and compares its standard output, standard error and
// exit status with exact expected text. Tables of rows go through ExpectRuns when the run must
// succeed, while the bad-input table has its own loop and reads the out field as the expected
// standard error. Block, Panel and Tape each build one section of the output, and a row joins them
// in printing order: the three display lines, then the panel's, then the tape's. Nothing is
// carried from one row to the next, so a row that needs earlier keys must contain them in its own
// script.
struct DriverRow {
    // Printed by SCOPED_TRACE when a check fails. The panel and tape tables use the options and
    // script themselves as the id, which makes a failing row easy to repeat by hand.
    const char* id;
    // One element per command-line argument, without the program name. A script may be spread over
    // several elements, even in the middle of a token: "1", "2+", "{CO", "DE 3}{Enter}" must run
    // as 12+{CODE 3}{Enter} and show 15.
    std::vector<std::string> args;
    // Text for standard input. It supplies the script when args holds none, so {} with an empty
    // input tests the empty script, which shows the version lines.
    std::string input;
    // Compared as a whole, newlines included. It is standard output in ExpectRuns but standard
    // error in the BadInput test, so a row cannot be moved between those tables unchanged.
    std::string out;
};

// Each row's script runs with status 0, printing its out and nothing on standard error.
void ExpectRuns(std::span<const DriverRow> rows) {
    for (const DriverRow& row : rows) {
        // The checks below sit on the same source lines for every row, so without this trace a
        // failure would not tell which script caused it.
        SCOPED_TRACE(row.id);
        const RunResult result = RunKeysProgram(row.args, row.input);
        // These are EXPECT checks, not ASSERT, so one failing row still reports its status and
        // both streams together, and the rows after it still run.
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, row.out);
        // A calculation error belongs to the display and not to the program: 5/0{Enter} puts Error
        // in the block, yet the status stays 0 and standard error stays empty.
        EXPECT_EQ(result.err, "");
    }
}

// The expected text can be worked out by hand. In the 8-bit signed word, 2.5r with --sync-decimal
// and --round-floor negates to -2.5 and goes down to -3, whose byte is 256 - 3 = 253, or FD.
// 5+1000.5 is 1005.5, or 3ED.8 in hexadecimal. NOT of 0 in the signed 4:4 word sets all 32 bits,
// which is -1 in units of 1/65536, or -1.52587890625e-5. The refused pastes check that what was on
// display before the token stays, as 12 does after {PASTE 1.2.3}.
TEST(Driver, Scripts) {
    // clang-format off
    const DriverRow rows[] = {
        {"first example", {"12+3{Enter}"}, "", Block("15.", "F.", "-")},
        {"second example", {"--width-mode", "0", "--sign-bit", "--hex", "ff"}, "",
         Block("-1.", "FF.", "-")},
        {"third example", {"--width-mode", "1", "--sign-bit", "300{BITS}"}, "",
         Block("300.", "00000001 00101100.", "-")},
        {"empty script", {""}, "", Block("Tavolin ver.1.00 rel.3", "(C) 2026 Tavolin authors", "-")},
        {"arguments are joined", {"1", "2+", "{CO", "DE 3}{Enter}"}, "", Block("15.", "F.", "-")},
        {"the memory indicator", {"5[{AC}"}, "", Block("0.", "0.", "M")},
        {"an error is a display", {"5/0{Enter}"}, "", Block("Error", "Error", "-")},
        {"a script beginning with minus", {"--", "-5"}, "", Block("5.", "5.", "-")},
        {"standard input", {}, "12+3{Enter}\n", Block("15.", "F.", "-")},
        {"standard input without the newline", {}, "12+3{Enter}", Block("15.", "F.", "-")},
        {"empty standard input", {}, "", Block("Tavolin ver.1.00 rel.3", "(C) 2026 Tavolin authors",
                                              "-")},
        {"stored radix 16", {"--hex", "{DEC}255"}, "", Block("255.", "FF.", "-")},
        {"sync and floor", {"--width-mode", "0", "--sign-bit", "--sync-decimal", "--round-floor",
                            "2.5r"}, "", Block("-3.", "FD.", "-")},
        {"settings token", {"12{SETTINGS 0 1 0 0}"}, "", Block("12.", "C.", "-")},
        {"the release", {"--width-mode", "0", "255{BITS}{RELEASE}"}, "", Block("255.", "FF.", "-")},
        {"a paste", {"5+{PASTE 1 000.5}{Enter}"}, "", Block("1005.5", "3ED.8", "-")},
        {"a negative paste in a signed word", {"--width-mode", "0", "--sign-bit", "--hex",
                                                "{PASTE -0x1}"}, "", Block("-1.", "FF.", "-")},
        {"more digits than the word takes", {"--width-mode", "1", "--hex", "12{PASTE 12345h}"}, "",
         Block("18.", "12.", "-")},
        {"a refused paste changes nothing", {"12{PASTE 1.2.3}"}, "", Block("12.", "C.", "-")},
        {"letters refused in decimal input", {"{PASTE ff}"}, "",
         Block("Tavolin ver.1.00 rel.3", "(C) 2026 Tavolin authors", "-")},
        {"an empty paste", {"7{PASTE }"}, "", Block("7.", "7.", "-")},
        {"no paste while an error is latched", {"1/0{Enter}{PASTE 5}"}, "",
         Block("Error", "Error", "-")},
        {"AND on the word", {"--width-mode", "0", "--hex", "f0&3c{Enter}"}, "",
         Block("48.", "30.", "-")},
        {"NOT in the signed 4:4 word", {"--width-mode", "5", "--sign-bit", "--hex", "0~"}, "",
         Block("-1.52587890625e-5", "FFFF.FFFF", "-")},
        {"the programmer keys without a word act on values", {"6&|x<>%~2{Enter}"}, "", Block("0.", "0.", "-")},
        {"binary paste", {"{PASTE 0b1010_0101}"}, "", Block("165.", "A5.", "-")},
        {"octal paste", {"{PASTE 0o17}"}, "", Block("15.", "F.", "-")},
        {"octal paste in hexadecimal input", {"--hex", "{PASTE 0o17}"}, "", Block("15.", "F.", "-")},
        {"negative binary paste", {"{PASTE -0b101}"}, "", Block("-5.", "-5.", "-")},
        {"octal paste into the 2-digit word", {"--width-mode", "0", "--hex", "{PASTE 0o377}"}, "",
         Block("255.", "FF.", "-")},
        {"octal paste beyond the 2-digit word", {"--width-mode", "0", "--hex", "7{PASTE 0o777}"},
         "", Block("7.", "7.", "-")},
        {"refused binary and octal pastes", {"7{PASTE 0b}{PASTE 0b_1}{PASTE 0o8}{PASTE 0b1.1}"}, "",
         Block("7.", "7.", "-")},
    };
    // clang-format on
    ExpectRuns(rows);
}

// The bits panel's six lines after the three.
std::string Panel(const std::string& word, const std::string& bits, const std::string& signedValue,
                  const std::string& unsignedValue, const std::string& octal,
                  const std::string& floatValue) {
    // The rows pass "-" where the panel has no value: in floating mode and after an error that is
    // everything but the word line, and float has a value only in rows of 16, 32 and 64 bits.
    // Signed, unsigned and octal read the same bits, whatever the sign setting: A5 is 165, 165 -
    // 256 = -91 and octal 245. The display may differ from the word: 200+100 shows 300, while the
    // 8-bit word keeps 300 - 256 = 44, or 2C. For 4:4, octal covers the raw 32 bits, so 1.0001
    // reads 200001.
    return "word: " + word + "\nbits: " + bits + "\nsigned: " + signedValue +
           "\nunsigned: " + unsignedValue + "\noct: " + octal + "\nfloat: " + floatValue + "\n";
}

// --panel: the word of the value on display as the bits panel shows it, with {BIT n} and
// {FLOAT}.
TEST(Driver, Panel) {
    // clang-format off
    const DriverRow rows[] = {
        {"--width-mode 0 --hex A5", {"--panel", "--width-mode", "0", "--hex", "A5"}, "", Block("165.", "A5.", "-") + Panel("8-bit unsigned", "1010 0101", "-91", "165", "245", "-")},
        {"--width-mode 0 --sign-bit --hex A5", {"--panel", "--width-mode", "0", "--sign-bit", "--hex", "A5"}, "", Block("-91.", "A5.", "-") + Panel("8-bit signed", "1010 0101", "-91", "165", "245", "-")},
        {"--width-mode 0 --hex A5{BIT 0}{BIT 7}", {"--panel", "--width-mode", "0", "--hex", "A5{BIT 0}{BIT 7}"}, "", Block("36.", "24.", "-") + Panel("8-bit unsigned", "0010 0100", "36", "36", "44", "-")},
        {"--width-mode 0 --sign-bit 1r{BIT 7}", {"--panel", "--width-mode", "0", "--sign-bit", "1r{BIT 7}"}, "", Block("127.", "7F.", "-") + Panel("8-bit signed", "0111 1111", "127", "127", "177", "-")},
        {"--width-mode 0 200+100{Enter}", {"--panel", "--width-mode", "0", "200+100{Enter}"}, "", Block("300.", "2C.", "-") + Panel("8-bit unsigned", "0010 1100", "44", "44", "54", "-")},
        {"--width-mode 1 --hex 3C00", {"--panel", "--width-mode", "1", "--hex", "3C00"}, "", Block("15360.", "3C00.", "-") + Panel("16-bit unsigned", "0011 1100 0000 0000", "15360", "15360", "36000", "1.0")},
        {"--width-mode 1 1{FLOAT}", {"--panel", "--width-mode", "1", "1{FLOAT}"}, "", Block("15360.", "3C00.", "-") + Panel("16-bit unsigned", "0011 1100 0000 0000", "15360", "15360", "36000", "1.0")},
        {"--width-mode 2 --hex 40066666", {"--panel", "--width-mode", "2", "--hex", "40066666"}, "", Block("1074161254.", "40066666.", "-") + Panel("32-bit unsigned", "0100 0000 0000 0110 0110 0110 0110 0110", "1074161254", "1074161254", "10001463146", "2.1")},
        {"--width-mode 2 2.1{FLOAT}", {"--panel", "--width-mode", "2", "2.1{FLOAT}"}, "", Block("1074161254.", "40066666.", "-") + Panel("32-bit unsigned", "0100 0000 0000 0110 0110 0110 0110 0110", "1074161254", "1074161254", "10001463146", "2.1")},
        {"--width-mode 2 1r{FLOAT}", {"--panel", "--width-mode", "2", "1r{FLOAT}"}, "", Block("3212836864.", "BF800000.", "-") + Panel("32-bit unsigned", "1011 1111 1000 0000 0000 0000 0000 0000", "-1082130432", "3212836864", "27740000000", "-1.0")},
        {"--width-mode 2 --hex 7F800000", {"--panel", "--width-mode", "2", "--hex", "7F800000"}, "", Block("2139095040.", "7F800000.", "-") + Panel("32-bit unsigned", "0111 1111 1000 0000 0000 0000 0000 0000", "2139095040", "2139095040", "17740000000", "inf")},
        {"--width-mode 2 --hex 80000000", {"--panel", "--width-mode", "2", "--hex", "80000000"}, "", Block("2147483648.", "80000000.", "-") + Panel("32-bit unsigned", "1000 0000 0000 0000 0000 0000 0000 0000", "-2147483648", "2147483648", "20000000000", "-0.0")},
        {"--width-mode 2 --hex 7FC00000", {"--panel", "--width-mode", "2", "--hex", "7FC00000"}, "", Block("2143289344.", "7FC00000.", "-") + Panel("32-bit unsigned", "0111 1111 1100 0000 0000 0000 0000 0000", "2143289344", "2143289344", "17760000000", "nan")},
        {"--width-mode 2 --hex 1", {"--panel", "--width-mode", "2", "--hex", "1"}, "", Block("1.", "1.", "-") + Panel("32-bit unsigned", "0000 0000 0000 0000 0000 0000 0000 0001", "1", "1", "1", "1e-45")},
        {"--width-mode 3 .1{FLOAT}", {"--panel", "--width-mode", "3", ".1{FLOAT}"}, "", Block("4591870180066957722.", "3FB999999999999A.", "-") + Panel("64-bit unsigned", "0011 1111 1011 1001 1001 1001 1001 1001 1001 1001 1001 1001 1001 1001 1001 1010", "4591870180066957722", "4591870180066957722", "376714631463146314632", "0.1")},
        {"--width-mode 3 --hex 4330000000000000", {"--panel", "--width-mode", "3", "--hex", "4330000000000000"}, "", Block("4841369599423283200.", "4330000000000000.", "-") + Panel("64-bit unsigned", "0100 0011 0011 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000", "4841369599423283200", "4841369599423283200", "414600000000000000000", "4503599627370496.0")},
        {"--width-mode 4 --sign-bit 1r", {"--panel", "--width-mode", "4", "--sign-bit", "1r"}, "", Block("-1.", "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF.", "-") + Panel("128-bit signed", "1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111", "-1", "340282366920938463463374607431768211455", "3777777777777777777777777777777777777777777", "-")},
        {"--width-mode 4 --hex 1{BIT 127}", {"--panel", "--width-mode", "4", "--hex", "1{BIT 127}"}, "", Block("170141183460469231731687303715884105729.", "80000000000000000000000000000001.", "-") + Panel("128-bit unsigned", "1000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0001", "-170141183460469231731687303715884105727", "170141183460469231731687303715884105729", "2000000000000000000000000000000000000000001", "-")},
        {"--width-mode 5 --sign-bit --hex 1.8r", {"--panel", "--width-mode", "5", "--sign-bit", "--hex", "1.8r"}, "", Block("-1.5", "FFFE.8000", "-") + Panel("4:4 signed", "1111 1111 1111 1110.1000 0000 0000 0000", "-1.5", "65534.5", "37777500000", "-")},
        {"--width-mode 5 --hex 1{BIT 0}", {"--panel", "--width-mode", "5", "--hex", "1{BIT 0}"}, "", Block("1.0000152587890625", "1.0001", "-") + Panel("4:4 unsigned", "0000 0000 0000 0001.0000 0000 0000 0001", "1.0000152587890625", "1.0000152587890625", "200001", "-")},
        {"- 5", {"--panel", "5"}, "", Block("5.", "5.", "-") + Panel("floating", "-", "-", "-", "-", "-")},
        {"--width-mode 0 1/0{Enter}", {"--panel", "--width-mode", "0", "1/0{Enter}"}, "", Block("Error", "Error", "-") + Panel("8-bit unsigned", "-", "-", "-", "-", "-")},
    };
    // clang-format on
    ExpectRuns(rows);
}

// With --trace every block carries the panel's lines; {BIT n} beyond 1000 is malformed.
TEST(Driver, PanelTraceAndBadBit) {
    // Two items give two blocks, each under a line with "> " and the item as typed. {BIT 1} flips
    // the bit worth 2, so 0101 becomes 0111 and the 5 becomes 7.
    const RunResult traced =
        RunKeysProgram({"--panel", "--trace", "--width-mode", "0", "5{BIT 1}"});
    // The panel must follow its own block directly, before the next "> " line, and must show the
    // word as it stood after that item, not after the whole script.
    EXPECT_EQ(traced.out, "> 5\n" + Block("5.", "5.", "-") +
                              Panel("8-bit unsigned", "0000 0101", "5", "5", "5", "-") +
                              "> {BIT 1}\n" + Block("7.", "7.", "-") +
                              Panel("8-bit unsigned", "0000 0111", "7", "7", "7", "-"));
    // Two limits are kept apart here. 8 and 1000 are valid numbers for the token, but an 8-bit
    // word has bits 0 to 7, so both tokens are accepted and leave the 5 as it is.
    const RunResult beyond = RunKeysProgram({"--width-mode", "0", "5{BIT 8}{BIT 1000}"});
    EXPECT_EQ(beyond.out, Block("5.", "5.", "-"));
    // 1001 is past what the token allows, so the script is refused while it is parsed, with status
    // 2, whatever the width of the word.
    const RunResult bad = RunKeysProgram({"5{BIT 1001}"});
    EXPECT_EQ(bad.status, 2);
    // Positions count from 1, so the token after the single character 5 is at position 2.
    EXPECT_EQ(bad.err, "tavolin-keys: malformed token {BIT 1001} at position 2: expected {BIT n}, "
                       "n from 0 to 1000\n");
}

// The tape's lines after the block's other lines.
std::string Tape(const std::vector<std::string>& entries) {
    // An entry is given without its "tape: " prefix, in the form "12 + 3 = 15 | F": the
    // calculation, its decimal result, then the result in hexadecimal. Operands stay in the radix
    // they were typed in, so 10+{HEX}A gives "10 + A = 20 | 14". The tape rows also show when no
    // entry is made: 5{Enter} has no operation, and 1/0{Enter} ends in an error, which leaves the
    // earlier entries in place.
    std::string lines;
    for (const std::string& entry : entries) {
        // Entries are printed oldest first, the order in which {TAPE n} numbers them: after
        // 1+2{Enter}, {TAPE 1} brings back the 3.
        lines += "tape: " + entry + "\n";
    }
    return lines;
}

// --tape: every example of the manual, each through the binary.
TEST(Driver, Tape) {
    // clang-format off
    const DriverRow rows[] = {
        {"12+3{Enter}", {"--tape", "12+3{Enter}"}, "", Block("15.", "F.", "-") + Tape({"12 + 3 = 15 | F"})},
        {"1+2+3{Enter}{Enter}", {"--tape", "1+2+3{Enter}{Enter}"}, "", Block("9.", "9.", "-") + Tape({"1 + 2 + 3 = 6 | 6", "6 + 3 = 9 | 9"})},
        {"2+9s+1{Enter}", {"--tape", "2+9s+1{Enter}"}, "", Block("6.", "6.", "-") + Tape({"2 + 3 + 1 = 6 | 6"})},
        {"5+{Enter}", {"--tape", "5+{Enter}"}, "", Block("10.", "A.", "-") + Tape({"5 + 5 = 10 | A"})},
        {"1+-3{Enter}", {"--tape", "1+-3{Enter}"}, "", Block("-2.", "-2.", "-") + Tape({"1 - 3 = -2 | -2"})},
        {"1+2{Enter}*3{Enter}", {"--tape", "1+2{Enter}*3{Enter}"}, "", Block("9.", "9.", "-") + Tape({"1 + 2 = 3 | 3", "3 * 3 = 9 | 9"})},
        {"1+2{Enter}7{Enter}", {"--tape", "1+2{Enter}7{Enter}"}, "", Block("10.", "A.", "-") + Tape({"1 + 2 = 3 | 3", "3 + 7 = 10 | A"})},
        {"5{Enter}", {"--tape", "5{Enter}"}, "", Block("5.", "5.", "-")},
        {"1+2{Enter}1/0{Enter}", {"--tape", "1+2{Enter}1/0{Enter}"}, "", Block("Error", "Error", "-") + Tape({"1 + 2 = 3 | 3"})},
        {"1+2{Enter}{AC}{TAPE 1}+1{Enter}", {"--tape", "1+2{Enter}{AC}{TAPE 1}+1{Enter}"}, "", Block("4.", "4.", "-") + Tape({"1 + 2 = 3 | 3", "3 + 1 = 4 | 4"})},
        {"1+2{Enter}{Esc}+5{Enter}", {"--tape", "1+2{Enter}{Esc}+5{Enter}"}, "", Block("8.", "8.", "-") + Tape({"1 + 2 = 3 | 3", "3 + 5 = 8 | 8"})},
        {"10/4{Enter}{HEX}{TAPE 1}", {"--tape", "10/4{Enter}{HEX}{TAPE 1}"}, "", Block("2.5", "2.8", "-") + Tape({"10 / 4 = 2.5 | 2.8"})},
        {"--hex --width-mode 0 --sign-bit FF+1{Enter}", {"--hex", "--width-mode", "0", "--sign-bit", "--tape", "FF+1{Enter}"}, "", Block("0.", "0.", "-") + Tape({"FF + 1 = 0 | 0"})},
        {"--hex --width-mode 0 FF+1{Enter}", {"--hex", "--width-mode", "0", "--tape", "FF+1{Enter}"}, "", Block("0.", "0.", "-") + Tape({"FF + 1 = 0 | 0"})},
        {"--width-mode 0 200+100{Enter}", {"--width-mode", "0", "--tape", "200+100{Enter}"}, "", Block("300.", "2C.", "-") + Tape({"200 + 100 = 300 | 2C"})},
        {"10+{HEX}A{Enter}", {"--tape", "10+{HEX}A{Enter}"}, "", Block("20.", "14.", "-") + Tape({"10 + A = 20 | 14"})},
        {"{TAPE 1}", {"--tape", "{TAPE 1}"}, "", Block("Tavolin ver.1.00 rel.3", "(C) 2026 Tavolin authors", "-")},
        // Without --tape the tape is kept all the same, and {TAPE n} reuses it.
        {"{TAPE n} without --tape", {"6*7{Enter}{AC}{TAPE 1}"}, "", Block("42.", "2A.", "-")},
        // After the panel's lines, and from standard input.
        {"with --panel", {"--panel", "--tape", "--width-mode", "0", "--hex", "F+1{Enter}"}, "", Block("16.", "10.", "-") + Panel("8-bit unsigned", "0001 0000", "16", "16", "20", "-") + Tape({"F + 1 = 16 | 10"})},
        {"standard input", {"--tape"}, "1+1{Enter}\n", Block("2.", "2.", "-") + Tape({"1 + 1 = 2 | 2"})},
    };
    // clang-format on
    ExpectRuns(rows);
}

// With --trace and --lines every block carries the tape as it stands then.
TEST(Driver, TapeTraceAndLines) {
    // The first three items complete no calculation, so their blocks have no tape lines. The first
    // {Enter} records 1 + 1 = 2, and the second repeats the + 1 on that result and records 2 + 1 =
    // 3. Each block prints the tape in full again, so the last one has both entries.
    const RunResult traced = RunKeysProgram({"--trace", "--tape", "1+1{Enter}{Enter}"});
    EXPECT_EQ(traced.out, "> 1\n" + Block("1.", "1.", "-") + "> +\n" + Block("1.", "1.", "-") +
                              "> 1\n" + Block("1.", "1.", "-") + "> {Enter}\n" +
                              Block("2.", "2.", "-") + Tape({"1 + 1 = 2 | 2"}) + "> {Enter}\n" +
                              Block("3.", "3.", "-") + Tape({"1 + 1 = 2 | 2", "2 + 1 = 3 | 3"}));
    const RunResult lines =
        RunKeysProgram({"--lines", "--tape"}, "1+2\n{Enter}\n\n{TAPE 2}\n{TAPE 0}\n");
    EXPECT_EQ(lines.status, 2);
    const std::string three = Block("3.", "3.", "-") + Tape({"1 + 2 = 3 | 3"});
    // The blocks of the four good lines stay in the output although the fifth fails. Without
    // --lines, an error in the script means that nothing is printed at all.
    EXPECT_EQ(lines.out, Block("2.", "2.", "-") + three + three + three);
    // With --lines the message names the input line, and the position starts again at 1 on it.
    EXPECT_EQ(lines.err, "tavolin-keys: line 5: malformed token {TAPE 0} at position 1: expected "
                         "{TAPE n}, n from 1 to 1000\n");
}

TEST(Driver, Trace) {
    // The final space is an item of its own. It changes nothing on display but still gets a block,
    // and its trace line is "> " followed by the space itself, hence the two spaces in the
    // expected text.
    const RunResult result = RunKeysProgram({"--trace", "1{Enter} "});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "> 1\n" + Block("1.", "1.", "-") + "> {Enter}\n" +
                              Block("1.", "1.", "-") + ">  \n" + Block("1.", "1.", "-"));
    // With no items there is nothing to trace, so the starting display is printed once, without a
    // "> " line. The output is then the same as for an empty script without --trace.
    const RunResult empty = RunKeysProgram({"--trace", ""});
    EXPECT_EQ(empty.out, Block("Tavolin ver.1.00 rel.3", "(C) 2026 Tavolin authors", "-"));
}

TEST(Driver, Help) {
    // Help is a successful run: its text goes to standard output, the status is 0 and standard
    // error stays empty.
    const RunResult result = RunKeysProgram({"--help"});
    EXPECT_EQ(result.status, 0);
    // Only fragments of the help are looked for, so the rest of its wording can change without
    // breaking this test. The --round-floor entry below is matched with its spacing and line
    // break, so changing the layout there does need a change here.
    EXPECT_NE(result.out.find("Usage: tavolin-keys"), std::string::npos);
    EXPECT_NE(result.out.find("--tape"), std::string::npos);
    EXPECT_NE(result.out.find("{TAPE n}"), std::string::npos);
    EXPECT_EQ(result.err, "");
    // The rounding acts only with the sign bit, as the dialog allows it.
    EXPECT_NE(result.out.find("--round-floor   drop fraction digits toward negative infinity "
                              "(only with\n                  --sign-bit)\n"),
              std::string::npos);
}

// Each class of bad input: one line on standard error, nothing on standard output, status 2.
TEST(Driver, BadInput) {
    // clang-format off
    const DriverRow rows[] = {
        {"unknown option", {"--bogus", "1"}, "", "tavolin-keys: unknown option --bogus\n"},
        {"bad width mode", {"--width-mode", "7", "1"}, "",
         "tavolin-keys: bad width mode '7' (0 to 6)\n"},
        {"missing width mode", {"--width-mode"}, "",
         "tavolin-keys: missing value for --width-mode\n"},
        {"unknown token", {"12{FOO}"}, "", "tavolin-keys: unknown token {FOO} at position 3\n"},
        {"unterminated token", {"1{Enter"}, "",
         "tavolin-keys: unterminated token {Enter at position 2\n"},
        {"newline in an argument", {"1\n2"}, "",
         "tavolin-keys: newline in the script at position 2\n"},
        {"a second newline on standard input", {}, "1\n\n",
         "tavolin-keys: newline in the script at position 2\n"},
        {"carriage return on standard input", {}, "1\r\n",
         "tavolin-keys: carriage return in the script at position 2\n"},
        {"non-ASCII character", {"1\xc3\xa9"}, "",
         "tavolin-keys: character 0xC3 outside printable ASCII at position 2\n"},
        {"bad settings value", {"{SETTINGS 0 2 0 0}"}, "",
         "tavolin-keys: bad {SETTINGS} value 2 in {SETTINGS 0 2 0 0} at position 1: the sign bit "
         "is 0 to 1\n"},
        {"nothing runs before the error", {"5[{FOO}"}, "",
         "tavolin-keys: unknown token {FOO} at position 3\n"},
        {"paste without its text", {"1{PASTE}"}, "",
         "tavolin-keys: malformed token {PASTE} at position 2: expected {PASTE text}\n"},
        {"tape without its number", {"--tape", "1{TAPE}"}, "",
         "tavolin-keys: malformed token {TAPE} at position 2: expected {TAPE n}, n from 1 to 1000\n"},
        {"tape 0", {"--tape", "{TAPE 0}"}, "",
         "tavolin-keys: malformed token {TAPE 0} at position 1: expected {TAPE n}, n from 1 to 1000\n"},
        {"tape 1001", {"{TAPE 1001}"}, "",
         "tavolin-keys: malformed token {TAPE 1001} at position 1: expected {TAPE n}, n from 1 to "
         "1000\n"},
        {"tape with a sign", {"{TAPE +1}"}, "",
         "tavolin-keys: malformed token {TAPE +1} at position 1: expected {TAPE n}, n from 1 to "
         "1000\n"},
        {"tape with two spaces", {"{TAPE  1}"}, "",
         "tavolin-keys: malformed token {TAPE  1} at position 1: expected {TAPE n}, n from 1 to "
         "1000\n"},
        {"tape with two numbers", {"{tape 1 2}"}, "",
         "tavolin-keys: malformed token {tape 1 2} at position 1: expected {TAPE n}, n from 1 to "
         "1000\n"},
        {"nothing runs before a bad tape token, nor is printed", {"--tape", "1+1{Enter}{TAPE x}"}, "",
         "tavolin-keys: malformed token {TAPE x} at position 11: expected {TAPE n}, n from 1 to "
         "1000\n"},
        {"a long token is quoted in part", {"1{" + std::string(60, 'A') + "}"}, "",
         "tavolin-keys: unknown token {" + std::string(39, 'A') + "\u2026 at position 2\n"},
        {"a long unterminated paste", {}, "{PASTE " + std::string(100000, '1') + "\n",
         "tavolin-keys: unterminated token {PASTE " + std::string(33, '1') +
         "\u2026 at position 1\n"},
        {"a long option is quoted in part", {"--" + std::string(50, 'x')}, "",
         "tavolin-keys: unknown option --" + std::string(38, 'x') + "\u2026\n"},
    };
    // clang-format on
    for (const DriverRow& row : rows) {
        // This loop stands in for ExpectRuns, which demands status 0 and an empty standard error,
        // the opposite of what these rows expect.
        SCOPED_TRACE(row.id);
        const RunResult result = RunKeysProgram(row.args, row.input);
        // Bad options and bad scripts share status 2, so only the message tells them apart.
        EXPECT_EQ(result.status, 2);
        // The whole script is checked before any of it runs. "5[{FOO}" starts with two valid keys,
        // and "1+1{Enter}{TAPE x}" holds a complete calculation before its bad token, yet neither
        // prints a block or a tape line.
        EXPECT_EQ(result.out, "");
        // In "1+1{Enter}{TAPE x}" the three keys take positions 1 to 3 and {Enter} takes 4 to 10,
        // so the bad token is at 11. Long items are cut after 40 characters and end in an
        // ellipsis: the unterminated paste shows "{PASTE ", which is 7 characters, and 33 of its
        // 100000 digits.
        EXPECT_EQ(result.err, row.out);
    }
}

} // namespace
