// tavolin-calc run as a user runs it: the examples of its manual from arguments and through a
// pipe, CRLF, bad lines among good ones, the exit statuses, the options, the limits of a line,
// failed reads and writes, and a long input in bounded memory.
#include "KeysProgram.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

RunResult RunCalc(const std::vector<std::string>& args, const std::string& input = "",
                  RunSetup setup = {}) {
    setup.program = TAVOLIN_CALC_PATH;
    return RunKeysProgram(args, input, setup);
}

struct ExampleRow {
    std::vector<std::string> args;
    std::string out;
    std::string err;
    int status;
};

void CheckExamples(const std::vector<ExampleRow>& rows) {
    for (const ExampleRow& row : rows) {
        std::string id;
        for (const std::string& arg : row.args) {
            id += "'" + arg + "' ";
        }
        SCOPED_TRACE(id);
        const RunResult result = RunCalc(row.args);
        EXPECT_EQ(result.out, row.out);
        EXPECT_EQ(result.err, row.err);
        EXPECT_EQ(result.status, row.status);
    }
}

const std::string kThird = "0.3333333333333333333333333333333333333333  "
                           "0x0.5555555555555555555555555555555555555555\n";

// The examples that the floating format and the words of today compute.
TEST(CalcProgram, Examples) {
    CheckExamples({
        {{"1 + 2 * 3"}, "7  0x7\n", "", 0},
        {{"(1 + 2) * 3"}, "9  0x9\n", "", 0},
        {{"1 | 0 ^ 1"}, "1  0x1\n", "", 0},
        {{"10 / 4"}, "2.5  0x2.8\n", "", 0},
        {{"0b1010 + 0o17"}, "25  0x19\n", "", 0},
        {{"1.5e3 / 0x10"}, "93.75  0x5D.C\n", "", 0},
        {{"0x1.8 * 2"}, "3  0x3\n", "", 0},
        {{"1 / 3"}, kThird, "", 0},
        {{"sqrt(2)"},
         "1.41421356237309504880168872420969807857  0x1.6A09E667F3BCC908B2FB1366EA957D3E57742DE\n",
         "",
         0},
        {{"1 / 0"}, "Error\n", "", 1},
        {{"2 +"}, "", "tavolin-calc: line 1, column 4: unexpected end of line\n", 2},
        {{"2 * (3"}, "", "tavolin-calc: line 1, column 7: ')' expected\n", 2},
        {{"foo(1)"}, "", "tavolin-calc: line 1, column 1: unknown name 'foo'\n", 2},
        {{"rol(0x81, 1)"},
         "",
         "tavolin-calc: line 1, column 1: rol needs a word (--width-mode 0 to 5)\n",
         2},
        {{"--width-mode", "0", "200 + 100"}, "300  0x2C\n", "", 0},
        {{"--width-mode", "0", "--hex", "0xFF + 1"}, "0  0x0\n", "", 0},
        {{"--width-mode", "0", "--sign-bit", "--hex", "0x80"}, "-128  0x80\n", "", 0},
        {{"--hex", "1 / 3"}, kThird, "", 0},
    });
}

// The examples that need the word operations in the floating format (AND, OR, XOR, NOT, the
// shifts and Mod on integers of any width) and the rotations, bit count and byte swap.
TEST(CalcProgram, ExamplesOfTheWordOperations) {
    CheckExamples({
        {{"0xFF & 0x0F << 2"}, "60  0x3C\n", "", 0},
        {{"1 + 1 << 2"}, "8  0x8\n", "", 0},
        {{"-7 % 3"}, "-1  -0x1\n", "", 0},
        {{"7.5 % 2"}, "1.5  0x1.8\n", "", 0},
        {{"~5"}, "-6  -0x6\n", "", 0},
        {{"--width-mode", "0", "rol(0x81, 1)"}, "3  0x3\n", "", 0},
        {{"--width-mode", "0", "popcount(0xB5)"}, "5  0x5\n", "", 0},
        {{"--width-mode", "2", "--hex", "bswap(0x12345678)"}, "2018915346  0x78563412\n", "", 0},
    });
}

