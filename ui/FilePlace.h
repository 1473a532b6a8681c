// The place of a file, found one component of its path at a time, and the reading and the
// replacing of the file there, so that a failed save leaves the old file whole.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <optional>
#include <span>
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
    };
    Fault fault = Fault::Unreachable;
    FileDescriptor folder;           // opened as a path only (O_PATH)
    std::string name;                // the file's name in the folder
    std::optional<struct stat> file; // the file as it was found, when it exists
    std::string faultPath;           // the link of a ForeignLink, the folder of an OpenFolder
};

// Finds the place of the file at path (absolute, or relative to the current folder) as the
// system resolves the path, with the rule of its protected_symlinks for every link on the way:
// a symbolic link is followed only when it belongs to the effective user, or to root, who could
// write any file anyway (ForeignLink otherwise). At most 40 links are followed, as the system
// does. The file's folder must be one that no other user can write (OpenFolder otherwise):
// neither its group, unless that is the effective user's own private group (a group of the
// user's name, the user's primary group, with no other member), nor others may write it,
// unless it is sticky and belongs to the effective user, so that others can neither take away
// nor replace what the user puts there. Both refusals hold also when the file does not exist:
// a dangling link made by another user makes no file. With makeFolders, missing folders on
// the way are made with mode 0700, as the XDG base directory rules ask for the configuration
// folder.
FilePlace FindFilePlace(const std::string& path, bool makeFolders = false);

// The first `size` bytes of the regular file at the place (fewer when it is shorter), or none
// when there is no such file or it cannot be read.
std::optional<std::string> ReadFileStart(const FilePlace& place, std::size_t size);

// Whether the folder of the place lets this process make a file in it.
bool CanMakeFileIn(const FilePlace& place);
// Whether the file at the place exists and this process may open it for writing.
bool CanWriteFile(const FilePlace& place);
// Whether the file at the place exists and is read-only: its mode lets nobody write it, or this
// process may not (root may write whatever the mode says, but not past the first rule).
bool IsReadOnlyFile(const FilePlace& place);

// Replaces the file at the place by one of the given bytes; true when it holds them. The bytes
// go to a new file in the same folder, written in full, given the owner (where this process
// may) and the mode of the file it replaces, and synchronised to the disk; it then takes the
// file's name: whatever fails or stops the save, the file is the old one or the new
// one, never a mix or empty. In a folder where no new file can be made, an existing file is
// written in place instead: its first bytes are overwritten, never cut first, and a longer file
// is cut to the new length only once they are written.
bool ReplaceFile(const FilePlace& place, std::span<const std::byte> bytes);
