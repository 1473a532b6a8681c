// A file's locked update: the merge sees the file as it stands and decides what it holds; a
// read-only file is left; the temporary files of stopped replacements are removed, only the
// process's own; two processes updating one file keep each other's changes; an append that
// fails leaves the file as it was.
#include "FileUpdate.h"
#include "FolderLock.h"
#include "Scratch.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

namespace {

using files_test::Names;
using files_test::ScratchFolder;

struct ContentsRow {
    const char* id;
    std::optional<std::string> before; // none: no file
    std::size_t readLimit;
    FileContents seen;
};

// What the merge is given: nothing for a missing file, the bytes up to the limit, and whether
// that is all of the file. What it gives back is what the file then holds.
TEST(FileUpdate, MergeSeesTheFileAsItStands) {
    const std::string longer(70000, 'x'); // more than one piece of the reading
    // clang-format off
    const ContentsRow rows[] = {
        {"no file", std::nullopt, 28, {false, "", false}},
        {"an empty file", "", 28, {true, "", true}},
        {"a file shorter than the limit", "abc", 28, {true, "abc", true}},
        {"a file of the limit", "abc", 3, {true, "abc", true}},
        {"a file longer than the limit", "abcd", 3, {true, "abc", false}},
        {"a long file, read whole", longer, 70000, {true, longer, true}},
        {"a long file, cut", longer, 69999, {true, longer.substr(1), false}},
    };
    // clang-format on
    for (const ContentsRow& row : rows) {
        SCOPED_TRACE(row.id);
        const ScratchFolder scratch;
        const std::string path = scratch / "data";
        if (row.before) {
            ASSERT_TRUE(files_test::WriteFile(path, *row.before));
        }
        FileContents seen;
        const FileChange change =
            UpdateFile(FindFilePlace(path), row.readLimit, [&](const FileContents& now) {
                seen = now;
                return "new";
            });
        EXPECT_EQ(change, FileChange::Written);
        EXPECT_EQ(seen.exists, row.seen.exists);
        EXPECT_EQ(seen.bytes, row.seen.bytes);
        EXPECT_EQ(seen.whole, row.seen.whole);
        EXPECT_EQ(files_test::ReadFile(path), "new");
        EXPECT_EQ(Names(scratch.Path()), std::vector<std::string>{"data"});
    }
}

// A merge that gives nothing leaves the file untouched (the same inode); a read-only file is
// never replaced, whatever the merge would give, and root's power to write it changes nothing.
TEST(FileUpdate, UnchangedAndFrozenFilesAreLeft) {
    const ScratchFolder scratch;
    const std::string path = scratch / "data";
    ASSERT_TRUE(files_test::WriteFile(path, "old"));
    const ino_t inode = files_test::Status(path).st_ino;
    EXPECT_EQ(UpdateFile(FindFilePlace(path), 28, [](const FileContents&) { return std::nullopt; }),
              FileChange::Unchanged);
    EXPECT_EQ(files_test::Status(path).st_ino, inode);

    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    bool merged = false;
    EXPECT_EQ(UpdateFile(FindFilePlace(path), 28,
                         [&](const FileContents&) {
                             merged = true;
                             return "new";
                         }),
              FileChange::Frozen);
    EXPECT_FALSE(merged);
    EXPECT_EQ(AppendToFile(FindFilePlace(path), "more", false), FileChange::Frozen);
    EXPECT_EQ(files_test::ReadFile(path), "old");
    EXPECT_EQ(files_test::Status(path).st_ino, inode);
}

enum class Kind { File, Folder, Link };

struct LeftoverRow {
    const char* name;
    Kind kind;
    bool otherUser;
    bool temporaryName; // the name a replacement of "data" gives its new file
    bool removed;
};

// A replacement killed between naming its new file and the rename leaves ".data.XXXXXX"
// behind; the next update removes it. Only regular files of the process's own user with
// exactly that name go: not another user's, not a folder or a link of that name, not a name
// that merely looks alike (a backup "data.backup", the temporaries of another file).
TEST(FileUpdate, LeftoversOfStoppedReplacementsAreRemoved) {
    // clang-format off
    const LeftoverRow rows[] = {
        {".data.Ab3xY9", Kind::File, false, true, true},
        {".data.000000", Kind::File, false, true, true},
        {".data.Zz9Zz9", Kind::File, true, true, false},
        {".data.Dir123", Kind::Folder, false, true, false},
        {".data.Lnk123", Kind::Link, false, true, false},
        {".data.Ab3xY", Kind::File, false, false, false},
        {".data.Ab3xY90", Kind::File, false, false, false},
        {".data.Ab-xY9", Kind::File, false, false, false},
        {"data.Ab3xY9", Kind::File, false, false, false},
        {"data.backup", Kind::File, false, false, false},
        {".other.Ab3xY9", Kind::File, false, false, false},
        {".data.Ab3xY9.tmp", Kind::File, false, false, false},
    };
    // clang-format on
    const ScratchFolder scratch;
    const std::string path = scratch / "data";
    ASSERT_TRUE(files_test::WriteFile(path, "old"));
    std::vector<std::string> kept = {"data"};
    for (const LeftoverRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsTemporaryNameOf(row.name, "data"), row.temporaryName);
        if (row.otherUser && !files_test::IsRoot())
            continue;
        const std::string leftover = scratch / row.name;
        if (row.kind == Kind::File) {
            ASSERT_TRUE(files_test::WriteFile(leftover, "half"));
        } else if (row.kind == Kind::Folder) {
            ASSERT_EQ(mkdir(leftover.c_str(), 0700), 0);
        } else {
            ASSERT_EQ(symlink("data", leftover.c_str()), 0);
        }
        if (row.otherUser) {
            ASSERT_EQ(lchown(leftover.c_str(), files_test::kOtherUser, files_test::kOtherGroup), 0);
        }
        if (!row.removed)
            kept.emplace_back(row.name);
    }
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(UpdateFile(FindFilePlace(path), 28, [](const FileContents&) { return "new"; }),
              FileChange::Written);
    EXPECT_EQ(Names(scratch.Path()), kept);
    EXPECT_EQ(files_test::ReadFile(path), "new");
}