// The same precedence through the whole program, in the 128-bit word, where the word's
// operators compute today.
TEST(CalcProgram, PrecedenceInAWord) {
    struct Row {
        const char* expression;
        const char* out;
    };
    const Row rows[] = {
        {"0xFF & 0x0F << 2", "60  0x3C\n"}, // & looser than <<
        {"1 + 1 << 2", "8  0x8\n"},         // << looser than +
        {"6 ^ 3 & 5 | 8", "15  0xF\n"},     // | looser than ^, looser than &
        {"1 | 6 ^ 3", "5  0x5\n"},          // 1 | (6 ^ 3)
        {"12 & 10 ^ 6", "14  0xE\n"},       // (12 & 10) ^ 6
        {"256 >> 2 << 1", "128  0x80\n"},   // left to right
        {"1 << 2 + 3 * 2", "256  0x100\n"}, // 1 << (2 + 6)
        {"17 % 5 * 3", "6  0x6\n"},         // (17 % 5) * 3
        {"17 * 3 % 5", "1  0x1\n"},         // (17 * 3) % 5
        {"~0 & 0xF0", "240  0xF0\n"},       // NOT binds tighter than &
        {"-(2 - 7) * 3", "15  0xF\n"},      {"100 - 10 - 1", "89  0x59\n"},
        {"2 * (3 + 4) - 5", "9  0x9\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expression);
        const RunResult result = RunCalc({"--width-mode", "4", row.expression});
        EXPECT_EQ(result.out, row.out);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, 0);
    }
}

struct PipeRow {
    const char* id;
    std::vector<std::string> args;
    std::string input;
    std::string out;
    std::string err;
    int status;
};

TEST(CalcProgram, LinesOfAPipe) {
    // clang-format off
    const PipeRow rows[] = {
        {"ans", {}, "21\nans * 2\nans - 0x2A\n", "21  0x15\n42  0x2A\n0  0x0\n", "", 0},
        {"CRLF", {}, "21\r\nans * 2\r\nans - 0x2A\r\n", "21  0x15\n42  0x2A\n0  0x0\n", "", 0},
        {"the last line without its newline", {}, "1\n2", "1  0x1\n2  0x2\n", "", 0},
        {"a bad line in the middle", {}, "1 + 1\n2 * (3\n3 * 3\n",
         "2  0x2\n9  0x9\n", "tavolin-calc: line 2, column 7: ')' expected\n", 2},
        {"Error in the middle", {}, "1 / 0\n4 / 2\n", "Error\n2  0x2\n", "", 1},
        {"a bad line outweighs Error", {}, "1 / 0\n)\n", "Error\n",
         "tavolin-calc: line 2, column 1: unexpected ')'\n", 2},
        {"empty lines print nothing but count", {}, "\n  \n\t\n1 +\n", "",
         "tavolin-calc: line 4, column 4: unexpected end of line\n", 2},
        {"no input", {}, "", "", "", 0},
        {"ans starts at zero", {}, "ans\n", "0  0x0\n", "", 0},
        {"Error leaves ans", {}, "5\n1 / 0\nans\n", "5  0x5\nError\n5  0x5\n", "", 1},
        {"a bad line leaves ans", {}, "5\n(\nans\n", "5  0x5\n5  0x5\n",
         "tavolin-calc: line 2, column 2: unexpected end of line\n", 2},
        {"the latched Error ends with its line", {}, "1 / 0\n1 + 1\n", "Error\n2  0x2\n", "", 1},
        {"a carriage return inside a line", {}, "1\r2\n3\n", "3  0x3\n",
         "tavolin-calc: line 1, column 2: unexpected character U+000D\n", 2},
        {"invalid UTF-8 among good lines", {}, "1\n\xff\xfe\n2\n", "1  0x1\n2  0x2\n",
         "tavolin-calc: line 2, column 1: invalid UTF-8 byte \\xFF\n", 2},
        {"options hold for every line", {"--width-mode", "0", "--sign-bit", "--hex"},
         "0x7F + 1\nans\n", "-128  0x80\n-128  0x80\n", "", 0},
        {"a literal without prefix is decimal with --hex", {"--hex"}, "10\n", "10  0xA\n", "", 0},
    };
    // clang-format on
    for (const PipeRow& row : rows) {
        SCOPED_TRACE(row.id);
        const RunResult result = RunCalc(row.args, row.input);
        EXPECT_EQ(result.out, row.out);
        EXPECT_EQ(result.err, row.err);
        EXPECT_EQ(result.status, row.status);
    }
}

