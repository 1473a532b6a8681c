// The walk to a file's place, one path component at a time, and the reading and the safe
// replacing of the file there.
#include "FilePlace.h"

#include <fcntl.h>
#include <grp.h>
#include <limits.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// As many links as the system follows in one path (its MAXSYMLINKS).
constexpr int kMostLinks = 40;
// Names tried for a new file before the save gives up.
constexpr int kNameAttempts = 100;

// Puts the components of path before those in `components`, leaving out the empty ones and
// "." ("a//b/./c/" gives a, b, c).
void PrependComponents(std::string_view path, std::deque<std::string>& components) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, slash - start);
        if (!part.empty() && part != ".")
            parts.emplace_back(part);
        start = slash + 1;
    }
    components.insert(components.begin(), parts.begin(), parts.end());
}

FileDescriptor OpenRoot(bool absolute) {
    return FileDescriptor(open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// The target of the symbolic link opened as `link` (O_PATH | O_NOFOLLOW), or "" when it cannot
// be read.
std::string LinkTarget(const FileDescriptor& link) {
    std::vector<char> target(PATH_MAX);
    const ssize_t length = readlinkat(link.Get(), "", target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size())
        return {};
    return std::string(target.data(), static_cast<std::size_t>(length));
}

// A link that the save may follow: the effective user's own, or root's.
bool IsTrustedLink(const struct stat& link) { return link.st_uid == geteuid() || link.st_uid == 0; }

// Whether the group is the effective user's private group: the user's primary group, of the
// user's name, with no other member listed.
bool IsOwnPrivateGroup(gid_t gid) {
    const passwd* user = getpwuid(geteuid());
    if (user == nullptr || user->pw_gid != gid)
        return false;
    const std::string userName = user->pw_name;
    const group* own = getgrgid(gid);
    if (own == nullptr || userName != own->gr_name)
        return false;
    for (char** member = own->gr_mem; *member != nullptr; ++member) {
        if (userName != *member)
            return false;
    }
    return true;
}

// OpenFolder, with the folder's path in faultPath, when users other than the effective one can
// write the folder; otherwise None. A folder that cannot be examined counts as open.
FilePlace::Fault FolderFault(const FileDescriptor& folder, const std::string& walked,
                             std::string& faultPath) {
    struct stat status = {};
    bool open = fstat(folder.Get(), &status) != 0 || (status.st_mode & S_IWOTH) != 0 ||
                ((status.st_mode & S_IWGRP) != 0 && !IsOwnPrivateGroup(status.st_gid));
    if (open && (status.st_mode & S_ISVTX) != 0 && status.st_uid == geteuid())
        open = false;
    if (!open)
        return FilePlace::Fault::None;
    faultPath = walked.empty() ? "/" : walked;
    return FilePlace::Fault::OpenFolder;
}

// Writes all the bytes at the start of the file; false at the first failed write.
bool WriteAll(int fd, std::span<const std::byte> bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count =
            pwrite(fd, bytes.data() + written, bytes.size() - written, static_cast<off_t>(written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

// A name for a new file beside `name`: "tavolin.Def.XXXXXX", six random letters and digits.
std::string TemporaryName(const std::string& name) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
    std::string result = name + '.';
    for (int i = 0; i < 6; ++i)
        result += kLetters[letter(random)];
    return result;
}

// The new file of a save: unnamed until it is complete where the file system allows it
// (O_TMPFILE), so that a save stopped on the way leaves nothing behind; otherwise named at once.
struct NewFile {
    FileDescriptor fd;
    std::string name; // "" while unnamed
};

NewFile MakeNewFile(const FilePlace& place) {
    NewFile file;
    file.fd =
        FileDescriptor(openat(place.folder.Get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (file.fd.IsOpen() || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return file;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        file.name = TemporaryName(place.name);
        file.fd =
            FileDescriptor(openat(place.folder.Get(), file.name.c_str(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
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
bool WriteInPlace(const FilePlace& place, std::span<const std::byte> bytes) {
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

} // namespace

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        Close();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

bool FileDescriptor::Close() {
    if (m_fd < 0)
        return true;
    // Linux releases the descriptor even when close fails, so it is never closed twice.
    return close(std::exchange(m_fd, -1)) == 0;
}

FilePlace FindFilePlace(const std::string& path, bool makeFolders) {
    FilePlace place;
    if (path.empty())
        return place;
    std::deque<std::string> rest;
    PrependComponents(path, rest);
    const bool absolute = path.front() == '/';
    FileDescriptor current = OpenRoot(absolute);
    // The path of `current` as walked, for the messages ("" for the root).
    std::string walked = absolute ? "" : ".";
    int links = 0;
    int madeFolders = 0;
    while (current.IsOpen() && !rest.empty()) {
        const std::string name = std::move(rest.front());
        rest.pop_front();
        const bool last = rest.empty();
        FileDescriptor entry(openat(current.Get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat status = {};
        if (!entry.IsOpen() && errno == ENOENT && !last && makeFolders &&
            ++madeFolders <= kMostLinks &&
            (mkdirat(current.Get(), name.c_str(), 0700) == 0 || errno == EEXIST)) {
            rest.push_front(name); // open the folder just made
            continue;
        }
        if (!entry.IsOpen()) {
            // A missing file in a folder that exists: the place of a new file.
            if (errno == ENOENT && last) {
                place.fault = FolderFault(current, walked, place.faultPath);
                place.folder = std::move(current);
                place.name = name;
            }
            return place;
        }
        if (fstat(entry.Get(), &status) != 0)
            return place;
        if (S_ISLNK(status.st_mode)) {
            if (!IsTrustedLink(status)) {
                place.fault = FilePlace::Fault::ForeignLink;
                place.faultPath = walked + '/' + name;
                return place;
            }
            const std::string target = LinkTarget(entry);
            if (++links > kMostLinks || target.empty())
                return place;
            if (target.front() == '/') {
                current = OpenRoot(true);
                walked.clear();
            }
            PrependComponents(target, rest);
            continue;
        }
        if (!last) {
            if (!S_ISDIR(status.st_mode))
                return place;
            current = std::move(entry);
            walked += '/' + name;
            continue;
        }
        place.fault = FolderFault(current, walked, place.faultPath);
        if (place.fault == FilePlace::Fault::None && !S_ISREG(status.st_mode))
            place.fault = FilePlace::Fault::NotAFile;
        place.folder = std::move(current);
        place.name = name;
        if (place.fault == FilePlace::Fault::None)
            place.file = status;
        return place;
    }
    // The path names a folder ("/", "a/..").
    if (current.IsOpen())
        place.fault = FilePlace::Fault::NotAFile;
    return place;
}

std::optional<std::string> ReadFileStart(const FilePlace& place, std::size_t size) {
    if (place.fault != FilePlace::Fault::None || !place.file)
        return std::nullopt;
    // Not blocking: a FIFO put there since the walk would wait for a writer.
    FileDescriptor file(openat(place.folder.Get(), place.name.c_str(),
                               O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status = {};
    if (!file.IsOpen() || fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    std::string bytes(size, '\0');
    std::size_t got = 0;
    while (got < size) {
        const ssize_t count = read(file.Get(), bytes.data() + got, size - got);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return std::nullopt;
        if (count == 0)
            break;
        got += static_cast<std::size_t>(count);
    }
    bytes.resize(got);
    return bytes;
}

bool CanMakeFileIn(const FilePlace& place) {
    return place.folder.IsOpen() && faccessat(place.folder.Get(), ".", W_OK, AT_EACCESS) == 0;
}

bool CanWriteFile(const FilePlace& place) {
    return place.file && faccessat(place.folder.Get(), place.name.c_str(), W_OK, AT_EACCESS) == 0;
}

bool IsReadOnlyFile(const FilePlace& place) {
    return place.file && ((place.file->st_mode & 0222) == 0 || !CanWriteFile(place));
}

bool ReplaceFile(const FilePlace& place, std::span<const std::byte> bytes) {
    if (place.fault != FilePlace::Fault::None)
        return false;
    NewFile file = MakeNewFile(place);
    if (!file.fd.IsOpen()) {
        // The folder refuses a new file, as a read-only folder does; the file itself may not.
        return (errno == EACCES || errno == EPERM) && place.file && WriteInPlace(place, bytes);
    }
    bool complete = WriteAll(file.fd.Get(), bytes) &&
                    (!place.file || KeepOwnerAndMode(file.fd.Get(), *place.file)) &&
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