// Two processes each add 1 to a counter in the file, 300 times, as fast as they can: under the
// lock every read, merge and write of one follows a whole one of the other, so no addition is
// lost. The lock leaves no file behind.
TEST(FileUpdate, TwoProcessesKeepEachOthersChanges) {
    const ScratchFolder scratch;
    const std::string path = scratch / "counter";
    ASSERT_TRUE(files_test::WriteFile(path, "0"));
    constexpr int kAdditions = 300;
    const auto addAll = [&] {
        for (int i = 0; i < kAdditions; ++i) {
            const FileChange change =
                UpdateFile(FindFilePlace(path), 16, [](const FileContents& now) {
                    return std::to_string(std::stoi(now.bytes) + 1);
                });
            if (change != FileChange::Written)
                return false;
        }
        return true;
    };
    std::vector<pid_t> children;
    for (int i = 0; i < 2; ++i) {
        const pid_t child = fork();
        if (child == 0)
            _exit(addAll() ? 0 : 1);
        ASSERT_GT(child, 0);
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(files_test::ReadFile(path), std::to_string(2 * kAdditions));
    EXPECT_EQ(Names(scratch.Path()), std::vector<std::string>{"counter"});
}

// A lock that another holder keeps is waited for, at most the time given; once it is let go, it
// is taken.
TEST(FileUpdate, LockIsWaitedForThenTaken) {
    const ScratchFolder scratch;
    const FilePlace place = FindFilePlace(scratch / "data");
    std::optional<FolderLock> holder(std::in_place, place.folder);
    ASSERT_TRUE(holder->Held());
    EXPECT_FALSE(FolderLock(place.folder, std::chrono::milliseconds(50)).Held());
    holder.reset();
    EXPECT_TRUE(FolderLock(place.folder, std::chrono::milliseconds(0)).Held());
}

// Appends add to the end, and make the file with the mode given when it is missing. An append
// that a full disk stops half way (here the file size limit, which fails a write as a full disk
// does) cuts the file back: it holds what it held before, never half an entry.
TEST(FileUpdate, AppendsAddWholeOrNothing) {
    const files_test::ScopedUmask mask(022);
    const ScratchFolder scratch;
    const std::string path = scratch / "tape";
    EXPECT_EQ(AppendToFile(FindFilePlace(path), "one\n", true), FileChange::Written);
    EXPECT_EQ(AppendToFile(FindFilePlace(path), "two\n", false), FileChange::Written);
    EXPECT_EQ(files_test::ReadFile(path), "one\ntwo\n");
    EXPECT_EQ(files_test::Status(path).st_mode & 07777, 0600u);

    rlimit old = {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldAction = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit tight = {10, old.rlim_max}; // room for two more bytes only
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const FileChange stopped = AppendToFile(FindFilePlace(path), "three\n", true);
    const FileChange missing = AppendToFile(FindFilePlace(scratch / "new"), "0123456789ab", true);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldAction);
    EXPECT_EQ(stopped, FileChange::Failed);
    EXPECT_EQ(files_test::ReadFile(path), "one\ntwo\n");
    EXPECT_EQ(missing, FileChange::Failed);
    EXPECT_EQ(Names(scratch.Path()), std::vector<std::string>{"tape"});
}

} // namespace
