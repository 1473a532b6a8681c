// Where the characters of a key script come from: the joined SCRIPT arguments, or a file
// descriptor (standard input) read in pieces, so that a script of any length costs the same
// memory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class ScriptSource {
public:
    static constexpr int kEnd = -1;

    virtual ~ScriptSource() = default;

    // The next byte of the script (0 to 255), or kEnd once the script has ended or a read has
    // failed; kEnd again on every later call.
    virtual int Next() = 0;

    // Why the script ended early ("cannot read standard input: Is a directory"), or "" when it
    // simply ended.
    virtual std::string ReadError() const { return {}; }
};

// A script held in memory, every character of it.
class TextSource : public ScriptSource {
public:
    explicit TextSource(std::string_view text) : m_text(text) {}
    int Next() override {
        return m_next < m_text.size() ? static_cast<unsigned char>(m_text[m_next++]) : kEnd;
    }

private:
    std::string_view m_text;
    size_t m_next = 0;
};

// A script read from a file descriptor, bufferSize bytes at a time. One final newline is not
// part of the script: "12+3\n" is the script "12+3".
class DescriptorSource : public ScriptSource {
public:
    static constexpr size_t kDefaultBufferSize = 64 * 1024;

    // what names the file in the error of a failed read ("standard input").
    DescriptorSource(int fd, std::string what, size_t bufferSize = kDefaultBufferSize);
    int Next() override;
    std::string ReadError() const override { return m_readError; }

private:
    // Reads the next piece into the buffer; false at the end of the file or on a failed read.
    bool Refill();

    int m_fd;
    std::string m_what;
    std::vector<char> m_buffer;
    size_t m_next = 0;
    size_t m_filled = 0;
    bool m_ended = false;
    std::string m_readError;
};
