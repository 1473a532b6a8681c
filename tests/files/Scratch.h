// Helpers of the file layer's tests: a scratch folder removed with all it holds, files written
// and read whole, the names in a folder, owners and modes, and a second user to own what an
// attacker would plant.
#pragma once

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace files_test {

// The user "nobody" and its group, another user than the one running the tests.
inline constexpr uid_t kOtherUser = 65534;
inline constexpr gid_t kOtherGroup = 65534;

inline bool IsRoot() { return geteuid() == 0; }

// A new empty folder, removed with everything in it when destroyed.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = ::testing::TempDir() + "tavolin-files-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
        EXPECT_FALSE(m_path.empty()) << "no scratch folder";
    }
    ~ScratchFolder() {
        if (m_path.empty())
            return;
        // Depth first, without following links; immutable or foreign entries included (root).
        nftw(
            m_path.c_str(),
            [](const char* path, const struct stat*, int, FTW*) { return std::remove(path); }, 16,
            FTW_DEPTH | FTW_PHYS);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + '/' + name; }

private:
    std::string m_path;
};

inline bool WriteFile(const std::string& path, const std::string& bytes, mode_t mode = 0644) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, mode);
    if (fd < 0)
        return false;
    const bool written =
        write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    return close(fd) == 0 && written;
}

// The whole file, or none when it cannot be read.
inline std::optional<std::string> ReadFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW);
    if (fd < 0)
        return std::nullopt;
    std::string bytes;
    char piece[4096];
    ssize_t count = 0;
    while ((count = read(fd, piece, sizeof piece)) > 0)
        bytes.append(piece, static_cast<std::size_t>(count));
    close(fd);
    return bytes;
}

// The names in a folder, sorted, without "." and "..".
inline std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    DIR* listing = opendir(folder.c_str());
    if (listing == nullptr)
        return names;
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(listing);
    std::sort(names.begin(), names.end());
    return names;
}

// The entry itself, a link not followed; st_ino 0 when there is none.
inline struct stat Status(const std::string& path) {
    struct stat status = {};
    if (lstat(path.c_str(), &status) != 0)
        status.st_ino = 0;
    return status;
}

inline bool SetOwnerAndMode(const std::string& path, uid_t owner, gid_t group, mode_t mode) {
    return lchown(path.c_str(), owner, group) == 0 && chmod(path.c_str(), mode) == 0;
}

// Sets the process's umask while it lives.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : m_old(umask(mask)) {}
    ~ScopedUmask() { umask(m_old); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t m_old;
};

// Runs `act` in a child process as the other user: true when the child became that user and
// `act` returned true there.
template <typename Act> bool RunAsOtherUser(const Act& act) {
    const pid_t child = fork();
    if (child == 0) {
        const bool done = setgroups(0, nullptr) == 0 && setgid(kOtherGroup) == 0 &&
                          setuid(kOtherUser) == 0 && act();
        _exit(done ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

} // namespace files_test