// A sub-expression's value goes on with every digit the calculator keeps, not the forty shown:
// a third times three is one.
TEST(CalcProgram, HeldValuesGoOnWhole) {
    EXPECT_EQ(RunCalc({"(1 / 3) * 3"}).out, "1  0x1\n");
    EXPECT_EQ(RunCalc({}, "1 / 3\nans * 3\n").out, kThird + "1  0x1\n");
}

TEST(CalcProgram, CommandLine) {
    // clang-format off
    const PipeRow rows[] = {
        {"arguments joined with spaces", {"1", "+", "2"}, "", "3  0x3\n", "", 0},
        {"a minus and a digit is an expression", {"-7", "*", "3"}, "", "-21  -0x15\n", "", 0},
        {"a minus and a point", {"-.5"}, "", "-0.5  -0x0.8\n", "", 0},
        {"a minus and a parenthesis", {"-(1)"}, "", "-1  -0x1\n", "", 0},
        {"a minus and a space", {"- 1"}, "", "-1  -0x1\n", "", 0},
        {"after an expression, options are expression", {"1", "--hex"}, "", "",
         "tavolin-calc: line 1, column 5: unknown name 'hex'\n", 2},
        {"-- ends the options", {"--", "-sqrt(4)"}, "", "-2  -0x2\n", "", 0},
        {"an unknown option", {"-x"}, "", "", "tavolin-calc: unknown option -x\n", 2},
        {"a bad width mode", {"--width-mode", "7", "1"}, "", "",
         "tavolin-calc: bad width mode '7' (0 to 6)\n", 2},
        {"a missing width mode", {"--width-mode"}, "", "",
         "tavolin-calc: missing value for --width-mode\n", 2},
        {"an empty expression", {""}, "", "", "", 0},
        {"arguments, not standard input", {"1"}, "2\n", "1  0x1\n", "", 0},
        {"the version", {"--version"}, "", "tavolin-calc " TAVOLIN_VERSION "\n", "", 0},
    };
    // clang-format on
    for (const PipeRow& row : rows) {
        SCOPED_TRACE(row.id);
        const RunResult result = RunCalc(row.args, row.input);
        EXPECT_EQ(result.out, row.out);
        EXPECT_EQ(result.err, row.err);
        EXPECT_EQ(result.status, row.status);
    }
    for (const char* help : {"--help", "-h"}) {
        const RunResult result = RunCalc({help, "1"});
        EXPECT_EQ(result.out.rfind("Usage: tavolin-calc [OPTIONS] [EXPRESSION ...]\n", 0), 0u);
        EXPECT_EQ(result.status, 0);
    }
}

