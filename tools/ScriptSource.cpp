// Where the characters of a key script come from: the arguments, standard input whole or line
// by line, and a line kept for its second reading.
#include "ScriptSource.h"

#include <fcntl.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

DescriptorSource::DescriptorSource(int fd, std::string what, size_t bufferSize,
                                   FinalNewline finalNewline)
    : m_fd(fd), m_what(std::move(what)), m_buffer(bufferSize), m_finalNewline(finalNewline) {
    assert(bufferSize > 0);
}

bool DescriptorSource::Refill() {
    if (m_ended) {
        return false;
    }
    m_next = 0;
    m_filled = 0;
    while (true) {
        const ssize_t got = read(m_fd, m_buffer.data(), m_buffer.size());
        if (got > 0) {
            m_filled = static_cast<size_t>(got);
            return true;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            m_readError = "cannot read " + m_what + ": " + std::strerror(errno);
        }
        m_ended = true;
        return false;
    }
}

int DescriptorSource::Next() {
    if (m_next == m_filled && !Refill()) {
        return kEnd;
    }
    const auto c = static_cast<unsigned char>(m_buffer[m_next++]);
    // A newline is the final one when nothing follows it, which may take a read to learn.
    if (m_finalNewline == FinalNewline::Dropped && c == '\n' && m_next == m_filled && !Refill()) {
        return kEnd;
    }
    return c;
}

int LineSource::Take() {
    if (m_haveAhead) {
        m_haveAhead = false;
        return m_ahead;
    }
    return m_input.Next();
}

bool LineSource::NextLine() {
    SkipRest();
    const int first = Take();
    if (first == kEnd) {
        return false;
    }
    m_ahead = first;
    m_haveAhead = true;
    m_lineEnded = false;
    ++m_lineNumber;
    return true;
}

int LineSource::Next() {
    if (m_lineEnded) {
        return kEnd;
    }
    const int c = Take();
    if (c == kEnd || c == '\n') {
        m_lineEnded = true;
        return kEnd;
    }
    if (c == '\r') {
        // CRLF ends the line; a carriage return before anything else is part of it.
        const int after = Take();
        if (after == '\n') {
            m_lineEnded = true;
            return kEnd;
        }
        m_ahead = after;
        m_haveAhead = true;
    }
    return c;
}

void LineSource::SkipRest() {
    while (Next() != kEnd) {
    }
}

namespace {

// The folder for the unnamed files of long lines: $TMPDIR when that is an absolute path,
// otherwise /tmp.
std::string TemporaryFolder() {
    const char* const fromEnvironment = std::getenv("TMPDIR");
    return fromEnvironment != nullptr && fromEnvironment[0] == '/' ? fromEnvironment : "/tmp";
}

// An unnamed file in the folder; -1 with errno when none can be made.
int MakeTemporaryFile(const std::string& folder) {
    const int fd = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) {
        return fd;
    }
    // A file system without unnamed files: a named one, removed at once.
    std::string name = folder + "/tavolin-keys-XXXXXX";
    const int named = mkostemp(name.data(), O_CLOEXEC);
    if (named >= 0) {
        unlink(name.c_str());
    }
    return named;
}

constexpr size_t kMebibyte = size_t{1024} * 1024;
constexpr size_t kKibibyte = 1024;

} // namespace

LineSpool::~LineSpool() {
    if (m_file >= 0) {
        close(m_file);
    }
}

void LineSpool::Clear() {
    m_kept = 0;
    m_memoryNext = 0;
    m_bufferNext = 0;
    m_error.clear();
    m_readError.clear();
    GiveBackSpace();
}

void LineSpool::GiveBackSpace() {
    m_memory.clear();
    m_buffer.clear();
    if (m_file >= 0 && (ftruncate(m_file, 0) != 0 || lseek(m_file, 0, SEEK_SET) != 0)) {
        close(m_file);
        m_file = -1;
    }
}

bool LineSpool::Append(char c) {
    if (!m_error.empty()) {
        return false;
    }
    if (m_kept == kMostBytes) {
        m_error = "longer than " + std::to_string(kMostBytes / kMebibyte) + " MiB";
        GiveBackSpace();
        return false;
    }
    ++m_kept;
    if (m_memory.size() < kMemoryBytes) {
        m_memory.push_back(c);
        return true;
    }
    m_buffer.push_back(c);
    return m_buffer.size() < kMemoryBytes || WriteOut();
}

bool LineSpool::WriteOut() {
    errno = 0;
    if (m_file < 0) {
        m_folder = TemporaryFolder();
        m_file = MakeTemporaryFile(m_folder);
    }
    size_t written = 0;
    while (m_file >= 0 && written < m_buffer.size()) {
        const ssize_t count = write(m_file, m_buffer.data() + written, m_buffer.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            break;
        }
        written += static_cast<size_t>(count);
    }
    if (m_file < 0 || written < m_buffer.size()) {
        // A write that takes nothing without an error has found the disk full.
        m_error = "cannot keep a line longer than " + std::to_string(kMemoryBytes / kKibibyte) +
                  " KiB in " + m_folder + ": " + std::strerror(errno == 0 ? ENOSPC : errno);
        GiveBackSpace();
        return false;
    }
    m_buffer.clear();
    return true;
}

bool LineSpool::Rewind() {
    m_memoryNext = 0;
    m_bufferNext = 0;
    m_readError.clear();
    if (m_file < 0) {
        return m_error.empty(); // the rest, if any, is still in m_buffer
    }
    if (!m_buffer.empty() && !WriteOut()) {
        return false;
    }
    m_buffer.clear();
    if (lseek(m_file, 0, SEEK_SET) != 0) {
        m_error = std::string("cannot read the kept line: ") + std::strerror(errno);
        return false;
    }
    return m_error.empty();
}

bool LineSpool::ReadIn() {
    m_buffer.clear();
    m_bufferNext = 0;
    if (m_file < 0 || !m_readError.empty()) {
        return false;
    }
    m_buffer.resize(kMemoryBytes);
    ssize_t count = 0;
    do {
        count = read(m_file, m_buffer.data(), m_buffer.size());
    } while (count < 0 && errno == EINTR);
    if (count < 0) {
        m_readError = std::string("cannot read the kept line: ") + std::strerror(errno);
    }
    m_buffer.resize(count > 0 ? static_cast<size_t>(count) : 0);
    return count > 0;
}

int LineSpool::Next() {
    if (m_memoryNext < m_memory.size()) {
        return static_cast<unsigned char>(m_memory[m_memoryNext++]);
    }
    if (m_bufferNext == m_buffer.size() && !ReadIn()) {
        return kEnd;
    }
    return static_cast<unsigned char>(m_buffer[m_bufferNext++]);
}
