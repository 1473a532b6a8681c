// The tape file: entries recorded by the calculator read back exactly; damaged lines skipped
// with one message, a file of another kind left alone; the newest 1,000 read and kept by the
// compaction; two windows and two processes keeping each other's entries; the synchronisation
// interval; "Clear tape"; and the attacks: another user's link, a folder others can write, a
// full disk, a stopped write.
#include "TapeFile.h"

#include "Calculator.h"
#include "Scratch.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using files_test::kOtherGroup;
using files_test::kOtherUser;
using files_test::Names;
using files_test::ReadFile;
using files_test::ScratchFolder;
using files_test::WriteFile;
using Clock = TapeFile::Clock;

const std::string kHeaderLine = std::string(kTapeFileHeader) + '\n';

// The entry of "n + 1" in decimal, floating, as its file line gives it; the line written
// independently of TapeFileLine.
std::string NumberedLine(int n) {
    const int sum = n + 1;
    std::string digits = std::to_string(sum);
    const size_t exponent = digits.size() - 1;
    while (digits.back() == '0')
        digits.pop_back();
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(sum));
    return "6 0 0 0 10 10:+:" + digits + ':' + std::to_string(exponent) + ' ' + std::to_string(n) +
           " + 1 = " + std::to_string(sum) + " | " + hex;
}

TapeEntry Numbered(int n) {
    std::string reason;
    const std::optional<TapeEntry> entry = ParseTapeFileLine(NumberedLine(n), reason);
    EXPECT_TRUE(entry) << reason;
    return entry.value_or(TapeEntry{});
}

// The calculations of the entries read, oldest first.
std::vector<std::string> Calculations(const std::vector<TapeEntry>& entries) {
    std::vector<std::string> calculations;
    for (const TapeEntry& entry : entries)
        calculations.push_back(entry.calculation);
    return calculations;
}

// "n + 1" for n from first to last.
std::vector<std::string> NumberedCalculations(int first, int last) {
    std::vector<std::string> calculations;
    for (int n = first; n <= last; ++n)
        calculations.push_back(std::to_string(n) + " + 1");
    return calculations;
}

std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t newline = bytes.find('\n', start);
        const size_t end = newline == std::string::npos ? bytes.size() : newline;
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// A file of the version line and the entries "n + 1" for n from first to last.
std::string NumberedFile(int first, int last) {
    std::string bytes = kHeaderLine;
    for (int n = first; n <= last; ++n)
        bytes += NumberedLine(n) + '\n';
    return bytes;
}

// A window that keeps its tape in the file: each new entry appended as the calculator records
// it, at a time that the test sets.
class FileView : public HeadlessView {
public:
    explicit FileView(TapeFile& file) : m_file(file) {}
    void TapeEntryAdded(const Tape& tape) override {
        kept.push_back(m_file.Append(tape.Newest(1), now));
    }
    std::vector<bool> kept;
    Clock::time_point now{};

private:
    TapeFile& m_file;
};

// Presses keys by the window's key mapping; 'H' and 'D' switch the input radix.
void Type(Calculator& calculator, const std::string& keys) {
    for (const char key : keys) {
        if (key == 'H' || key == 'D') {
            calculator.ExecuteCommand(key == 'H' ? Command::HexInput : Command::DecimalInput);
            continue;
        }
        const std::optional<CommandCode> code = MapKey(key);
        ASSERT_TRUE(code) << key;
        calculator.ExecuteCommand(*code);
    }
}

