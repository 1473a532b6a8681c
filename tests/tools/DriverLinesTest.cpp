// tavolin-keys --lines: standard input read line by line, each line a script on the same
// calculator, the rows printed and flushed after each line; a bad line runs nothing and the run
// goes on; memory stays bounded whatever the input's length. Also --version and -h.
#include "KeysProgram.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kStartBlock = Block("Tavolin ver.1.00 rel.3", "(C) 2026 Tavolin authors", "-");

// The longest line that --lines runs, 16 MiB.
constexpr size_t kLongestLine = size_t{16} * 1024 * 1024;

// The rows after `count` pieces of NoOpScriptPiece() and "0{Enter}": their sum.
std::string SumBlock(size_t count) {
    char hex[32];
    std::snprintf(hex, sizeof hex, "%zX.", count);
    return Block(std::to_string(count) + ".", hex, "-");
}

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
// break (as DriverStream.LongScriptInBoundedMemory): many lines, one line of as many pieces as
// the longest line takes, and one such line that ends in an error, of which nothing runs.
TEST(DriverLines, LongInputInBoundedMemory) {
    const std::string piece = NoOpScriptPiece();
    const size_t pieces = kLongScriptPieces;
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
    const std::string total = SumBlock(pieces);
    ASSERT_GE(many.out.size(), total.size());
    EXPECT_EQ(many.out.substr(many.out.size() - total.size()), total);
    EXPECT_EQ(std::count(many.out.begin(), many.out.end(), '\n'),
              static_cast<std::ptrdiff_t>(3 * (pieces + 1)));
    manyLines.clear();
    manyLines.shrink_to_fit();

    const size_t linePieces = std::min(pieces, (kLongestLine - 16) / piece.size());
    std::string oneLine;
    oneLine.reserve(linePieces * piece.size() + 16);
    for (size_t i = 0; i < linePieces; ++i) {
        oneLine += piece;
    }
    const RunResult one = RunKeysProgram({"--lines"}, oneLine + "0{Enter}\n", bounded);
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(one.err, "");
    EXPECT_EQ(one.out, SumBlock(linePieces));

    const size_t fooPosition = oneLine.size() + 1;
    const RunResult bad =
        RunKeysProgram({"--lines"}, "5+\n" + oneLine + "{FOO}\n0{Enter}\n", bounded);
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "tavolin-keys: line 2: unknown token {FOO} at position " +
                           std::to_string(fooPosition) + "\n");
    EXPECT_EQ(bad.out, Block("5.", "5.", "-") + Block("5.", "5.", "-"));
}

struct LongLineRow {
    const char* id;
    std::string before; // the input is `before`, then `spaces` spaces, then `after`
    size_t spaces;
    std::string after;
    std::string out;
    std::string err;
    int status;
};

// A line of at most 16 MiB runs, however it ends; one byte more and it is refused with one
// error line, its rest read and dropped, and the next line runs. An error that comes before the
// bound is reported as it stands. All of it within the memory bound of the long inputs.
TEST(DriverLines, LineLongerThan16MiBIsRefused) {
    const std::string longer = "tavolin-keys: line 1: longer than 16 MiB, not run\n";
    const size_t full = kLongestLine - 1; // with one more character, 16 MiB
    // clang-format off
    const LongLineRow rows[] = {
        {"exactly 16 MiB", "", full, "7\n+1{Enter}\n", Block("7.", "7.", "-") +
         Block("8.", "8.", "-"), "", 0},
        {"exactly 16 MiB, CRLF", "", full, "7\r\n+1{Enter}\n", Block("7.", "7.", "-") +
         Block("8.", "8.", "-"), "", 0},
        {"exactly 16 MiB at the end of the input", "1+\n", full, "7", Block("1.", "1.", "-") +
         Block("7.", "7.", "-"), "", 0},
        {"one byte more", "", full + 1, "7\n1+2{Enter}\n", Block("3.", "3.", "-"), longer, 2},
        {"one byte more at the end of the input", "4\n", full + 1, "7", Block("4.", "4.", "-"),
         "tavolin-keys: line 2: longer than 16 MiB, not run\n", 2},
        {"far more, an unfinished token in the part dropped", "", 3 * kLongestLine,
         "{Ent\n5\n", Block("5.", "5.", "-"), longer, 2},
        {"an error before the bound", "{FOO}", kLongestLine, "\n5\n", Block("5.", "5.", "-"),
         "tavolin-keys: line 1: unknown token {FOO} at position 1\n", 2},
    };
    // clang-format on
    RunSetup bounded;
    bounded.memoryLimitMiB = kLongScriptMemoryMiB;
    for (const LongLineRow& row : rows) {
        SCOPED_TRACE(row.id);
        const RunResult result = RunKeysProgram(
            {"--lines"}, row.before + std::string(row.spaces, ' ') + row.after, bounded);
        EXPECT_EQ(result.status, row.status);
        EXPECT_EQ(result.out, row.out);
        EXPECT_EQ(result.err, row.err);
    }
}

