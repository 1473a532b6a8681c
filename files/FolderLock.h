// An advisory lock on a folder, which serialises the read, merge and write of a file in it
// among the processes that take it, and leaves no file behind.
#pragma once

#include "FilePlace.h"

#include <chrono>

// flock on a descriptor of the folder opened for reading, taken while it lives and released with
// that descriptor (also when the process dies). Every process that changes a file of this
// layer takes the lock of the file's folder first, so the changes of two windows follow one
// another. A lock that another process holds is waited for, at most `wait`; a lock that
// cannot be taken in that time (a process that never lets go of it, a folder that cannot be
// opened for reading) is not held, and the caller goes on without it: the file still changes
// whole, only the other process's change of the same moment may be lost. Two locks of the same
// folder in one process exclude each other too: never take a second one while one is held.
class FolderLock {
public:
    static constexpr std::chrono::milliseconds kLongestWait{2000};

    explicit FolderLock(const FileDescriptor& folder,
                        std::chrono::milliseconds wait = kLongestWait);

    bool Held() const { return m_held; }

private:
    FileDescriptor m_folder;
    bool m_held = false;
};
