// Where the characters of a key script come from: the joined SCRIPT arguments, or a file
// descriptor (standard input) read in pieces, whole or line by line, so that a script or a line
// of any length costs the same memory.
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

// A script read from a file descriptor, bufferSize bytes at a time. With FinalNewline::Dropped
// one final newline is not part of the script: "12+3\n" is the script "12+3". With
// FinalNewline::Kept every byte is given as read, and a read waits only for the byte asked for,
// never for one beyond it (a line typed at a terminal is taken as soon as Return is pressed).
class DescriptorSource : public ScriptSource {
public:
    static constexpr size_t kDefaultBufferSize = size_t{64} * 1024;
    enum class FinalNewline { Dropped, Kept };

    // what names the file in the error of a failed read ("standard input").
    DescriptorSource(int fd, std::string what, size_t bufferSize = kDefaultBufferSize,
                     FinalNewline finalNewline = FinalNewline::Dropped);
    int Next() override;
    std::string ReadError() const override { return m_readError; }

private:
    // Reads the next piece into the buffer; false at the end of the file or on a failed read.
    bool Refill();

    int m_fd;
    std::string m_what;
    std::vector<char> m_buffer;
    FinalNewline m_finalNewline;
    size_t m_next = 0;
    size_t m_filled = 0;
    bool m_ended = false;
    std::string m_readError;
};

// Standard input cut into lines for --lines. A line ends with LF or CRLF, or at the end of the
// input; its end is not part of it, and a carriage return anywhere else is (the parser refuses
// it). Next gives the bytes of the current line and then kEnd until NextLine starts the next.
class LineSource : public ScriptSource {
public:
    // input gives every byte as read (a DescriptorSource with FinalNewline::Kept).
    explicit LineSource(ScriptSource& input) : m_input(input) {}

    // Starts the next line, after what is left of the current one; false when the input has
    // ended ("a\n" is one line, "a\n\n" two) or a read failed (ReadError).
    bool NextLine();
    int Next() override;
    // Reads what is left of the current line, giving none of it.
    void SkipRest();
    std::string ReadError() const override { return m_input.ReadError(); }
    // The number of the current line, counted from 1.
    size_t LineNumber() const { return m_lineNumber; }

private:
    int Take();

    ScriptSource& m_input;
    int m_ahead = kEnd;
    bool m_haveAhead = false; // m_ahead holds a byte read ahead (or the input's end)
    bool m_lineEnded = true;
    size_t m_lineNumber = 0;
};

// A line kept for a second reading, so that a line can be checked whole before any of it
// runs: its first kMemoryBytes in memory, the rest, up to kMostBytes in all, in an unnamed
// temporary file in $TMPDIR (or /tmp), so that a line of any length costs the same memory and
// at most kMostBytes - kMemoryBytes of the disk.
class LineSpool : public ScriptSource {
public:
    static constexpr size_t kMemoryBytes = size_t{64} * 1024;
    static constexpr size_t kMostBytes = size_t{16} * 1024 * 1024;
    static_assert(kMostBytes % kMemoryBytes == 0, "the file is written in whole pieces");

    LineSpool() = default;
    ~LineSpool() override;
    LineSpool(const LineSpool&) = delete;
    LineSpool& operator=(const LineSpool&) = delete;

    // Empties it for a new line; the temporary file gives back its space.
    void Clear();
    // Keeps one more byte; false, keeping none, once the line is longer than kMostBytes or the
    // temporary file cannot be made or written (Error).
    bool Append(char c);
    // Why the line is not kept ("longer than 16 MiB", "cannot keep a line longer than 64 KiB
    // in /tmp: No space left on device"), or "".
    const std::string& Error() const { return m_error; }

    // Starts reading the kept line from its beginning; false when the rest of it cannot be
    // written out (Error).
    bool Rewind();
    int Next() override;
    std::string ReadError() const override { return m_readError; }

private:
    // Writes m_buffer to the temporary file, made at its first use.
    bool WriteOut();
    // Drops what is kept, so that a refused line holds neither memory nor disk while the rest
    // of it is read.
    void GiveBackSpace();
    // Reads the next piece of the temporary file into m_buffer; false at its end.
    bool ReadIn();

    std::string m_memory;       // the first kMemoryBytes
    int m_file = -1;            // the rest, once there is more
    std::string m_folder;       // where m_file lies, for the messages
    size_t m_kept = 0;          // bytes kept: in m_memory, the file and m_buffer
    std::vector<char> m_buffer; // bytes on their way to or from the file
    size_t m_bufferNext = 0;    // while reading: the next byte of m_buffer
    size_t m_memoryNext = 0;    // while reading: the next byte of m_memory
    std::string m_error;
    std::string m_readError;
};

// The bytes of a source passed on as they are read, each kept in a spool too. Once the spool
// refuses a byte, the source ends there: what follows is neither kept nor checked.
class SpoolingSource : public ScriptSource {
public:
    SpoolingSource(ScriptSource& from, LineSpool& spool) : m_from(from), m_spool(spool) {}
    int Next() override {
        const int c = m_from.Next();
        if (c != kEnd && !m_spool.Append(static_cast<char>(c))) {
            return kEnd;
        }
        return c;
    }
    std::string ReadError() const override { return m_from.ReadError(); }

private:
    ScriptSource& m_from;
    LineSpool& m_spool;
};
