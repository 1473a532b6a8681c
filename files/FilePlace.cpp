// The walk to a file's place, one path component at a time, and the reading of the file there.
#include "FilePlace.h"

#include <fcntl.h>
#include <grp.h>
#include <limits.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// As many links as the system follows in one path (its MAXSYMLINKS).
constexpr int kMostLinks = 40;
// A file is read in pieces of this size.
constexpr std::size_t kReadPiece = std::size_t{64} * 1024;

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

// Whether users other than the effective one can write the folder: others, or a group that is
// not the user's own private group. A folder that cannot be examined counts as writable.
bool IsWritableByOthers(const FileDescriptor& folder) {
    struct stat status = {};
    return fstat(folder.Get(), &status) != 0 || (status.st_mode & S_IWOTH) != 0 ||
           ((status.st_mode & S_IWGRP) != 0 && !IsOwnPrivateGroup(status.st_gid));
}

// A file or folder that may stand in a folder that others can write: the effective user's own,
// or root's.
bool IsTrustedEntry(const struct stat& entry) {
    return entry.st_uid == geteuid() || entry.st_uid == 0;
}

// OpenFolder, with the folder's path in faultPath, when users other than the effective one can
// write the folder, unless it is sticky and the user's own; otherwise None.
FilePlace::Fault FolderFault(const FileDescriptor& folder, const std::string& walked,
                             std::string& faultPath) {
    struct stat status = {};
    bool open = IsWritableByOthers(folder);
    if (open && fstat(folder.Get(), &status) == 0 && (status.st_mode & S_ISVTX) != 0 &&
        status.st_uid == geteuid())
        open = false;
    if (!open)
        return FilePlace::Fault::None;
    faultPath = walked.empty() ? "/" : walked;
    return FilePlace::Fault::OpenFolder;
}

// Makes the folder `name` in `parent` with mode 0700, given to the parent's owner when that is
// another user; true when it exists afterwards, made now or by someone else meanwhile.
bool MakeFolder(const FileDescriptor& parent, const std::string& name) {
    if (mkdirat(parent.Get(), name.c_str(), 0700) != 0)
        return errno == EEXIST;
    // Opened without following a link: whatever stands there now is checked by the walk.
    const FileDescriptor made(
        openat(parent.Get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status = {};
    // In a folder that others can write, a folder given away would no longer pass the walk.
    if (made.IsOpen() && fstat(made.Get(), &status) == 0 && status.st_uid == geteuid() &&
        !IsWritableByOthers(parent))
        GiveToFolderOwner(made.Get(), parent);
    return true;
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

void GiveToFolderOwner(int fd, const FileDescriptor& folder) {
    struct stat owner = {};
    if (fstat(folder.Get(), &owner) != 0 || owner.st_uid == geteuid())
        return;
    gid_t group = owner.st_gid; // a set-group-ID folder gives its group, as mkdir does
    if ((owner.st_mode & S_ISGID) == 0) {
        if (const passwd* user = getpwuid(owner.st_uid))
            group = user->pw_gid;
    }
    if (fchown(fd, owner.st_uid, group) != 0) {
        // Only root may give a file away; anyone else keeps it, as before.
    }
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
            ++madeFolders <= kMostLinks && MakeFolder(current, name)) {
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
        if (!IsTrustedEntry(status) && IsWritableByOthers(current)) {
            place.fault = FilePlace::Fault::ForeignEntry;
            place.faultPath = walked + '/' + name;
            return place;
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
    const FileDescriptor file = OpenToRead(place);
    struct stat status = {};
    if (!file.IsOpen() || fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    std::string bytes;
    if (!ReadFileBytes(file.Get(), 0, size, bytes))
        return std::nullopt;
    return bytes;
}

FileDescriptor OpenToRead(const FilePlace& place) {
    return FileDescriptor(openat(place.folder.Get(), place.name.c_str(),
                                 O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
}

bool ReadFileBytes(int fd, off_t offset, std::size_t limit, std::string& bytes) {
    std::size_t got = 0;
    while (got < limit) {
        const std::size_t start = bytes.size();
        const std::size_t wanted = std::min(limit - got, kReadPiece);
        bytes.resize(start + wanted);
        const ssize_t count =
            pread(fd, bytes.data() + start, wanted, offset + static_cast<off_t>(got));
        const int error = errno;
        bytes.resize(start + (count > 0 ? static_cast<std::size_t>(count) : 0));
        if (count < 0 && error == EINTR)
            continue;
        if (count < 0) {
            errno = error;
            return false;
        }
        if (count == 0)
            break;
        got += static_cast<std::size_t>(count);
    }
    return true;
}

bool CanMakeFileIn(const FilePlace& place) {
    return place.folder.IsOpen() && faccessat(place.folder.Get(), ".", W_OK, AT_EACCESS) == 0;
}

bool CanWriteFile(const FilePlace& place) {
    return place.file && faccessat(place.folder.Get(), place.name.c_str(), W_OK, AT_EACCESS) == 0;
}

std::string DescribeFault(const FilePlace& place, const std::string& path) {
    const std::string& where = place.faultPath.empty() ? path : place.faultPath;
    switch (place.fault) {
    case FilePlace::Fault::None: return {};
    case FilePlace::Fault::ForeignLink: return where + " is a symbolic link owned by another user";
    case FilePlace::Fault::ForeignEntry:
        return where + " belongs to another user, in a folder that other users can write";
    case FilePlace::Fault::OpenFolder: return where + " is a folder that other users can write";
    case FilePlace::Fault::NotAFile: return path + " is not a regular file";
    case FilePlace::Fault::Unreachable: break;
    }
    return path + " cannot be reached";
}
