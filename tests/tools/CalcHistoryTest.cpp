// The history of tavolin-calc: its lines and their bytes, and the file that keeps them, read and
// replaced without following links and only in a folder that no other user can write.
#include "CalcHistory.h"
#include "HistoryStore.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using namespace std::string_literals;

// Add returns false for a line that it does not keep: an empty one, one with a NUL byte, or a
// repeat of the line just before.
TEST(CalcHistory, Lines) {
    CalcHistory history;
    EXPECT_TRUE(history.Add("1 + 2"));
    EXPECT_FALSE(history.Add("1 + 2")); // the same line twice in a row
    EXPECT_FALSE(history.Add(""));
    // The explicit length keeps the NUL and the b; from the bare literal the string would end
    // after the a.
    EXPECT_FALSE(history.Add(std::string("a\0b", 3)));
    EXPECT_TRUE(history.Add("ans"));
    // Accepted again because "ans" stands between; only neighbours count as repeats.
    EXPECT_TRUE(history.Add("1 + 2"));
    EXPECT_EQ(history.Bytes(), "1 + 2\nans\n1 + 2\n");

    // Loading keeps whole lines only: the last one, without its newline, was cut short.
    history.Load("a\n\nb\nb\nc\0d\ne\nf"s);
    // The loaded text replaces the earlier lines. The empty line, the second b, the line with a
    // NUL and the unfinished f are dropped, which leaves a, b and e.
    EXPECT_EQ(history.Bytes(), "a\nb\ne\n");
}

TEST(CalcHistory, Bounds) {
    CalcHistory history;
    for (size_t i = 0; i < CalcHistory::kEntries + 5; ++i) {
        history.Add(std::to_string(i));
    }
    ASSERT_EQ(history.Lines().size(), CalcHistory::kEntries);
    // The numbers 0 to 4 are the five over the limit, and the oldest go first.
    EXPECT_EQ(history.Lines().front(), "5");

    // In bytes, the newest lines that fit.
    CalcHistory wide;
    const std::string line(size_t{300} * 1024, '1');
    // The differing last letter keeps the lines from being dropped as repeats. With its newline
    // each takes 307202 bytes, so the three expected below need 921606 and a fourth would make
    // 1228808; kBytes has to lie between for this test to hold.
    for (char last = 'a'; last <= 'e'; ++last) {
        wide.Add(line + last);
    }
    const std::string bytes = wide.Bytes();
    EXPECT_LE(bytes.size(), CalcHistory::kBytes);
    EXPECT_EQ(bytes, line + "c\n" + line + "d\n" + line + "e\n");
}