// A tmpfs of `kibibytes` mounted on a new folder for this process alone, in a mount namespace of
// its own (programs it starts inherit it), unmounted when destroyed. Mount() gives null where
// this process may not mount (not root, or a container without the right).
class ScratchTmpfs {
public:
    static std::unique_ptr<ScratchTmpfs> Mount(int kibibytes) {
        static const bool ownNamespace =
            unshare(CLONE_NEWNS) == 0 &&
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        std::string folder = ::testing::TempDir() + "tavolin-keys-tmpfs-XXXXXX";
        if (!ownNamespace || mkdtemp(folder.data()) == nullptr) {
            return nullptr;
        }
        const std::string options = "size=" + std::to_string(kibibytes) + "k,mode=0700";
        if (mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            rmdir(folder.c_str());
            return nullptr;
        }
        return std::unique_ptr<ScratchTmpfs>(new ScratchTmpfs(folder));
    }
    ~ScratchTmpfs() {
        umount2(m_folder.c_str(), MNT_DETACH);
        rmdir(m_folder.c_str());
    }
    ScratchTmpfs(const ScratchTmpfs&) = delete;
    ScratchTmpfs& operator=(const ScratchTmpfs&) = delete;

    const std::string& Folder() const { return m_folder; }
    // The blocks in use, of the files in it and of the unnamed ones still open.
    unsigned long BlocksUsed() const {
        struct statvfs status = {};
        return statvfs(m_folder.c_str(), &status) == 0 ? status.f_blocks - status.f_bfree : ~0UL;
    }

private:
    explicit ScratchTmpfs(std::string folder) : m_folder(std::move(folder)) {}
    std::string m_folder;
};

// A line that the temporary folder has no room for (a full tmpfs, a folder that does not exist)
// is refused with its error line, which says why, and the run goes on; a line of up to 128 KiB,
// which stays in memory, runs all the same. Nothing is left in the folder.
TEST(DriverLines, NoRoomForALongLine) {
    const std::string longLine = std::string(size_t{200} * 1024, ' ') + "7\n";
    const std::string mediumLine = std::string(size_t{100} * 1024, ' ') + "+1{Enter}\n";
    const std::string input = longLine + "1+2{Enter}\n" + mediumLine;
    const std::string ran = Block("3.", "3.", "-") + Block("4.", "4.", "-");

    const std::string missing = ::testing::TempDir() + "tavolin-keys-no-such-folder";
    RunSetup nowhere;
    nowhere.environment = {"TMPDIR=" + missing};
    const RunResult noFolder = RunKeysProgram({"--lines"}, input, nowhere);
    EXPECT_EQ(noFolder.status, 2);
    EXPECT_EQ(noFolder.out, ran);
    EXPECT_EQ(noFolder.err, "tavolin-keys: line 1: cannot keep a line longer than 64 KiB in " +
                                missing + ": No such file or directory, not run\n");

    const std::unique_ptr<ScratchTmpfs> tmpfs = ScratchTmpfs::Mount(64);
    if (!tmpfs) {
        GTEST_SKIP() << "no tmpfs can be mounted here (needs root and the right to mount)";
    }
    const unsigned long usedBefore = tmpfs->BlocksUsed();
    RunSetup full;
    full.environment = {"TMPDIR=" + tmpfs->Folder()};
    const RunResult noRoom = RunKeysProgram({"--lines"}, input, full);
    EXPECT_EQ(noRoom.status, 2);
    EXPECT_EQ(noRoom.out, ran);
    EXPECT_EQ(noRoom.err, "tavolin-keys: line 1: cannot keep a line longer than 64 KiB in " +
                              tmpfs->Folder() + ": No space left on device, not run\n");
    EXPECT_EQ(tmpfs->BlocksUsed(), usedBefore);
    DIR* folder = opendir(tmpfs->Folder().c_str());
    ASSERT_NE(folder, nullptr);
    std::vector<std::string> names;
    while (const dirent* entry = readdir(folder)) {
        names.emplace_back(entry->d_name);
    }
    closedir(folder);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".", ".."}));

    // However long the line, the temporary folder holds less than 16 MiB of it: a line three
    // times as long is refused for its length, not for a full tmpfs of 16 MiB.
    const std::unique_ptr<ScratchTmpfs> sixteen = ScratchTmpfs::Mount(16 * 1024);
    ASSERT_TRUE(sixteen);
    RunSetup bounded;
    bounded.environment = {"TMPDIR=" + sixteen->Folder()};
    const RunResult endless =
        RunKeysProgram({"--lines"}, std::string(3 * kLongestLine, '1') + "\n5\n", bounded);
    EXPECT_EQ(endless.status, 2);
    EXPECT_EQ(endless.out, Block("5.", "5.", "-"));
    EXPECT_EQ(endless.err, "tavolin-keys: line 1: longer than 16 MiB, not run\n");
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
