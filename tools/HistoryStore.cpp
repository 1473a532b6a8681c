// The history file of tavolin-calc: read and replaced without following links, in a folder that
// only its user can write.
#include "HistoryStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::string SystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// Closes a descriptor at the end of its scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

bool WriteAll(int fd, std::string_view bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = write(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        written += static_cast<size_t>(count);
    }
    return true;
}

} // namespace

HistoryFile::HistoryFile(std::string path) : m_path(std::move(path)) {
    const size_t slash = m_path.rfind('/');
    m_folder = slash == std::string::npos ? "." : slash == 0 ? "/" : m_path.substr(0, slash);
    m_name = slash == std::string::npos ? m_path : m_path.substr(slash + 1);
}

std::optional<std::string> HistoryFile::DefaultPath() {
    const char* const state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') {
        return std::string(state) + "/tavolin/calc_history";
    }
    const char* const home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return std::string(home) + "/.local/state/tavolin/calc_history";
    }
    return std::nullopt;
}

int HistoryFile::OpenFolder(bool makeFolders) {
    if (makeFolders) {
        // Each missing folder on the way, from the top down.
        for (size_t slash = m_folder.find('/', 1);; slash = m_folder.find('/', slash + 1)) {
            const std::string part = m_folder.substr(0, slash);
            if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
                m_error = SystemError("cannot make " + part);
                return -1;
            }
            if (slash == std::string::npos) {
                break;
            }
        }
    }
    const int folder = open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        m_error = errno == ENOENT && !makeFolders ? "" : SystemError("cannot open " + m_folder);
        return -1;
    }
    struct stat status {};
    if (fstat(folder, &status) != 0 || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        close(folder);
        m_error = m_folder + " can be written by other users";
        return -1;
    }
    return folder;
}

std::optional<std::string> HistoryFile::Load(size_t maxBytes) {
    m_error.clear();
    const Descriptor folder(OpenFolder(false));
    if (folder.Get() < 0) {
        return std::nullopt;
    }
    const Descriptor file(openat(folder.Get(), m_name.c_str(),
                                 O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) {
        if (errno != ENOENT) {
            m_error = errno == ELOOP ? m_path + " is a symbolic link"
                                     : SystemError("cannot read " + m_path);
        }
        return std::nullopt;
    }
    struct stat status {};
    if (fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        m_error = m_path + " is not a regular file";
        return std::nullopt;
    }
    std::string bytes;
    std::vector<char> buffer(size_t{64} * 1024);
    while (bytes.size() < maxBytes) {
        const ssize_t count =
            read(file.Get(), buffer.data(), std::min(buffer.size(), maxBytes - bytes.size()));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            m_error = SystemError("cannot read " + m_path);
            return std::nullopt;
        }
        if (count == 0) {
            break;
        }
        bytes.append(buffer.data(), static_cast<size_t>(count));
    }
    return bytes;
}

bool HistoryFile::Save(std::string_view bytes) {
    m_error.clear();
    const Descriptor folder(OpenFolder(true));
    if (folder.Get() < 0) {
        return false;
    }
    struct stat status {};
    if (fstatat(folder.Get(), m_name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISREG(status.st_mode)) {
        m_error = S_ISLNK(status.st_mode) ? m_path + " is a symbolic link"
                                          : m_path + " is not a regular file";
        return false;
    }
    // A new file beside it, under a name that no one else uses at the same time.
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = "." + m_name + "." + std::to_string(getpid()) + "." + std::to_string(attempt);
        fd = openat(folder.Get(), temporary.c_str(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        m_error = SystemError("cannot write a new file in " + m_folder);
        return false;
    }
    const bool written = WriteAll(fd, bytes) && fsync(fd) == 0;
    const int writeErrno = errno;
    const bool closed = close(fd) == 0;
    if (!written || !closed ||
        renameat(folder.Get(), temporary.c_str(), folder.Get(), m_name.c_str()) != 0) {
        if (!written) {
            errno = writeErrno;
        }
        m_error = SystemError("cannot write " + m_path);
        unlinkat(folder.Get(), temporary.c_str(), 0);
        return false;
    }
    return true;
}
