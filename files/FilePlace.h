// The place of a file, found one component of its path at a time under the rules that keep
// other users from choosing what this process reads or writes, and the reading of the file there.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <optional>
#include <string>

// A file descriptor, closed with its owner.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    // Closes it now; false when close reports an error, which may be a write that failed late.
    bool Close();

private:
    int m_fd = -1;
};

// Where a file lies: its folder, opened, and its name there, which is never a symbolic link
// when found. The file need not exist.
struct FilePlace {
    enum class Fault {
        None,
        NotAFile,    // a folder, a FIFO or a device stands at the path
        Unreachable, // a folder on the way is missing or cannot be opened, or links loop
        ForeignLink, // a symbolic link on the way belongs to another user
        OpenFolder,  // other users can write the file's folder
        // A folder on the way or the file itself belongs to another user and lies in a folder
        // that others can write, where any user may have put it
        ForeignEntry,
    };
    Fault fault = Fault::Unreachable;
    FileDescriptor folder;           // opened as a path only (O_PATH)
    std::string name;                // the file's name in the folder
    std::optional<struct stat> file; // the file as it was found, when it exists
    // The link of a ForeignLink, the folder of an OpenFolder, the folder or file of a
    // ForeignEntry
    std::string faultPath;
};

// Finds the place of the file at path (absolute, or relative to the current folder) as the
// system resolves the path, with the rule of its protected_symlinks for every link on the way:
// a symbolic link is followed only when it belongs to the effective user, or to root, who could
// write any file anyway (ForeignLink otherwise). At most 40 links are followed, as the system
// does. Inside a folder that other users can write (a sticky /tmp), a folder on the way and the
// file itself are used only when they belong to the effective user or to root (ForeignEntry
// otherwise): anyone may have made them there. The file's folder must be one that no other
// user can write (OpenFolder otherwise): neither its group, unless that is the effective user's
// own private group (a group of the user's name, the user's primary group, with no other
// member), nor others may write it, unless it is sticky and belongs to the effective user, so
// that others can neither take away nor replace what the user puts there. Every refusal holds
// also when the file does not exist: a dangling link made by another user makes no file.
// Elsewhere a file or folder of another user is used (root's run of a user's own copy).
// With makeFolders, missing folders on the way are made with mode 0700, as the XDG base
// directory rules ask for the configuration folder, each given to the owner of the folder it
// is made in when that is another user (GiveToFolderOwner).
FilePlace FindFilePlace(const std::string& path, bool makeFolders = false);

// Why the place of the file at path is refused, in words for a message: "/opt/t/tavolin.Def is
// a symbolic link owned by another user", "/tmp/x is a folder that other users can write".
std::string DescribeFault(const FilePlace& place, const std::string& path);

// Gives the file or folder open as fd, which this process has just made in `folder`, to the
// folder's owner when that is another user, as the owner would have made it: that user and
// the user's primary group (the folder's group in a set-group-ID folder). Only root may; for
// anyone else it changes nothing. Root's save under a user's home thus leaves nothing of
// root's that the user could no longer replace.
void GiveToFolderOwner(int fd, const FileDescriptor& folder);

// The first `size` bytes of the regular file at the place (fewer when it is shorter), or none
// when there is no such file or it cannot be read.
std::optional<std::string> ReadFileStart(const FilePlace& place, std::size_t size);

// The file at the place opened for reading, without following a link and without blocking (a
// FIFO put there since the walk would wait for a writer); not open when it cannot be opened,
// errno then says why. Whether it is a regular file is the caller's to check.
FileDescriptor OpenToRead(const FilePlace& place);

// Appends to `bytes` those of the file open as fd from `offset` on, up to its end but no more
// than `limit`, read a piece at a time (a large limit costs nothing for a short file); false at
// a read error (errno), with what was read before it appended.
bool ReadFileBytes(int fd, off_t offset, std::size_t limit, std::string& bytes);

// Whether the folder of the place lets this process make a file in it.
bool CanMakeFileIn(const FilePlace& place);
// Whether the file at the place exists and this process may open it for writing.
bool CanWriteFile(const FilePlace& place);
