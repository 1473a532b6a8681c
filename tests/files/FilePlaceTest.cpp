// A file's place as root finds it among files and folders of another user: inside a folder
// that others can write only its own or root's are used, elsewhere a user's own copy is; and
// what root makes under another user's folder is given to that user, who can then change it.
#include "FilePlace.h"
#include "FileUpdate.h"
#include "Scratch.h"

#include <gtest/gtest.h>

#include <pwd.h>

#include <string>

namespace {

using files_test::kOtherGroup;
using files_test::kOtherUser;
using files_test::ScratchFolder;

enum class Entry { Nothing, File, HardLink, Folder };

struct OwnerRow {
    const char* id;
    mode_t folderMode; // of the folder "open", in which the entry lies
    uid_t folderOwner;
    Entry entry; // "open/tavolin.Def", or the folder "open/tavolin" with the file in it
    uid_t entryOwner;
    FilePlace::Fault fault;
    const char* faultPath; // under the scratch folder, when there is a fault
};

// The attack: another user plants the file, a hard link to a file of theirs, or the folder of
// the file in a folder where anyone may put things. Root must not take them, or a user could
// choose what root reads and which file root's save gives back to them.
TEST(FilePlace, OwnersInsideAFolderThatOthersCanWrite) {
    if (!files_test::IsRoot())
        GTEST_SKIP() << "files of another user need root";
    using Fault = FilePlace::Fault;
    constexpr uid_t kRoot = 0;
    // clang-format off
    const OwnerRow rows[] = {
        {"sticky folder of root, a file of another user", 01777, kRoot, Entry::File,
         kOtherUser, Fault::ForeignEntry, "/open/tavolin.Def"},
        {"sticky folder of root, a hard link to another user's file", 01777, kRoot,
         Entry::HardLink, kOtherUser, Fault::ForeignEntry, "/open/tavolin.Def"},
        {"sticky folder of root, a folder of another user", 01777, kRoot, Entry::Folder,
         kOtherUser, Fault::ForeignEntry, "/open/tavolin"},
        {"folder that all may write, a folder of another user", 0777, kRoot, Entry::Folder,
         kOtherUser, Fault::ForeignEntry, "/open/tavolin"},
        {"sticky folder of root, root's own file", 01777, kRoot, Entry::File, kRoot, Fault::None,
         ""},
        {"sticky folder of root, root's own folder", 01777, kRoot, Entry::Folder, kRoot,
         Fault::None, ""},
        {"sticky folder of root, no file yet", 01777, kRoot, Entry::Nothing, kRoot, Fault::None,
         ""},
        {"sticky folder of another user, root's file", 01777, kOtherUser, Entry::File, kRoot,
         Fault::OpenFolder, "/open"},
        {"folder that only root writes, a folder of another user", 0755, kRoot, Entry::Folder,
         kOtherUser, Fault::None, ""},
        {"a user's own copy: their folder and file", 0755, kOtherUser, Entry::File, kOtherUser,
         Fault::None, ""},
    };
    // clang-format on
    for (const OwnerRow& row : rows) {
        SCOPED_TRACE(row.id);
        const ScratchFolder scratch;
        const std::string open = scratch / "open";
        ASSERT_EQ(mkdir(open.c_str(), 0700), 0);
        std::string path = open + "/tavolin.Def";
        std::string entry = path;
        if (row.entry == Entry::Folder) {
            entry = open + "/tavolin";
            path = entry + "/tavolin.Def";
            ASSERT_EQ(mkdir(entry.c_str(), 0755), 0);
            ASSERT_TRUE(files_test::WriteFile(path, "planted"));
        } else if (row.entry == Entry::HardLink) {
            const std::string theirs = scratch / "theirs";
            ASSERT_TRUE(files_test::WriteFile(theirs, "planted"));
            ASSERT_TRUE(files_test::SetOwnerAndMode(theirs, kOtherUser, kOtherGroup, 0666));
            ASSERT_EQ(link(theirs.c_str(), path.c_str()), 0);
        } else if (row.entry == Entry::File) {
            ASSERT_TRUE(files_test::WriteFile(path, "planted"));
        }
        if (row.entry != Entry::Nothing && row.entry != Entry::HardLink) {
            ASSERT_TRUE(files_test::SetOwnerAndMode(entry, row.entryOwner, row.entryOwner,
                                                    row.entry == Entry::Folder ? 0755 : 0666));
        }
        ASSERT_TRUE(
            files_test::SetOwnerAndMode(open, row.folderOwner, row.folderOwner, row.folderMode));

        const FilePlace place = FindFilePlace(path);
        EXPECT_EQ(place.fault, row.fault);
        if (row.fault != Fault::None) {
            EXPECT_EQ(place.faultPath, scratch.Path() + row.faultPath);
            EXPECT_FALSE(ReadFileStart(place, 28));
            EXPECT_EQ(UpdateFile(place, 28, [](const FileContents&) { return "root's"; }),
                      FileChange::Refused);
            EXPECT_EQ(files_test::ReadFile(path).value_or(""),
                      row.entry == Entry::Nothing ? "" : "planted");
        } else {
            EXPECT_EQ(place.file.has_value(), row.entry != Entry::Nothing);
            EXPECT_EQ(UpdateFile(place, 28, [](const FileContents&) { return "root's"; }),
                      FileChange::Written);
            EXPECT_EQ(files_test::ReadFile(path), "root's");
        }
    }
}

// Root with a user's home (sudo keeping HOME): the folders and the file that root makes under
// the user's folder are the user's, with the user's primary group, so that the user's own
// saves and appends go on working; under root's own folder they stay root's.
TEST(FilePlace, WhatRootMakesUnderAUsersFolderIsTheirs) {
    if (!files_test::IsRoot())
        GTEST_SKIP() << "giving files to another user needs root";
    const passwd* nobody = getpwuid(kOtherUser);
    ASSERT_NE(nobody, nullptr);
    const gid_t primaryGroup = nobody->pw_gid;
    const files_test::ScopedUmask mask(022);
    const ScratchFolder scratch;
    ASSERT_EQ(chmod(scratch.Path().c_str(), 0755), 0); // the user may reach their home
    const std::string home = scratch / "home";
    ASSERT_EQ(mkdir(home.c_str(), 0700), 0);
    ASSERT_TRUE(files_test::SetOwnerAndMode(home, kOtherUser, kOtherGroup, 0700));
    const std::string path = home + "/.config/tavolin/tavolin.Def";

    const FilePlace place = FindFilePlace(path, true);
    ASSERT_EQ(place.fault, FilePlace::Fault::None);
    EXPECT_EQ(UpdateFile(place, 28, [](const FileContents&) { return "root's"; }),
              FileChange::Written);
    for (const std::string& made : {home + "/.config", home + "/.config/tavolin", path}) {
        SCOPED_TRACE(made);
        const struct stat status = files_test::Status(made);
        EXPECT_EQ(status.st_uid, kOtherUser);
        EXPECT_EQ(status.st_gid, primaryGroup);
        EXPECT_EQ(status.st_mode & 07777, made == path ? 0644u : 0700u);
    }

    EXPECT_TRUE(files_test::RunAsOtherUser([&] {
        const FilePlace theirs = FindFilePlace(path, true);
        return theirs.fault == FilePlace::Fault::None &&
               UpdateFile(theirs, 28, [](const FileContents&) { return "theirs"; }) ==
                   FileChange::Written &&
               AppendToFile(theirs, ", appended", false) == FileChange::Written;
    }));
    EXPECT_EQ(files_test::ReadFile(path), "theirs, appended");

    const std::string own = scratch / "own/.config/tavolin/tavolin.Def";
    ASSERT_EQ(mkdir((scratch / "own").c_str(), 0700), 0);
    const FilePlace ownPlace = FindFilePlace(own, true);
    EXPECT_EQ(AppendToFile(ownPlace, "root's", false), FileChange::Written);
    for (const std::string& made : {scratch / "own/.config", scratch / "own/.config/tavolin", own})
        EXPECT_EQ(files_test::Status(made).st_uid, 0u) << made;
}

} // namespace
