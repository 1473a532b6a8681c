// The lines typed at the prompt of tavolin-calc, kept from one run to the next.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

// The history's lines, oldest first: no empty line, none twice in a row, at most kEntries.
// Kept as bytes, each line ended by a newline, the newest lines that fit in kBytes.
class CalcHistory {
public:
    static constexpr size_t kEntries = 1000;
    static constexpr size_t kBytes = size_t{1024} * 1024;

    // Takes the lines of the bytes (as Bytes gives them, or the start of such a file): every
    // line that ends with a newline, holds no zero byte and is not empty, the newest kEntries.
    void Load(std::string_view bytes);
    // Adds a typed line (without its newline); false when it is not kept: empty, the same as
    // the newest line, or holding a newline or a zero byte.
    bool Add(std::string_view line);
    std::string Bytes() const;
    const std::deque<std::string>& Lines() const { return m_lines; }

private:
    std::deque<std::string> m_lines;
};
