// The changes of a file at its place: replaced whole by what a merge makes of its bytes, or
// appended to, each under the lock of its folder, so that two processes changing the same file
// keep each other's changes and a failed or stopped change leaves the old file whole.
#pragma once

#include "FilePlace.h"

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The file as an update finds it, under the lock.
struct FileContents {
    bool exists = false; // a regular file stands at the place
    std::string bytes;   // its first bytes, at most the update's readLimit
    bool whole = false;  // bytes are all the file holds (false also when it cannot be read)
};

// What the file should hold, given what it holds now; nullopt leaves it as it is. It knows
// nothing of the place, the lock or the way the bytes are written.
using FileMerge = std::function<std::optional<std::string>(const FileContents& now)>;

// What became of a change.
enum class FileChange {
    Written,   // the file holds the new bytes
    Unchanged, // the merge left it as it was
    Frozen,    // a read-only file, whose mode lets nobody write it or this process may not (root
               // may write whatever the mode says, but not past the first rule): the user's
               // decision that it never changes
    Refused,   // the place has a fault (FindFilePlace): nothing was read or written
    Failed,    // a write or a synchronisation failed (a full disk), or something else than a
               // regular file stands at the place now: the old file is as it was
};

// Changes the file at the place to what `merge` makes of it. Under the lock of its folder
// (FolderLock): first the temporary files that earlier replacements of this file left behind
// when they were stopped half way (a kill between the naming and the rename) are removed, only
// regular files of the effective user with this file's temporary name (IsTemporaryNameOf); then
// the file is read, its first readLimit bytes given to merge, and replaced by what merge gives.
// The new bytes go to a new file in the same folder (unnamed until complete where the file
// system allows it), written in full, given the owner (where this process may) and the mode of
// the file it replaces, or for a new file newFileMode (less the umask) and the folder's owner
// (GiveToFolderOwner), synchronised to the disk (fdatasync), and only then renamed over the
// old one: whatever fails or stops the change, the file is the old one or the new one, never a
// mix or empty. In a folder where no new file can be made, an existing file is written in place
// instead: its first bytes are overwritten, never cut first, and a longer file is cut to the
// new length only once they are written. Without the lock (not taken in time) the change is
// made all the same, but nothing is cleaned up.
FileChange UpdateFile(const FilePlace& place, std::size_t readLimit, const FileMerge& merge,
                      mode_t newFileMode = 0666);

// Appends the bytes to the file at the place, under the lock of its folder, made with
// newFileMode (less the umask) and the folder's owner when it does not exist; with synchronise,
// synchronised to the disk (fdatasync) before it returns. An append that fails (a full disk)
// cuts the file back to its old length, and a file that it made is removed: the file is as it
// was. A read-only file is Frozen, as for UpdateFile. With ownLine, bytes that are lines begin
// on a line of their own: a file that does not end with a newline (a line cut short when a
// process stopped) gets one first, looked at under the lock, so that another process's append
// in progress is never taken for a cut line.
FileChange AppendToFile(const FilePlace& place, std::string_view bytes, bool synchronise,
                        bool ownLine = false, mode_t newFileMode = 0600);

// Whether `candidate` is a temporary name of a replacement of the file `name`: a dot, the
// name, a dot and six letters or digits (".tavolin.Def.a1B2c3"), hidden as rsync hides its own.
bool IsTemporaryNameOf(std::string_view candidate, std::string_view name);