// What the calculator records, in every format, comes back from the file exactly: the texts,
// the format and every digit of the value (10 / 3 has 50 digits, the 40 shown are fewer).
TEST(TapeFile, EntriesComeBackExactly) {
    const ScratchFolder scratch;
    const std::string path = scratch / "state/tavolin/tape";
    TapeFile file(path);
    const TapeFileRead none = file.Read();
    EXPECT_EQ(none.outcome, TapeFileRead::Outcome::Read);
    EXPECT_TRUE(none.entries.empty());
    EXPECT_EQ(none.message, "");

    struct Row {
        const char* id;
        Settings settings; // widthMode, signBit, syncDecimal, roundToMinusInf, radix
        const char* keys;
    };
    // clang-format off
    const Row rows[] = {
        {"decimal", {6, 0, 0, 0, 10}, "12+3="},
        {"a third, every digit", {6, 0, 0, 0, 10}, "10/3="},
        {"hexadecimal fraction", {6, 0, 0, 0, 16}, "A/3="},
        {"an operand of each radix", {6, 0, 0, 0, 10}, "10+HA="},
        {"8-bit word, wrapped", {0, 0, 0, 0, 16}, "FF+1="},
        {"128-bit signed", {4, 1, 0, 0, 10}, "0-1="},
        {"4:4 signed, floor", {5, 1, 0, 1, 10}, "0-1.5/4="},
        {"synchronised decimal", {1, 1, 1, 0, 16}, "FFFF*2="},
        {"repeated equals", {6, 0, 0, 0, 10}, "2*3==="},
    };
    // clang-format on
    std::vector<TapeEntry> recorded;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        FileView view(file);
        Calculator calculator(view);
        calculator.Start(row.settings);
        Type(calculator, row.keys);
        const Tape& tape = calculator.RecordedTape();
        ASSERT_FALSE(tape.Empty());
        EXPECT_EQ(view.kept, std::vector<bool>(tape.Size(), true)) << file.Error();
        for (size_t i = 0; i < tape.Size(); ++i)
            recorded.push_back(tape.At(i));
    }
    const TapeFileRead read = TapeFile(path).Read();
    EXPECT_EQ(read.outcome, TapeFileRead::Outcome::Read);
    EXPECT_EQ(read.message, "");
    ASSERT_EQ(read.entries.size(), recorded.size());
    for (size_t i = 0; i < recorded.size(); ++i) {
        SCOPED_TRACE(recorded[i].calculation);
        EXPECT_EQ(read.entries[i], recorded[i]);
    }
    EXPECT_EQ(read.entries[1].value.length, 50); // 3.333..., as the accumulator holds it
    EXPECT_EQ(read.entries[3].calculation, "10 + A");

    // The version line, then one line an entry; the file the user's alone, its new folders too.
    const std::vector<std::string> lines = Lines(ReadFile(path).value_or(""));
    ASSERT_EQ(lines.size(), recorded.size() + 1);
    EXPECT_EQ(lines[0], kTapeFileHeader);
    EXPECT_EQ(lines[1], "6 0 0 0 10 10:+:15:1 12 + 3 = 15 | F");
    EXPECT_EQ(files_test::Status(path).st_mode & 07777, 0600u);
    EXPECT_EQ(files_test::Status(scratch / "state").st_mode & 07777, 0700u);
    EXPECT_EQ(files_test::Status(scratch / "state/tavolin").st_mode & 07777, 0700u);
    EXPECT_EQ(Names(scratch / "state/tavolin"), std::vector<std::string>{"tape"});
}

struct DamageRow {
    const char* id;
    std::string bytes;
    std::vector<std::string> calculations; // of the entries read, oldest first
    size_t skipped;
    std::string firstSkipped;
};

