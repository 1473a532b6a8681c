// tavolin-keys --lines: standard input read line by line, each line a script on the same
// calculator, the rows printed and flushed after each line; a bad line runs nothing and the run
// goes on; memory stays bounded whatever the input's length. Also --version and -h.
#include "KeysProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const std::string kStartBlock = Block("Tavolin ver.1.00 rel.3", "(C) 2026 Tavolin authors", "-");

struct LinesRow {
    const char* id;
    std::vector<std::string> args; // after --lines
    std::string input;
    std::string out;
    std::string err;
    int status;
};

TEST(DriverLines, Lines) {
    const std::string fifteen = Block("3.", "3.", "-") + Block("15.", "F.", "-");
    // clang-format off
    const LinesRow rows[] = {
        {"two lines of a pipe", {}, "12+3\n{Enter}\n", fifteen, "", 0},
        {"CRLF", {}, "12+3\r\n{Enter}\r\n", fifteen, "", 0},
        {"the last line without its newline", {}, "12+3\n{Enter}", fifteen, "", 0},
        {"LF and CRLF mixed", {}, "12+3\r\n{Enter}", fifteen, "", 0},
        {"an empty line prints the rows again", {}, "7\n\n", Block("7.", "7.", "-") +
         Block("7.", "7.", "-"), "", 0},
        {"an empty first line", {}, "\n", kStartBlock, "", 0},
        {"an empty CRLF line", {}, "\r\n", kStartBlock, "", 0},
        {"no input, no line", {}, "", "", "", 0},
        {"the entry goes on from line to line", {}, "1\n2\n", Block("1.", "1.", "-") +
         Block("12.", "C.", "-"), "", 0},
        {"an error line in the middle runs nothing", {}, "5+\n2{FOO}9\n3{Enter}\n",
         Block("5.", "5.", "-") + Block("8.", "8.", "-"),
         "tavolin-keys: line 2: unknown token {FOO} at position 2\n", 2},
        {"two bad lines", {}, "{X}\n1\n1{Enter\n", Block("1.", "1.", "-"),
         "tavolin-keys: line 1: unknown token {X} at position 1\n"
         "tavolin-keys: line 3: unterminated token {Enter at position 2\n", 2},
        {"a carriage return inside a line", {}, "1\r2\n3\n", Block("3.", "3.", "-"),
         "tavolin-keys: line 1: carriage return in the script at position 2\n", 2},
        {"a carriage return at the end of the input", {}, "4\r", "",
         "tavolin-keys: line 1: carriage return in the script at position 2\n", 2},
        {"a byte outside ASCII", {}, "1\n\xc3\xa9\n2\n", Block("1.", "1.", "-") +
         Block("12.", "C.", "-"),
         "tavolin-keys: line 2: character 0xC3 outside printable ASCII at position 1\n", 2},
        {"the options hold for every line", {"--width-mode", "0", "--sign-bit", "--hex"},
         "ff\n{REFRESH}\n", Block("-1.", "FF.", "-") + Block("-1.", "FF.", "-"), "", 0},
        {"traced", {"--trace"}, "1+\n\n2{Enter}\n{FOO}\n",
         "> 1\n" + Block("1.", "1.", "-") + "> +\n" + Block("1.", "1.", "-") +
         Block("1.", "1.", "-") + "> 2\n" + Block("2.", "2.", "-") + "> {Enter}\n" +
         Block("3.", "3.", "-"),
         "tavolin-keys: line 4: unknown token {FOO} at position 1\n", 2},
    };
    // clang-format on
    for (const LinesRow& row : rows) {
        SCOPED_TRACE(row.id);
        std::vector<std::string> args = {"--lines"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        const RunResult result = RunKeysProgram(args, row.input);
        EXPECT_EQ(result.status, row.status);
        EXPECT_EQ(result.out, row.out);
        EXPECT_EQ(result.err, row.err);
    }
}

// Script arguments and --lines do not go together; "--" with nothing after it is no script.
TEST(DriverLines, NoScriptArguments) {
    const RunResult both = RunKeysProgram({"--lines", "1+2"}, "3\n");
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(both.out, "");
    EXPECT_EQ(both.err, "tavolin-keys: SCRIPT arguments are not allowed with --lines\n");

    const RunResult dashes = RunKeysProgram({"--lines", "--"}, "3\n");
    EXPECT_EQ(dashes.status, 0);
    EXPECT_EQ(dashes.out, Block("3.", "3.", "-"));
}

// Typed at a terminal or fed through a pipe by another program: the rows of a line come out
// before the next line is written.
TEST(DriverLines, EachLineIsAnsweredAtOnce) {
    KeysSession session({"--lines"});
    ASSERT_TRUE(session.Write("12+3\n"));
    EXPECT_EQ(session.ReadLines(3), Block("3.", "3.", "-"));
    ASSERT_TRUE(session.Write("{Enter}\r\n"));
    EXPECT_EQ(session.ReadLines(3), Block("15.", "F.", "-"));
    ASSERT_TRUE(session.Write("\n"));
    EXPECT_EQ(session.ReadLines(3), Block("15.", "F.", "-"));
    EXPECT_EQ(session.Finish(), 0);
}

// The lines' input of tens of megabytes runs within a memory bound that the input alone would
// break (as DriverStream.LongScriptInBoundedMemory): many lines, one line of all of it, and one
// such line that ends in an error, of which nothing runs.
TEST(DriverLines, LongInputInBoundedMemory) {
    const size_t pieces = kLongScriptPieces;
    const std::string piece = NoOpScriptPiece();
    char hex[32];
    std::snprintf(hex, sizeof hex, "%zX.", pieces);
    const std::string total = Block(std::to_string(pieces) + ".", hex, "-");
    RunSetup bounded;
    bounded.memoryLimitMiB = kLongScriptMemoryMiB;

    std::string manyLines;
    manyLines.reserve(pieces * (piece.size() + 1) + 16);
    for (size_t i = 0; i < pieces; ++i) {
        manyLines += piece + "\n";
    }
    manyLines += "0{Enter}\n";
    const RunResult many = RunKeysProgram({"--lines"}, manyLines, bounded);
    EXPECT_EQ(many.status, 0);
    EXPECT_EQ(many.err, "");
    ASSERT_GE(many.out.size(), total.size());
    EXPECT_EQ(many.out.substr(many.out.size() - total.size()), total);
    EXPECT_EQ(std::count(many.out.begin(), many.out.end(), '\n'),
              static_cast<std::ptrdiff_t>(3 * (pieces + 1)));
    manyLines.clear();
    manyLines.shrink_to_fit();

    std::string oneLine;
    oneLine.reserve(pieces * piece.size() + 16);
    for (size_t i = 0; i < pieces; ++i) {
        oneLine += piece;
    }
    const RunResult one = RunKeysProgram({"--lines"}, oneLine + "0{Enter}\n", bounded);
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(one.err, "");
    EXPECT_EQ(one.out, total);

    const size_t fooPosition = oneLine.size() + 1;
    const RunResult bad =
        RunKeysProgram({"--lines"}, "5+\n" + oneLine + "{FOO}\n0{Enter}\n", bounded);
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "tavolin-keys: line 2: unknown token {FOO} at position " +
                           std::to_string(fooPosition) + "\n");
    EXPECT_EQ(bad.out, Block("5.", "5.", "-") + Block("5.", "5.", "-"));
}

TEST(DriverLines, VersionAndShortHelp) {
    const RunResult version = RunKeysProgram({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "tavolin-keys " TAVOLIN_VERSION "\n");
    EXPECT_EQ(version.err, "");

    const RunResult help = RunKeysProgram({"--help"});
    const RunResult shortHelp = RunKeysProgram({"-h"});
    EXPECT_EQ(shortHelp.status, 0);
    EXPECT_EQ(shortHelp.out, help.out);
    EXPECT_NE(help.out.find("--lines"), std::string::npos);
    EXPECT_EQ(shortHelp.err, "");
}

} // namespace
