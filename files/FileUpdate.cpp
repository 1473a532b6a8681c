// The locked read, merge and replacement of a file, the locked append, and the removal of the
// temporary files that stopped replacements left behind.
#include "FileUpdate.h"

#include "FolderLock.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <random>
#include <utility>

namespace {

// Names tried for a new file before the change gives up.
constexpr int kNameAttempts = 100;
// The random part of a temporary name.
constexpr std::string_view kNameLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomLetters = 6;

// Writes all the bytes at the start of the file, or with `append` at its end, of a file opened
// with O_APPEND (where Linux's pwrite would append too, whatever its offset); false at the
// first failed write.
bool WriteAll(int fd, std::string_view bytes, bool append = false) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const char* const rest = bytes.data() + written;
        const std::size_t size = bytes.size() - written;
        const ssize_t count =
            append ? write(fd, rest, size) : pwrite(fd, rest, size, static_cast<off_t>(written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

// A name for a new file beside `name`: ".tavolin.Def.XXXXXX", six random letters and digits.
std::string TemporaryName(const std::string& name) {
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> letter(0, kNameLetters.size() - 1);
    std::string result = '.' + name + '.';
    for (std::size_t i = 0; i < kRandomLetters; ++i)
        result += kNameLetters[letter(random)];
    return result;
}

// The new file of a replacement: unnamed until it is complete where the file system allows it
// (O_TMPFILE), so that a replacement stopped on the way leaves nothing behind; otherwise named
// at once.
struct NewFile {
    FileDescriptor fd;
    std::string name; // "" while unnamed
};

NewFile MakeNewFile(const FilePlace& place, mode_t mode) {
    NewFile file;
    file.fd =
        FileDescriptor(openat(place.folder.Get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (file.fd.IsOpen() || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return file;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        file.name = TemporaryName(place.name);
        file.fd =
            FileDescriptor(openat(place.folder.Get(), file.name.c_str(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (file.fd.IsOpen() || errno != EEXIST)
            break;
    }
    if (!file.fd.IsOpen())
        file.name.clear();
    return file;
}

// Gives an unnamed new file a name in its folder; false when none can be given.
bool NameNewFile(const FilePlace& place, NewFile& file) {
    if (!file.name.empty())
        return true;
    const std::string self = "/proc/self/fd/" + std::to_string(file.fd.Get());
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = TemporaryName(place.name);
        if (linkat(AT_FDCWD, self.c_str(), place.folder.Get(), name.c_str(), AT_SYMLINK_FOLLOW) ==
            0) {
            file.name = name;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// Gives the new file the owner and group of the old one where this process may (root may; a
// user may give a group of theirs), then its mode, which a change of owner may have cut.
bool KeepOwnerAndMode(int fd, const struct stat& old) {
    if (fchown(fd, old.st_uid, old.st_gid) != 0 &&
        fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Neither may be given: the new file stays the process's own; its mode still follows.
    }
    return fchmod(fd, old.st_mode & 0777) == 0;
}

// Writes the bytes over the start of the existing file, for a folder where no new file can be
// made. Nothing is cut before the bytes are written: a failed write leaves the old bytes that
// it did not reach.
bool WriteInPlace(const FilePlace& place, std::string_view bytes) {
    FileDescriptor file(openat(place.folder.Get(), place.name.c_str(),
                               O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status = {};
    if (!file.IsOpen() || fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    if (!WriteAll(file.Get(), bytes) || fdatasync(file.Get()) != 0)
        return false;
    if (status.st_size > static_cast<off_t>(bytes.size()) &&
        ftruncate(file.Get(), static_cast<off_t>(bytes.size())) != 0) {
        return false;
    }
    return file.Close();
}

// Replaces the file at the place (`old` as it stands now, none when there is no file) by one of
// the bytes; true when it holds them.
bool Replace(const FilePlace& place, const std::optional<struct stat>& old, std::string_view bytes,
             mode_t newFileMode) {
    NewFile file = MakeNewFile(place, newFileMode);
    if (!file.fd.IsOpen()) {
        // The folder refuses a new file, as a read-only folder does; the file itself may not.
        return (errno == EACCES || errno == EPERM) && old && WriteInPlace(place, bytes);
    }
    if (!old)
        GiveToFolderOwner(file.fd.Get(), place.folder);
    bool complete = WriteAll(file.fd.Get(), bytes) &&
                    (!old || KeepOwnerAndMode(file.fd.Get(), *old)) &&
                    fdatasync(file.fd.Get()) == 0 && NameNewFile(place, file);
    // A write that failed late shows at the close.
    complete = file.fd.Close() && complete;
    if (complete && renameat(place.folder.Get(), file.name.c_str(), place.folder.Get(),
                             place.name.c_str()) == 0) {
        return true;
    }
    if (!file.name.empty())
        unlinkat(place.folder.Get(), file.name.c_str(), 0);
    return false;
}

// What stands at the place now.
enum class Standing { Nothing, File, Other };

Standing Examine(const FilePlace& place, struct stat& status) {
    if (fstatat(place.folder.Get(), place.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? Standing::Nothing : Standing::Other;
    return S_ISREG(status.st_mode) ? Standing::File : Standing::Other;
}

// A regular file that nobody may write, or this process may not: the user froze it.
bool IsFrozen(const FilePlace& place, const struct stat& file) {
    return (file.st_mode & 0222) == 0 ||
           faccessat(place.folder.Get(), place.name.c_str(), W_OK, AT_EACCESS) != 0;
}

// The first readLimit bytes of the file at the place, which exists.
FileContents Read(const FilePlace& place, std::size_t readLimit) {
    FileContents contents;
    contents.exists = true;
    const FileDescriptor file = OpenToRead(place);
    struct stat status = {};
    if (!file.IsOpen() || fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode))
        return contents;
    // A byte past the limit tells a file of the limit from a longer one.
    const std::size_t past = readLimit < SIZE_MAX ? readLimit + 1 : readLimit;
    const bool read = ReadFileBytes(file.Get(), 0, past, contents.bytes);
    if (contents.bytes.size() > readLimit) {
        contents.bytes.resize(readLimit);
        return contents; // more than the limit: not whole
    }
    contents.whole = read;
    return contents;
}

// Removes the temporary files of earlier replacements of the file at the place that were
// stopped half way: regular files of the effective user with the file's temporary name. Only
// under the lock, where no replacement is under way.
void RemoveStaleTemporaries(const FilePlace& place) {
    const int listing = openat(place.folder.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* folder = listing >= 0 ? fdopendir(listing) : nullptr;
    if (folder == nullptr) {
        if (listing >= 0)
            close(listing);
        return;
    }
    while (const dirent* entry = readdir(folder)) {
        struct stat status = {};
        if (IsTemporaryNameOf(entry->d_name, place.name) &&
            fstatat(place.folder.Get(), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode) && status.st_uid == geteuid()) {
            unlinkat(place.folder.Get(), entry->d_name, 0);
        }
    }
    closedir(folder);
}

} // namespace

bool IsTemporaryNameOf(std::string_view candidate, std::string_view name) {
    const std::size_t length = 1 + name.size() + 1 + kRandomLetters;
    if (candidate.size() != length || candidate.front() != '.' ||
        candidate.substr(1, name.size()) != name || candidate[1 + name.size()] != '.')
        return false;
    const std::string_view letters = candidate.substr(length - kRandomLetters);
    return std::all_of(letters.begin(), letters.end(),
                       [](char c) { return kNameLetters.find(c) != std::string_view::npos; });
}

FileChange UpdateFile(const FilePlace& place, std::size_t readLimit, const FileMerge& merge,
                      mode_t newFileMode) {
    if (place.fault != FilePlace::Fault::None)
        return FileChange::Refused;
    const FolderLock lock(place.folder);
    if (lock.Held())
        RemoveStaleTemporaries(place);
    struct stat status = {};
    const Standing standing = Examine(place, status);
    if (standing == Standing::Other)
        return FileChange::Failed;
    if (standing == Standing::File && IsFrozen(place, status))
        return FileChange::Frozen;
    const FileContents now = standing == Standing::File ? Read(place, readLimit) : FileContents{};
    const std::optional<std::string> bytes = merge(now);
    if (!bytes)
        return FileChange::Unchanged;
    std::optional<struct stat> old;
    if (standing == Standing::File)
        old = status;
    return Replace(place, old, *bytes, newFileMode) ? FileChange::Written : FileChange::Failed;
}

FileChange AppendToFile(const FilePlace& place, std::string_view bytes, bool synchronise,
                        bool ownLine, mode_t newFileMode) {
    if (place.fault != FilePlace::Fault::None)
        return FileChange::Refused;
    const FolderLock lock(place.folder);
    struct stat status = {};
    const Standing standing = Examine(place, status);
    if (standing == Standing::Other)
        return FileChange::Failed;
    if (standing == Standing::File && IsFrozen(place, status))
        return FileChange::Frozen;
    const bool made = standing == Standing::Nothing;
    const bool looksAtEnd = ownLine && !bytes.empty();
    FileDescriptor file(openat(place.folder.Get(), place.name.c_str(),
                               (looksAtEnd ? O_RDWR : O_WRONLY) | O_APPEND | O_NOFOLLOW |
                                   O_NONBLOCK | O_CLOEXEC | (made ? O_CREAT | O_EXCL : 0),
                               newFileMode));
    if (!file.IsOpen() || fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode))
        return FileChange::Failed;
    if (made)
        GiveToFolderOwner(file.Get(), place.folder);
    std::string afterCutLine;
    if (looksAtEnd && status.st_size > 0) {
        std::string last;
        if (!ReadFileBytes(file.Get(), status.st_size - 1, 1, last))
            return FileChange::Failed;
        if (last != "\n") {
            afterCutLine.reserve(bytes.size() + 1);
            afterCutLine.append(1, '\n').append(bytes);
            bytes = afterCutLine;
        }
    }
    if (WriteAll(file.Get(), bytes, true) && (!synchronise || fdatasync(file.Get()) == 0))
        return file.Close() ? FileChange::Written : FileChange::Failed;
    if (made) {
        unlinkat(place.folder.Get(), place.name.c_str(), 0);
    } else if (ftruncate(file.Get(), status.st_size) != 0) {
        // The cut failed too: the file keeps the part of the bytes that was written.
    }
    return FileChange::Failed;
}