// A damaged line is skipped and the lines around it stay; one message names how many and the
// first of them, by its line number (the version line is line 1).
TEST(TapeFile, DamagedLinesAreSkipped) {
    const std::string one = NumberedLine(1) + '\n';
    const std::string two = NumberedLine(2) + '\n';
    // clang-format off
    const DamageRow rows[] = {
        {"no damage", kHeaderLine + one + two, {"1 + 1", "2 + 1"}, 0, ""},
        {"an empty file", "", {}, 0, ""},
        {"the version line alone", kHeaderLine, {}, 0, ""},
        {"the version line without its newline", std::string(kTapeFileHeader), {}, 0, ""},
        {"a line of nonsense between two entries", kHeaderLine + one + "nonsense\n" + two,
         {"1 + 1", "2 + 1"}, 1,
         "line 3: the line is not an entry: it has fewer than seven fields"},
        {"a value of another radix", kHeaderLine + "6 0 0 0 10 10:+:1G:0 1 + 1 = 2 | 2\n" + one,
         {"1 + 1"}, 1, "line 2: the value's digit G is not of radix 10"},
        {"an empty line and a width mode out of range",
         kHeaderLine + one + "\n" + two + "9 0 0 0 10 10:+:2:0 1 + 1 = 2 | 2\n",
         {"1 + 1", "2 + 1"}, 2,
         "line 3: the line is not an entry: it has fewer than seven fields"},
        {"a last line cut short", kHeaderLine + one + two.substr(0, 20), {"1 + 1"}, 1,
         "line 3: the line has no \"calculation = decimal | hexadecimal\""},
        {"a last entry without its newline", kHeaderLine + one + NumberedLine(2),
         {"1 + 1", "2 + 1"}, 0, ""},
        {"a byte outside ASCII", kHeaderLine + "6 0 0 0 10 10:+:2:0 1 \xC3\x97 1 = 2 | 2\n" + two,
         {"2 + 1"}, 1, "line 2: the line holds a character outside printable ASCII"},
        {"a Windows line end", kHeaderLine + NumberedLine(1) + "\r\n" + two, {"2 + 1"}, 1,
         "line 2: the line holds a character outside printable ASCII"},
    };
    // clang-format on
    const ScratchFolder scratch;
    const std::string path = scratch / "tape";
    for (const DamageRow& row : rows) {
        SCOPED_TRACE(row.id);
        ASSERT_TRUE(WriteFile(path, row.bytes, 0600));
        const TapeFileRead read = TapeFile(path).Read();
        EXPECT_EQ(read.outcome, TapeFileRead::Outcome::Read);
        EXPECT_EQ(Calculations(read.entries), row.calculations);
        EXPECT_EQ(read.skipped, row.skipped);
        EXPECT_EQ(read.firstSkipped, row.firstSkipped);
        if (row.skipped == 0) {
            EXPECT_EQ(read.message, "");
        } else {
            EXPECT_EQ(read.message, "the tape file " + path + ": " + std::to_string(row.skipped) +
                                        (row.skipped == 1 ? " damaged line" : " damaged lines") +
                                        " skipped (" + row.firstSkipped + ")");
        }
        EXPECT_EQ(ReadFile(path), row.bytes); // a read changes nothing
    }
}

// After a damaged last line, or the version line without its newline, the next entry stands on
// a line of its own; an empty file gets its version line first.
TEST(TapeFile, AnAppendStartsALineOfItsOwn) {
    const ScratchFolder scratch;
    const std::string path = scratch / "tape";
    const std::string one = NumberedLine(1) + '\n';
    struct Row {
        const char* id;
        std::string before;
        std::string after;
    };
    const Row rows[] = {
        {"a whole file", kHeaderLine + one, kHeaderLine + one + NumberedLine(7) + '\n'},
        {"a line cut short", kHeaderLine + one.substr(0, 12),
         kHeaderLine + one.substr(0, 12) + '\n' + NumberedLine(7) + '\n'},
        {"the version line without its newline", std::string(kTapeFileHeader),
         kHeaderLine + NumberedLine(7) + '\n'},
        {"an empty file", "", kHeaderLine + NumberedLine(7) + '\n'},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        ASSERT_TRUE(WriteFile(path, row.before, 0600));
        TapeFile file(path);
        file.Read();
        ASSERT_TRUE(file.Append(Numbered(7))) << file.Error();
        EXPECT_EQ(ReadFile(path), row.after);
        EXPECT_EQ(TapeFile(path).Read().entries.back().calculation, "7 + 1");
    }
}

