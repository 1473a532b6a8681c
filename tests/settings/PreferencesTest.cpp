// The panels' preferences: the keys read from a file as the user may have left it, the keys a
// save writes, and the file shared by two windows, under faults and against other users.
#include "Preferences.h"
#include "Scratch.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <string>

namespace {

using namespace std::string_literals;
using files_test::ReadFile;
using files_test::ScratchFolder;
using files_test::WriteFile;

TEST(Preferences, Read) {
    struct Row {
        const char* id;
        std::string text;
        PanelPreferences expected;
    };
    const Row rows[] = {
        {"no file", "", {false, false}},
        {"both open", "[panels]\nbits=true\ntape=true\n", {true, true}},
        {"any case", "[panels]\nbits=TRUE\ntape=True\n", {true, true}},
        {"one open", "[panels]\ntape=false\nbits=true\n", {true, false}},
        {"outside the group", "bits=true\n[other]\ntape=true\n", {false, false}},
        {"the group's name has its case", "[Panels]\nbits=true\n", {false, false}},
        {"not a boolean", "[panels]\nbits=yes\ntape=1\n", {false, false}},
        {"the last line counts, a bad one too",
         "[panels]\nbits=true\nbits=maybe\n",
         {false, false}},
        {"damaged around",
         "\xff\xfe\x00junk\n[panels\n[panels]\nbits = true\nzzz\n"s,
         {true, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(ReadPreferences(row.text), row.expected);
    }
}

TEST(Preferences, WriteOnlyTheChangedKeys) {
    struct Row {
        const char* id;
        std::string before;
        PanelPreferences mine;
        PreferenceKeys changed;
        std::string after;
    };
    const Row rows[] = {
        {"a new file gets the whole group",
         "",
         {true, false},
         {true, false},
         "[panels]\nbits=true\ntape=false\n"},
        {"the other key as the file has it",
         "[panels]\nbits=false\ntape=true\n",
         {true, false},
         {true, false},
         "[panels]\nbits=true\ntape=true\n"},
        {"the tape alone",
         "[panels]\nbits=true\n",
         {false, true},
         {false, true},
         "[panels]\nbits=true\ntape=true\n"},
        {"a group without keys",
         "[panels]\n",
         {true, false},
         {true, false},
         "[panels]\nbits=true\n"},
        {"a file without the group",
         "# mine\n[other]\nx=1\n",
         {true, false},
         {true, false},
         "# mine\n[other]\nx=1\n\n[panels]\nbits=true\ntape=false\n"},
        {"a bad value replaced",
         "[panels]\nbits=maybe\ntape=1\n",
         {true, false},
         {true, false},
         "[panels]\nbits=true\ntape=1\n"},
        {"a file without the group keeps what it says of the tape",
         "[other]\n",
         {true, true},
         {true, false},
         "[other]\n\n[panels]\nbits=true\ntape=false\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(WritePreferences(row.before, row.mine, row.changed), row.after);
    }
}

// While it lives, no regular file of this process may grow beyond `bytes`: a write past it
// fails as a write to a full disk does.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldAction = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit = {bytes, m_old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldAction);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old = {};
    void (*m_oldAction)(int) = SIG_DFL;
};

class PreferencesFile : public ::testing::Test {
protected:
    ScratchFolder m_folder;
    // In a configuration folder that the first save makes.
    const std::string m_path = m_folder / "config/tavolin/tavolin.ini";
};

// What a window saves, the next one reads; the folders are made private on the way, and a
// window that changes nothing writes nothing.
TEST_F(PreferencesFile, RememberedAcrossStarts) {
    PreferencesStore first(m_path);
    EXPECT_EQ(first.Load(), PanelPreferences{});
    EXPECT_EQ(first.Save(PanelPreferences{}), "");
    EXPECT_FALSE(ReadFile(m_path));
    EXPECT_EQ(first.Save({true, false}), "");
    EXPECT_EQ(ReadFile(m_path), "[panels]\nbits=true\ntape=false\n");
    EXPECT_EQ(files_test::Status(m_folder / "config/tavolin").st_mode & 07777, 0700u);

    PreferencesStore second(m_path);
    EXPECT_EQ(second.Load(), (PanelPreferences{true, false}));
    EXPECT_EQ(second.Save({false, false}), "");
    EXPECT_EQ(ReadFile(m_path), "[panels]\nbits=false\ntape=false\n");
}

// Two windows on one file: each writes the keys it changed, over what the other wrote since.
TEST_F(PreferencesFile, TwoWindowsKeepEachOthersKeys) {
    PreferencesStore one(m_path);
    PreferencesStore other(m_path);
    one.Load();
    other.Load();
    EXPECT_EQ(one.Save({true, false}), "");
    // The other window still believes the bits panel closed; it opens the tape.
    EXPECT_EQ(other.Save({false, true}), "");
    EXPECT_EQ(ReadFile(m_path), "[panels]\nbits=true\ntape=true\n");
    // Saving again what it saved before writes nothing, whatever the file says now.
    ASSERT_TRUE(WriteFile(m_path, "[panels]\nbits=false\ntape=true\n"));
    EXPECT_EQ(one.Save({true, false}), "");
    EXPECT_EQ(ReadFile(m_path), "[panels]\nbits=false\ntape=true\n");
    PreferencesStore third(m_path);
    EXPECT_EQ(third.Load(), (PanelPreferences{false, true}));
}

// A damaged file gives the defaults; a save changes the lines of its own keys and keeps the
// rest, bytes that are no text too.
TEST_F(PreferencesFile, DamagedFileKeepsItsLines) {
    PreferencesStore make(m_path);
    ASSERT_EQ(make.Save({true, false}), ""); // the folders
    const std::string damaged = "\x00\xff junk\n[panels]\nbits=??\n[mine]\nk=v"s;
    ASSERT_TRUE(WriteFile(m_path, damaged));
    PreferencesStore store(m_path);
    EXPECT_EQ(store.Load(), PanelPreferences{});
    EXPECT_EQ(store.Save({true, false}), "");
    EXPECT_EQ(ReadFile(m_path), "\x00\xff junk\n[panels]\nbits=true\n[mine]\nk=v"s);
}

// A file larger than any preferences file is left alone, and so is a read-only one, which the
// user froze.
TEST_F(PreferencesFile, LargeAndReadOnlyFilesAreLeftAlone) {
    PreferencesStore make(m_path);
    ASSERT_EQ(make.Save({true, false}), "");
    const std::string large = "[panels]\nbits=true\n" + std::string(kPreferencesFileLimit, ';');
    ASSERT_TRUE(WriteFile(m_path, large));
    PreferencesStore store(m_path);
    EXPECT_EQ(store.Load(), (PanelPreferences{true, false}));
    EXPECT_EQ(store.Save({false, false}), m_path + " is larger than 64 KiB");
    EXPECT_EQ(ReadFile(m_path), large);

    ASSERT_TRUE(WriteFile(m_path, "[panels]\nbits=true\n"));
    ASSERT_EQ(chmod(m_path.c_str(), 0444), 0);
    PreferencesStore frozen(m_path);
    frozen.Load();
    EXPECT_EQ(frozen.Save({false, false}), "");
    EXPECT_EQ(ReadFile(m_path), "[panels]\nbits=true\n");
}

// A write that fails (a full disk) leaves the old file whole and says so; the next save, once
// the writes succeed, saves what failed.
TEST_F(PreferencesFile, FailedWriteLeavesTheFileWhole) {
    PreferencesStore store(m_path);
    ASSERT_EQ(store.Save({true, false}), "");
    const std::string old = "[panels]\nbits=true\ntape=false\n; " + std::string(200, 'x') + "\n";
    ASSERT_TRUE(WriteFile(m_path, old));
    {
        const FileSizeLimit full(16);
        EXPECT_EQ(store.Save({false, false}), m_path + " cannot be written");
    }
    EXPECT_EQ(ReadFile(m_path), old);
    EXPECT_EQ(store.Save({false, false}), "");
    std::string saved = old;
    saved.replace(0, 18, "[panels]\nbits=false");
    EXPECT_EQ(ReadFile(m_path), saved);
}

// The file's folder must be one that no other user can write, and a link of another user is
// not followed, neither by the read nor by the save.
TEST_F(PreferencesFile, OtherUsersChooseNothing) {
    const std::string open = m_folder / "open";
    ASSERT_EQ(mkdir(open.c_str(), 0777), 0);
    ASSERT_EQ(chmod(open.c_str(), 0777), 0);
    PreferencesStore inOpen(open + "/tavolin.ini");
    EXPECT_EQ(inOpen.Save({true, false}), open + " is a folder that other users can write");
    EXPECT_FALSE(ReadFile(open + "/tavolin.ini"));

    if (!files_test::IsRoot())
        GTEST_SKIP() << "a link of another user needs root to make";
    const std::string target = m_folder / "target.ini";
    ASSERT_TRUE(WriteFile(target, "[panels]\nbits=true\n"));
    const std::string link = m_folder / "link.ini";
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    ASSERT_EQ(lchown(link.c_str(), files_test::kOtherUser, files_test::kOtherGroup), 0);
    PreferencesStore throughLink(link);
    EXPECT_EQ(throughLink.Load(), PanelPreferences{});
    EXPECT_EQ(throughLink.Save({true, true}), link + " is a symbolic link owned by another user");
    EXPECT_EQ(ReadFile(target), "[panels]\nbits=true\n");
}

// What root makes under another user's folder (a home kept by sudo) is that user's.
TEST_F(PreferencesFile, RootGivesTheFolderOwnerWhatItMakes) {
    if (!files_test::IsRoot())
        GTEST_SKIP() << "needs root";
    const std::string home = m_folder / "home";
    ASSERT_EQ(mkdir(home.c_str(), 0755), 0);
    ASSERT_TRUE(
        files_test::SetOwnerAndMode(home, files_test::kOtherUser, files_test::kOtherGroup, 0755));
    const std::string path = home + "/.config/tavolin/tavolin.ini";
    PreferencesStore store(path);
    EXPECT_EQ(store.Save({true, false}), "");
    for (const std::string& made : {home + "/.config", home + "/.config/tavolin", path}) {
        SCOPED_TRACE(made);
        EXPECT_EQ(files_test::Status(made).st_uid, files_test::kOtherUser);
    }
}

} // namespace