// Lines too long, too deep or of binary junk each give their error, and the next line runs.
TEST(CalcProgram, BadInput) {
    const std::string longLine = "1" + std::string(70000, ' ') + "+ 1";
    RunResult result = RunCalc({}, "1\n" + longLine + "\n2\n");
    EXPECT_EQ(result.out, "1  0x1\n2  0x2\n");
    EXPECT_EQ(result.err, "tavolin-calc: line 2, column 1: line longer than 64 KiB\n");
    EXPECT_EQ(result.status, 2);

    const std::string deep = std::string(1001, '(') + "1" + std::string(1001, ')');
    result = RunCalc({}, deep + "\n" + deep.substr(1, deep.size() - 2) + "\n");
    EXPECT_EQ(result.out, "1  0x1\n");
    EXPECT_EQ(result.err, "tavolin-calc: line 1, column 1001: nesting deeper than 1000\n");

    // Seeded binary junk: one line of error per line, never a crash.
    std::mt19937 random(31);
    std::string junk;
    for (int line = 0; line < 50; ++line) {
        for (int i = 0; i < 40; ++i) {
            char c = static_cast<char>(random());
            junk += c == '\n' ? '\x01' : c;
        }
        junk += "\x80\n"; // an invalid byte on every line, wherever the line stops parsing
    }
    result = RunCalc({}, junk + "6 * 7\n");
    EXPECT_EQ(result.out, "42  0x2A\n");
    EXPECT_EQ(result.status, 2);
    size_t errorLines = 0;
    for (const char c : result.err) {
        errorLines += c == '\n' ? 1 : 0;
    }
    EXPECT_EQ(errorLines, 50u);
}

TEST(CalcProgram, FailedWrites) {
    RunSetup full;
    full.stdoutPath = "/dev/full";
    const RunResult result = RunCalc({"1 + 1"}, "", full);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "tavolin-calc: cannot write standard output: " +
                              std::string(std::strerror(ENOSPC)) + "\n");

    // A pipe whose reader has gone ends the program by SIGPIPE; with SIGPIPE ignored, it is a
    // failed write.
    RunSetup closed;
    closed.stdoutClosedPipe = true;
    const RunResult killed = RunCalc({}, "1\n2\n", closed);
    EXPECT_EQ(killed.signal, SIGPIPE);
    EXPECT_EQ(killed.err, "");
    closed.sigpipeIgnored = true;
    const RunResult failed = RunCalc({}, "1\n2\n", closed);
    EXPECT_EQ(failed.signal, 0);
    EXPECT_EQ(failed.status, 2);
    EXPECT_EQ(failed.err, "tavolin-calc: cannot write standard output: " +
                              std::string(std::strerror(EPIPE)) + "\n");
}

TEST(CalcProgram, FailedRead) {
    RunSetup directory;
    directory.stdinPath = "/";
    const RunResult result = RunCalc({}, "", directory);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "tavolin-calc: cannot read standard input: " +
                              std::string(std::strerror(EISDIR)) + "\n");
}

// Each answer is written and flushed as soon as its line is read.
TEST(CalcProgram, AnswersComeAtOnce) {
    KeysSession session({}, TAVOLIN_CALC_PATH);
    ASSERT_TRUE(session.Write("6 * 7\n"));
    EXPECT_EQ(session.ReadLines(1), "42  0x2A\n");
    ASSERT_TRUE(session.Write("ans / 2\n"));
    EXPECT_EQ(session.ReadLines(1), "21  0x15\n");
    EXPECT_EQ(session.Finish(), 0);
}

// Tens of megabytes of input, lines of ten megabytes among them, in a memory bound that the
// input alone would break.
TEST(CalcProgram, LongInputInBoundedMemory) {
    const size_t lines = kUnderAddressSanitizer ? 20000 : 200000;
    std::string input;
    const size_t longLine = size_t{10} * 1000 * 1000;
    input.reserve(lines * 12 + 2 * longLine);
    for (size_t i = 0; i < lines; ++i) {
        input += "ans + 1\n";
        if (i == lines / 2 || i == lines / 3) {
            input += std::string(longLine, '(') + "\n";
        }
    }
    input += "ans\n";
    RunSetup bounded;
    bounded.memoryLimitMiB = kLongScriptMemoryMiB;
    bounded.stdoutPath = "/dev/null";
    RunResult result = RunCalc({}, input, bounded);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "tavolin-calc: line " + std::to_string(lines / 3 + 2) +
                              ", column 1: line longer than 64 KiB\n" + "tavolin-calc: line " +
                              std::to_string(lines / 2 + 3) +
                              ", column 1: line longer than 64 KiB\n");
}

} // namespace