// Gives a test a folder of its own and removes it with its contents at the end of the scope. It
// cannot be copied, since two objects would remove the same path.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = ::testing::TempDir() + "tavolin-history-XXXXXX";
        // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
        m_path = mkdtemp(pattern.data()) != nullptr ? pattern : "";
        // Not an ASSERT, because those return from the function with a value, which a constructor
        // cannot do.
        EXPECT_FALSE(m_path.empty());
    }
    ~TemporaryFolder() {
        // The owner's permissions come back first, so that rm can enter and empty folders that
        // were left without them.
        const std::string command = "chmod -R u+rwx '" + m_path + "' && rm -rf '" + m_path + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// A file that cannot be opened reads as an empty string, without a failure of its own.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before the caller goes on.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Has the shell compare the number of entries with 0, 1, 2 and so on, and returns the first that
// matches; 10 means that none below ten did. ls -A lists hidden names too, so a leftover dot file
// is counted.
size_t FilesIn(const std::string& folder) {
    const std::string command = "test $(ls -A '" + folder + "' | wc -l) -eq ";
    for (size_t count = 0; count < 10; ++count) {
        if (std::system((command + std::to_string(count)).c_str()) == 0) {
            return count;
        }
    }
    return 10;
}

TEST(HistoryFile, SavedAndLoaded) {
    const TemporaryFolder folder;
    HistoryFile file(folder.Path() + "/state/tavolin/calc_history");
    // A missing file is no failure: there is nothing to load, but Error stays empty, unlike for
    // the refused files in the tests below.
    EXPECT_EQ(file.Load(100), std::nullopt); // none yet
    EXPECT_EQ(file.Error(), "");

    ASSERT_TRUE(file.Add("1 + 2")) << file.Error();
    ASSERT_TRUE(file.Add("ans")) << file.Error();
    EXPECT_EQ(file.Load(100), "1 + 2\nans\n");
    // The argument bounds the bytes read, even in the middle of a line.
    EXPECT_EQ(file.Load(3), "1 +");
    EXPECT_EQ(FilesIn(folder.Path() + "/state/tavolin"), 1u); // no new file left behind

    struct stat status {};
    ASSERT_EQ(stat(file.Path().c_str(), &status), 0);
    // The mask drops the file type bits of st_mode and leaves the permissions: the file is for its
    // owner alone, as is the created folder below.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    ASSERT_EQ(stat((folder.Path() + "/state").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

// Two runs at the same time keep each other's lines: each adds its line to the file as it is.
TEST(HistoryFile, TwoRunsKeepEachOthersLines) {
    const TemporaryFolder folder;
    const std::string path = folder.Path() + "/state/tavolin/calc_history";
    HistoryFile first(path);
    HistoryFile second(path);
    ASSERT_TRUE(first.Add("1 + 1")) << first.Error();
    ASSERT_TRUE(second.Add("2 + 2")) << second.Error();
    ASSERT_TRUE(first.Add("3 + 3")) << first.Error();
    EXPECT_EQ(ReadFile(path), "1 + 1\n2 + 2\n3 + 3\n");
}

// A link of the user's own is followed, as for the settings file (a history kept with the
// dotfiles); one of another user is neither followed nor replaced.
TEST(HistoryFile, OnlyTheUsersOwnLinksAreFollowed) {
    const TemporaryFolder folder;
    const std::string target = folder.Path() + "/elsewhere";
    WriteFile(target, "1\n");
    const std::string own = folder.Path() + "/own_history";
    ASSERT_EQ(symlink(target.c_str(), own.c_str()), 0);
    HistoryFile file(own);
    EXPECT_EQ(file.Load(100), "1\n");
    ASSERT_TRUE(file.Add("2")) << file.Error();
    // Reading the target shows that the link was written through; had it been replaced by a new
    // file, the target would still hold only the 1.
    EXPECT_EQ(ReadFile(target), "1\n2\n");

    // Giving a link to another user takes root, so other users stop here with the first half
    // already checked.
    if (geteuid() != 0) {
        GTEST_SKIP() << "a link of another user needs root";
    }
    const std::string foreign = folder.Path() + "/foreign_history";
    ASSERT_EQ(symlink(target.c_str(), foreign.c_str()), 0);
    // lchown changes the link itself, where chown would follow it and change the target's owner.
    ASSERT_EQ(lchown(foreign.c_str(), 65534, 65534), 0);
    HistoryFile planted(foreign);
    EXPECT_EQ(planted.Load(100), std::nullopt);
    EXPECT_EQ(planted.Error(), foreign + " is a symbolic link owned by another user");
    EXPECT_FALSE(planted.Add("3"));
    EXPECT_EQ(ReadFile(target), "1\n2\n");
}

TEST(HistoryFile, FolderThatOthersCanWriteRefused) {
    const TemporaryFolder folder;
    const std::string open = folder.Path() + "/open";
    ASSERT_EQ(mkdir(open.c_str(), 0700), 0);
    // The umask can take bits from the mode given to mkdir, so the open permissions are set
    // separately.
    ASSERT_EQ(chmod(open.c_str(), 0777), 0);
    WriteFile(open + "/calc_history", "1\n");
    HistoryFile file(open + "/calc_history");
    EXPECT_EQ(file.Load(100), std::nullopt);
    EXPECT_EQ(file.Error(), open + " is a folder that other users can write");
    EXPECT_FALSE(file.Add("2"));
    EXPECT_EQ(ReadFile(open + "/calc_history"), "1\n");
}

TEST(HistoryFile, NotARegularFile) {
    const TemporaryFolder folder;
    const std::string path = folder.Path() + "/calc_history";
    // Nothing writes to this FIFO, so an ordinary blocking open for reading would hang the test.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    HistoryFile file(path);
    EXPECT_EQ(file.Load(100), std::nullopt); // at once: a FIFO is not waited on
    EXPECT_EQ(file.Error(), path + " is not a regular file");
    EXPECT_FALSE(file.Add("1"));
}

TEST(HistoryFile, DefaultPath) {
    struct Row {
        const char* id;
        const char* state; // XDG_STATE_HOME, or nullptr for unset
        const char* home;
        std::optional<std::string> path;
    };
    const Row rows[] = {
        {"the state folder", "/s", "/h", "/s/tavolin/calc_history"},
        {"unset", nullptr, "/h", "/h/.local/state/tavolin/calc_history"},
        {"empty", "", "/h", "/h/.local/state/tavolin/calc_history"},
        {"relative, so ignored", "s", "/h", "/h/.local/state/tavolin/calc_history"},
        {"no home", nullptr, nullptr, std::nullopt},
        {"a relative home", nullptr, "h", std::nullopt},
    };
    const char* const oldState = std::getenv("XDG_STATE_HOME");
    const char* const oldHome = std::getenv("HOME");
    // Copied before the loop, since setenv and unsetenv may invalidate what getenv returned.
    // Afterwards the old pointers are only compared with nullptr, to tell an unset variable from
    // an empty one.
    const std::string savedState = oldState != nullptr ? oldState : "";
    const std::string savedHome = oldHome != nullptr ? oldHome : "";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        row.state != nullptr ? setenv("XDG_STATE_HOME", row.state, 1) : unsetenv("XDG_STATE_HOME");
        row.home != nullptr ? setenv("HOME", row.home, 1) : unsetenv("HOME");
        // Not fatal, so that a failed row still reaches the lines below that restore the
        // environment for the other tests of the process.
        EXPECT_EQ(HistoryFile::DefaultPath(), row.path);
    }
    oldState != nullptr ? setenv("XDG_STATE_HOME", savedState.c_str(), 1)
                        : unsetenv("XDG_STATE_HOME");
    oldHome != nullptr ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

} // namespace