// A file that does not begin with the version line, of another program or a later version, is
// read as no entries with one message, and neither appended to, emptied nor compacted: even by
// a store that never read it, or that read it before it changed.
TEST(TapeFile, AFileOfAnotherKindIsLeftAlone) {
    const ScratchFolder scratch;
    const std::string path = scratch / "tape";
    const std::string kinds[] = {
        "tavolin-tape 2\n" + NumberedLine(1) + '\n',
        "tavolin-tape 10\n",
        "tavolin-tape 1 \n",
        "my notes\n",
        std::string("\0\1\2", 3),
    };
    const std::string message = "the tape file " + path +
                                " does not begin with \"tavolin-tape 1\": it is left as it is, "
                                "and the tape is not kept in it";
    for (const std::string& bytes : kinds) {
        SCOPED_TRACE(bytes);
        ASSERT_TRUE(WriteFile(path, bytes, 0600));
        TapeFile reader(path);
        const TapeFileRead read = reader.Read();
        EXPECT_EQ(read.outcome, TapeFileRead::Outcome::OtherKind);
        EXPECT_TRUE(read.entries.empty());
        EXPECT_EQ(read.message, message);
        EXPECT_FALSE(reader.Append(Numbered(1)));
        EXPECT_EQ(reader.Error(), message);
        EXPECT_FALSE(reader.Clear());
        EXPECT_EQ(reader.Error(), message);

        TapeFile unread(path);
        EXPECT_FALSE(unread.Append(Numbered(1)));
        EXPECT_EQ(unread.Error(), message);
        EXPECT_FALSE(TapeFile(path).Clear());
        EXPECT_EQ(ReadFile(path), bytes);
    }
    // A later version put in place of a tape that this store has read and appended to.
    ASSERT_TRUE(WriteFile(path, NumberedFile(1, 2), 0600));
    TapeFile store(path);
    store.Read();
    ASSERT_TRUE(store.Append(Numbered(3)));
    ASSERT_TRUE(WriteFile(scratch / "newer", "tavolin-tape 2\n", 0600));
    ASSERT_EQ(rename((scratch / "newer").c_str(), path.c_str()), 0);
    EXPECT_FALSE(store.Append(Numbered(4)));
    EXPECT_EQ(ReadFile(path), "tavolin-tape 2\n");
}

// Of a file of 1,500 entries the newest 1,000 are read, in their order; its damaged lines
// older than those are not looked at.
TEST(TapeFile, TheNewestThousandAreRead) {
    const ScratchFolder scratch;
    const std::string path = scratch / "tape";
    ASSERT_TRUE(WriteFile(path, kHeaderLine + "damaged\n" +
                                    NumberedFile(1, 1500).substr(kHeaderLine.size())));
    const TapeFileRead read = TapeFile(path).Read();
    EXPECT_EQ(Calculations(read.entries), NumberedCalculations(501, 1500));
    EXPECT_EQ(read.skipped, 0u);
    EXPECT_EQ(read.message, "");
}

// Of a file longer than 16 MiB only the end is read, from the start of a line, with one message;
// the next append compacts it to its newest entries.
TEST(TapeFile, OnlyTheEndOfAHugeFileIsRead) {
    const ScratchFolder scratch;
    const std::string path = scratch / "tape";
    std::string bytes = NumberedFile(1, 3);
    const std::string filler = std::string(8000, 'x') + '\n';
    while (bytes.size() < TapeFile::kLongestRead + 100000)
        bytes += filler;
    bytes += NumberedFile(4, 6).substr(kHeaderLine.size());
    ASSERT_TRUE(WriteFile(path, bytes, 0600));
    TapeFile file(path);
    const TapeFileRead read = file.Read();
    EXPECT_EQ(read.outcome, TapeFileRead::Outcome::Read);
    EXPECT_EQ(Calculations(read.entries), NumberedCalculations(4, 6));
    EXPECT_GT(read.skipped, 2000u);
    EXPECT_EQ(read.firstSkipped,
              "a line: the line is not an entry: it has fewer than seven fields");
    EXPECT_EQ(read.message, "the tape file " + path +
                                ": longer than 16 MiB, only its end was read; " +
                                std::to_string(read.skipped) + " damaged lines skipped (" +
                                read.firstSkipped + ")");
    ASSERT_TRUE(file.Append(Numbered(7))) << file.Error();
    EXPECT_EQ(ReadFile(path), NumberedFile(4, 7));
}

