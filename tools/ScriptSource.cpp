// Where the characters of a key script come from.
#include "ScriptSource.h"

#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstring>

DescriptorSource::DescriptorSource(int fd, std::string what, size_t bufferSize)
    : m_fd(fd), m_what(std::move(what)), m_buffer(bufferSize) {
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
    if (c == '\n' && m_next == m_filled && !Refill()) {
        return kEnd;
    }
    return c;
}
