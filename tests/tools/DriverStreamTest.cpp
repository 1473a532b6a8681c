// tavolin-keys reads and runs its script as a stream: positions and errors far into a long
// script, trace blocks that come before an error, failed reads and writes, and a script of
// tens of megabytes in bounded memory.
#include "KeysProgram.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const std::string kStartBlock = Block("Tavolin ver.1.00 rel.3", "(C) 2026 Tavolin authors", "-");

std::string Spaces(size_t count) { return std::string(count, ' '); }

struct StreamRow {
    const char* id;
    std::string input; // on standard input
    int status;
    std::string err;
};

// Standard input is read in pieces of 64 KiB: items, newlines and errors on both sides of the
// first boundary, and far beyond it.
TEST(DriverStream, PositionsPastTheFirstPiece) {
    // clang-format off
    const StreamRow rows[] = {
        {"an error far into the script", Spaces(70000) + "{FOO}", 2,
         "tavolin-keys: unknown token {FOO} at position 70001\n"},
        {"a token across the boundary", Spaces(65533) + "{FOO}", 2,
         "tavolin-keys: unknown token {FOO} at position 65534\n"},
        {"the final newline ends the first piece", Spaces(65535) + "\n", 0, ""},
        {"the final newline begins the second piece", Spaces(65536) + "\n", 0, ""},
        {"a newline ends the first piece, another follows", Spaces(65535) + "\n\n", 2,
         "tavolin-keys: newline in the script at position 65536\n"},
        {"a newline ends the first piece, a key follows", Spaces(65535) + "\n1", 2,
         "tavolin-keys: newline in the script at position 65536\n"},
        {"a carriage return far into the script", Spaces(100000) + "\r\n", 2,
         "tavolin-keys: carriage return in the script at position 100001\n"},
        {"an unterminated token across the boundary", Spaces(65530) + "{Enter", 2,
         "tavolin-keys: unterminated token {Enter at position 65531\n"},
    };
    // clang-format on
    for (const StreamRow& row : rows) {
        SCOPED_TRACE(row.id);
        const RunResult result = RunKeysProgram({}, row.input);
        EXPECT_EQ(result.status, row.status);
        EXPECT_EQ(result.out, row.status == 0 ? kStartBlock : "");
        EXPECT_EQ(result.err, row.err);
    }
}

// Each item's block is written once the item has run, so an error leaves the blocks before it.
TEST(DriverStream, TraceBlocksBeforeAnErrorStay) {
    const RunResult fromArgument = RunKeysProgram({"--trace", "1+{FOO}"});
    EXPECT_EQ(fromArgument.status, 2);
    EXPECT_EQ(fromArgument.out,
              "> 1\n" + Block("1.", "1.", "-") + "> +\n" + Block("1.", "1.", "-"));
    EXPECT_EQ(fromArgument.err, "tavolin-keys: unknown token {FOO} at position 3\n");

    const RunResult fromInput = RunKeysProgram({"--trace"}, "7\n\n");
    EXPECT_EQ(fromInput.status, 2);
    EXPECT_EQ(fromInput.out, "> 7\n" + Block("7.", "7.", "-"));
    EXPECT_EQ(fromInput.err, "tavolin-keys: newline in the script at position 2\n");

    const RunResult untraced = RunKeysProgram({"1+{FOO}"});
    EXPECT_EQ(untraced.out, "");
}

TEST(DriverStream, FailedWriteOfStandardOutput) {
    const std::string error =
        "tavolin-keys: cannot write standard output: " + std::string(std::strerror(ENOSPC)) + "\n";
    const std::vector<std::vector<std::string>> commands = {
        {"1"}, {"--trace", "12+3{Enter}"}, {"--help"}};
    for (const std::vector<std::string>& args : commands) {
        SCOPED_TRACE(args.front());
        RunSetup full;
        full.stdoutPath = "/dev/full";
        const RunResult result = RunKeysProgram(args, "", full);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, error);
    }
}

// A write to a pipe whose reader has gone (`tavolin-keys --trace ... | head -1`) ends the
// program by SIGPIPE, as Unix filters end (status 141 in the shell); with SIGPIPE ignored it is
// a failed write: one line on standard error and exit status 2.
TEST(DriverStream, WriteToAClosedPipe) {
    RunSetup closed;
    closed.stdoutClosedPipe = true;
    const RunResult killed = RunKeysProgram({"--trace", "12+3{Enter}"}, "", closed);
    EXPECT_EQ(killed.signal, SIGPIPE);
    EXPECT_EQ(killed.err, "");

    closed.sigpipeIgnored = true;
    const RunResult failed = RunKeysProgram({"--trace", "12+3{Enter}"}, "", closed);
    EXPECT_EQ(failed.signal, 0);
    EXPECT_EQ(failed.status, 2);
    EXPECT_EQ(failed.err, "tavolin-keys: cannot write standard output: " +
                              std::string(std::strerror(EPIPE)) + "\n");
}

TEST(DriverStream, FailedReadOfStandardInput) {
    RunSetup directory;
    directory.stdinPath = "/"; // it opens, but reading it fails
    const RunResult result = RunKeysProgram({}, "", directory);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "tavolin-keys: cannot read standard input: " +
                              std::string(std::strerror(EISDIR)) + "\n");
}

// A long generated script on standard input runs to its end within a memory bound: 40 MB of
// script in 32 MiB of address space, a bound that the script alone would break. Every piece adds 1
// (so the result counts the pieces that ran) and then sends thousands of items that change nothing:
// spaces, "}", the typed key "{" and a refresh. The pieces are 4001 characters long, so that
// items straddle the boundaries of the pieces in which the input is read. Under AddressSanitizer, a
// debug build about thirty times slower, the script is shorter so that the test stays a few seconds
// long.
TEST(DriverStream, LongScriptInBoundedMemory) {
    const size_t pieces = kLongScriptPieces;
    const std::string piece = NoOpScriptPiece();
    ASSERT_EQ(piece.size(), 4001u);
    std::string script;
    script.reserve(pieces * piece.size() + 16);
    for (size_t i = 0; i < pieces; ++i) {
        script += piece;
    }
    script += "0{Enter}\n";

    RunSetup bounded;
    bounded.memoryLimitMiB = kLongScriptMemoryMiB;
    const RunResult result = RunKeysProgram({}, script, bounded);
    char hex[32];
    std::snprintf(hex, sizeof hex, "%zX.", pieces);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, Block(std::to_string(pieces) + ".", hex, "-"));
    EXPECT_EQ(result.err, "");
}

} // namespace