// Past 2,000 lines the file is rewritten with its newest 1,000 entries, without its damaged
// lines; the entries that another store appended meanwhile are among them, in the order they
// came.
TEST(TapeFile, CompactedToTheNewestThousand) {
    const ScratchFolder scratch;
    const std::string path = scratch / "tape";
    ASSERT_TRUE(WriteFile(path, NumberedFile(1, 1990) + "damaged\n", 0600));
    TapeFile first(path);
    TapeFile second(path);
    ASSERT_EQ(first.Read().skipped, 1u); // 1,991 lines after the version line
    const Clock::time_point now{};
    for (int n = 1991; n <= 1998; n += 2) {
        ASSERT_TRUE(first.Append(Numbered(n), now)) << first.Error();
        ASSERT_TRUE(second.Append(Numbered(n + 1), now)) << second.Error();
    }
    // The first store counts its own appends only: 1,995 lines so far, its 2,001st comes with
    // the sixth entry more, when the file holds 2,005.
    for (int n = 1999; n <= 2003; ++n)
        ASSERT_TRUE(first.Append(Numbered(n), now)) << first.Error();
    EXPECT_EQ(Lines(ReadFile(path).value_or("")).size(), 1u + 2004);
    ASSERT_TRUE(first.Append(Numbered(2004), now)) << first.Error();
    const std::vector<std::string> lines = Lines(ReadFile(path).value_or(""));
    ASSERT_EQ(lines.size(), 1u + 1000);
    EXPECT_EQ(lines[0], kTapeFileHeader);
    const TapeFileRead read = TapeFile(path).Read();
    EXPECT_EQ(read.skipped, 0u);
    EXPECT_EQ(Calculations(read.entries), NumberedCalculations(1005, 2004));
    EXPECT_EQ(Names(scratch.Path()), std::vector<std::string>{"tape"});

    // The second store appends to the compacted file as it stands.
    ASSERT_TRUE(second.Append(Numbered(2005), now)) << second.Error();
    EXPECT_EQ(Lines(ReadFile(path).value_or("")).size(), 1u + 1001);
    EXPECT_EQ(Calculations(TapeFile(path).Read().entries), NumberedCalculations(1006, 2005));
}

// Two windows append to the one file: neither loses the other's entries, and each sees the
// other's at its next read.
TEST(TapeFile, TwoWindowsKeepEachOthersEntries) {
    const ScratchFolder scratch;
    const std::string path = scratch / "tape";
    TapeFile left(path);
    TapeFile right(path);
    EXPECT_TRUE(left.Read().entries.empty());
    EXPECT_TRUE(right.Read().entries.empty());
    // Both find no file: the first makes it, the second appends to it.
    ASSERT_TRUE(left.Append(Numbered(1))) << left.Error();
    ASSERT_TRUE(right.Append(Numbered(2))) << right.Error();
    ASSERT_TRUE(left.Append(Numbered(3))) << left.Error();
    ASSERT_TRUE(right.Append(Numbered(4))) << right.Error();
    const std::vector<std::string> all = NumberedCalculations(1, 4);
    EXPECT_EQ(Calculations(left.Read().entries), all);
    EXPECT_EQ(Calculations(right.Read().entries), all);
}

// Two processes append 300 entries each as fast as they can, the same moment: every line is
// whole and none is lost, and each process's come in its order.
TEST(TapeFile, TwoProcessesAppendAtOnce) {
    const ScratchFolder scratch;
    const std::string path = scratch / "state/tavolin/tape";
    constexpr int kEach = 300;
    std::vector<pid_t> children;
    for (int process = 0; process < 2; ++process) {
        const pid_t child = fork();
        if (child == 0) {
            TapeFile file(path);
            bool kept = true;
            for (int i = 0; i < kEach; ++i)
                kept = file.Append(Numbered(process * 1000 + i)) && kept;
            _exit(kept && file.Sync() ? 0 : 1);
        }
        ASSERT_GT(child, 0);
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const TapeFileRead read = TapeFile(path).Read();
    EXPECT_EQ(read.skipped, 0u);
    ASSERT_EQ(read.entries.size(), 2u * kEach);
    std::vector<int> next = {0, 1000};
    for (const TapeEntry& entry : read.entries) {
        const int n = std::stoi(entry.calculation);
        int& expected = next[n >= 1000 ? 1 : 0];
        EXPECT_EQ(n, expected);
        expected = n + 1;
    }
}

// The first append synchronises; one within a second of the last synchronisation leaves it
// pending, until Sync or an append a second after it.
TEST(TapeFile, SynchronisedAtMostOnceASecond) {
    const ScratchFolder scratch;
    const std::string path = scratch / "tape";
    ASSERT_TRUE(WriteFile(path, kHeaderLine, 0600));
    TapeFile file(path);
    const Clock::time_point start = Clock::now();
    using std::chrono::milliseconds;
    struct Step {
        milliseconds at;
        bool pending; // after the append at that time
    };
    const Step steps[] = {
        {milliseconds(0), false},    {milliseconds(400), true},  {milliseconds(999), true},
        {milliseconds(1000), false}, {milliseconds(1500), true}, {milliseconds(2500), false},
    };
    int n = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at.count());
        ASSERT_TRUE(file.Append(Numbered(++n), start + step.at));
        EXPECT_EQ(file.SyncPending(), step.pending);
    }
    ASSERT_TRUE(file.Append(Numbered(++n), start + milliseconds(2600)));
    EXPECT_TRUE(file.SyncPending());
    EXPECT_TRUE(file.Sync()) << file.Error();
    EXPECT_FALSE(file.SyncPending());
    EXPECT_EQ(TapeFile(path).Read().entries.size(), 7u);
}

