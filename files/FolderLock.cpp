// The advisory lock on a folder, taken with flock on a descriptor of its own.
#include "FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace {

// How long a lock held by another process is waited for between two tries.
constexpr std::chrono::milliseconds kPause{5};

} // namespace

FolderLock::FolderLock(const FileDescriptor& folder, std::chrono::milliseconds wait)
    // flock needs a descriptor opened for reading or writing, which O_PATH is not.
    : m_folder(openat(folder.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (!m_folder.IsOpen())
        return;
    const auto giveUp = std::chrono::steady_clock::now() + wait;
    while (true) {
        if (flock(m_folder.Get(), LOCK_EX | LOCK_NB) == 0) {
            m_held = true;
            return;
        }
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= giveUp)
            return;
        std::this_thread::sleep_for(kPause);
    }
}