// A process killed right after its appends, none of them synchronised, loses none of them.
TEST(TapeFile, AKilledProcessLosesNothingAppended) {
    const ScratchFolder scratch;
    const std::string path = scratch / "tape";
    ASSERT_TRUE(WriteFile(path, NumberedFile(1, 1), 0600));
    const pid_t child = fork();
    if (child == 0) {
        TapeFile file(path);
        const Clock::time_point now{};
        file.Append(Numbered(2), now); // the first synchronises; the others within a second not
        file.Append(Numbered(3), now);
        file.Append(Numbered(4), now);
        if (file.SyncPending())
            raise(SIGKILL);
        _exit(1);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(Calculations(TapeFile(path).Read().entries), NumberedCalculations(1, 4));
}

// "Clear tape" leaves the version line; a missing file stays missing; appends go on after it.
TEST(TapeFile, ClearKeepsTheVersionLine) {
    const ScratchFolder scratch;
    const std::string path = scratch / "tape";
    TapeFile missing(scratch / "state/tavolin/tape");
    EXPECT_TRUE(missing.Clear()) << missing.Error();
    EXPECT_EQ(Names(scratch.Path()), std::vector<std::string>{});

    ASSERT_TRUE(WriteFile(path, NumberedFile(1, 5), 0600));
    TapeFile file(path);
    file.Read();
    ASSERT_TRUE(file.Clear()) << file.Error();
    EXPECT_EQ(ReadFile(path), kHeaderLine);
    EXPECT_TRUE(file.Read().entries.empty());
    ASSERT_TRUE(file.Append(Numbered(9)));
    EXPECT_EQ(ReadFile(path), NumberedFile(9, 9));
    EXPECT_EQ(files_test::Status(path).st_mode & 07777, 0600u);
    EXPECT_EQ(Names(scratch.Path()), std::vector<std::string>{"tape"});
}

// A read-only tape file is the user's decision that it stays as it is: no entry is appended and
// it is not emptied, and that is no error.
TEST(TapeFile, AReadOnlyFileStaysAsItIs) {
    const ScratchFolder scratch;
    const std::string path = scratch / "tape";
    ASSERT_TRUE(WriteFile(path, NumberedFile(1, 2), 0400));
    TapeFile file(path);
    EXPECT_EQ(file.Read().entries.size(), 2u);
    EXPECT_TRUE(file.Append(Numbered(3))) << file.Error();
    EXPECT_TRUE(file.Clear()) << file.Error();
    EXPECT_EQ(ReadFile(path), NumberedFile(1, 2));
}

// The attacks of another user: a symbolic link of theirs on the way to the file, or as the file,
// and a folder that others can write. Nothing is read through them and nothing written; the
// file they point at stays as it was.
TEST(TapeFile, OtherUsersLinksAndOpenFoldersAreRefused) {
    if (!files_test::IsRoot())
        GTEST_SKIP() << "a link of another user needs root";
    const ScratchFolder scratch;
    const std::string target = scratch / "target";
    ASSERT_EQ(mkdir(target.c_str(), 0700), 0);
    const std::string victim = target + "/tape";
    ASSERT_TRUE(WriteFile(victim, NumberedFile(1, 2), 0600));
    ASSERT_EQ(mkdir((scratch / "state").c_str(), 0700), 0);

    // The folder "tavolin" is another user's link to the target folder; the file "tape" is
    // another user's link to the victim; a user's own link is followed.
    const std::string linkedFolder = scratch / "state/tavolin";
    ASSERT_EQ(symlink(target.c_str(), linkedFolder.c_str()), 0);
    ASSERT_EQ(lchown(linkedFolder.c_str(), kOtherUser, kOtherGroup), 0);
    const std::string linkedFile = scratch / "state/tape";
    ASSERT_EQ(symlink(victim.c_str(), linkedFile.c_str()), 0);
    ASSERT_EQ(lchown(linkedFile.c_str(), kOtherUser, kOtherGroup), 0);
    const std::string open = scratch / "open";
    ASSERT_EQ(mkdir(open.c_str(), 0700), 0);
    ASSERT_EQ(chmod(open.c_str(), 0777), 0);
    ASSERT_TRUE(WriteFile(open + "/tape", NumberedFile(1, 2), 0600));

    struct Row {
        const char* id;
        std::string path;
        std::string fault;
    };
    const Row rows[] = {
        {"another user's link to the folder", linkedFolder + "/tape",
         linkedFolder + " is a symbolic link owned by another user"},
        {"another user's link as the file", linkedFile,
         linkedFile + " is a symbolic link owned by another user"},
        {"a folder that others can write", open + "/tape",
         open + " is a folder that other users can write"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        TapeFile file(row.path);
        const TapeFileRead read = file.Read();
        EXPECT_EQ(read.outcome, TapeFileRead::Outcome::Refused);
        EXPECT_TRUE(read.entries.empty());
        EXPECT_EQ(read.message, "the tape is not kept: " + row.fault);
        EXPECT_FALSE(file.Append(Numbered(3)));
        EXPECT_EQ(file.Error(), "the tape is not kept: " + row.fault);
        EXPECT_FALSE(file.Clear());
        EXPECT_EQ(file.Error(), "the tape is not kept: " + row.fault);
    }
    EXPECT_EQ(ReadFile(victim), NumberedFile(1, 2));
    EXPECT_EQ(ReadFile(open + "/tape"), NumberedFile(1, 2));
    EXPECT_EQ(Names(target), std::vector<std::string>{"tape"});

    const std::string own = scratch / "own";
    ASSERT_EQ(symlink(victim.c_str(), own.c_str()), 0);
    TapeFile file(own);
    EXPECT_EQ(file.Read().entries.size(), 2u);
    ASSERT_TRUE(file.Append(Numbered(3))) << file.Error();
    EXPECT_EQ(ReadFile(victim), NumberedFile(1, 3));
}

// A FIFO or a folder where the file should be: nothing read (not waited on), nothing written.
TEST(TapeFile, NotARegularFile) {
    const ScratchFolder scratch;
    const std::string fifo = scratch / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = scratch / "folder";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    for (const std::string& path : {fifo, folder}) {
        SCOPED_TRACE(path);
        TapeFile file(path);
        const TapeFileRead read = file.Read();
        EXPECT_EQ(read.outcome, TapeFileRead::Outcome::Unreadable);
        EXPECT_EQ(read.message, "the tape is not kept: " + path + " is not a regular file");
        EXPECT_FALSE(file.Append(Numbered(1)));
        EXPECT_FALSE(file.Clear());
    }
}

// A tmpfs of `kibibytes` mounted on a new folder for this process alone, in a mount namespace of
// its own, unmounted when destroyed; null where this process may not mount.
class ScratchTmpfs {
public:
    static std::unique_ptr<ScratchTmpfs> Mount(int kibibytes) {
        static const bool ownNamespace =
            unshare(CLONE_NEWNS) == 0 &&
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        std::string folder = ::testing::TempDir() + "tavolin-tape-tmpfs-XXXXXX";
        if (!ownNamespace || mkdtemp(folder.data()) == nullptr)
            return nullptr;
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

    std::string operator/(const std::string& name) const { return m_folder + '/' + name; }

    // Writes a file of zeros until no room is left, and takes it away again.
    void Fill() const {
        const int fd = open((*this / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const std::string block(4096, '\0');
        while (fd >= 0 && write(fd, block.data(), block.size()) > 0) {
        }
        if (fd >= 0)
            close(fd);
    }
    void Empty() const { unlink((*this / "filler").c_str()); }

private:
    explicit ScratchTmpfs(std::string folder) : m_folder(std::move(folder)) {}
    std::string m_folder;
};

// A full disk: an append that finds no room leaves the file as it was, "Clear tape" does not
// empty it, and a compaction that cannot write its new file leaves the old one whole. With room
// again all goes on.
TEST(TapeFile, AFullDiskNeverEmptiesIt) {
    const std::unique_ptr<ScratchTmpfs> tmpfs = ScratchTmpfs::Mount(256);
    if (!tmpfs)
        GTEST_SKIP() << "no tmpfs can be mounted here (needs root and the right to mount)";
    const std::string path = *tmpfs / "tape";
    // 2,000 entries, then a damaged line that pads the file to 100 bytes short of a page: an
    // append of a shorter line fits in the file's last page, a new file does not fit anywhere.
    std::string bytes = NumberedFile(1, 2000);
    size_t pad = (4096 - 100 + 4096 - bytes.size() % 4096) % 4096;
    if (pad < 2)
        pad += 4096;
    bytes += std::string(pad - 1, 'x') + '\n';
    ASSERT_EQ(bytes.size() % 4096, 4096u - 100);
    ASSERT_TRUE(WriteFile(path, bytes, 0600));
    TapeFile file(path);
    ASSERT_EQ(file.Read().entries.size(), 1000u);
    tmpfs->Fill();

    // Room for the line in the last page: appended, and the compaction that follows fails.
    const std::string line = NumberedLine(2001) + '\n';
    ASSERT_LT(line.size(), 100u);
    EXPECT_TRUE(file.Append(Numbered(2001))) << file.Error();
    EXPECT_EQ(ReadFile(path), bytes + line);
    EXPECT_FALSE(file.Clear());
    EXPECT_EQ(file.Error(), "cannot empty the tape file " + path);
    EXPECT_EQ(ReadFile(path), bytes + line);
    // A long line does not fit: nothing of it stays.
    TapeEntry wide = Numbered(2002);
    wide.calculation = "1";
    for (int i = 0; i < 99; ++i)
        wide.calculation += " + 123456789012345678901234567890";
    EXPECT_FALSE(file.Append(wide));
    EXPECT_EQ(file.Error(), "cannot write the tape file " + path + ": No space left on device");
    EXPECT_EQ(ReadFile(path), bytes + line);
    EXPECT_EQ(Names(*tmpfs / ""), (std::vector<std::string>{"filler", "tape"}));

    // With room again: the compaction goes through at the next try, appends and Clear work.
    tmpfs->Empty();
    for (int n = 2003; n <= 2103; ++n)
        ASSERT_TRUE(file.Append(Numbered(n))) << file.Error();
    const TapeFileRead read = TapeFile(path).Read();
    EXPECT_EQ(read.skipped, 0u);
    EXPECT_EQ(Calculations(read.entries).back(), "2103 + 1");
    EXPECT_EQ(Lines(ReadFile(path).value_or("")).size(), 1u + 1000);
    EXPECT_TRUE(file.Clear()) << file.Error();
    EXPECT_EQ(ReadFile(path), kHeaderLine);
}

// A replacement stopped half way (a kill between the naming of the new file and its rename)
// leaves the old file whole and a temporary file beside it, which a read does not take and the
// next rewrite removes.
TEST(TapeFile, AStoppedRewriteLeavesTheOldFileWhole) {
    const ScratchFolder scratch;
    const std::string path = scratch / "tape";
    ASSERT_TRUE(WriteFile(path, NumberedFile(1, 3), 0600));
    const std::string leftover = scratch / ".tape.a1B2c3";
    ASSERT_TRUE(WriteFile(leftover, kHeaderLine + NumberedLine(9).substr(0, 10), 0600));
    TapeFile file(path);
    EXPECT_EQ(Calculations(file.Read().entries), NumberedCalculations(1, 3));
    ASSERT_TRUE(file.Clear()) << file.Error();
    EXPECT_EQ(Names(scratch.Path()), std::vector<std::string>{"tape"});
}

} // namespace
