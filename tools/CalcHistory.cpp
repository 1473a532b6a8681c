// The history's lines and their bytes.
#include "CalcHistory.h"

#include <algorithm>

// Keeps typed lines in a bounded queue and turns them into bytes and back. Load empties the queue,
// then sends each newline-ended piece through Add, so stored lines meet the same tests as typed
// ones.
void CalcHistory::Load(std::string_view bytes) {
    m_lines.clear();
    size_t start = 0;
    while (true) {
        const size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) {
            break; // a last piece without its newline was cut short
        }
        Add(bytes.substr(start, end - start));
        start = end + 1;
    }
}

bool CalcHistory::Add(std::string_view line) {
    const bool kept = !line.empty() && line.find('\n') == std::string_view::npos &&
                      line.find('\0') == std::string_view::npos &&
                      (m_lines.empty() || m_lines.back() != line);
    if (!kept) {
        return false;
    }
    m_lines.emplace_back(line);
    if (m_lines.size() > kEntries) {
        m_lines.pop_front();
    }
    return true;
}

std::string CalcHistory::Bytes() const {
    // The newest lines that fit, written oldest first.
    size_t size = 0;
    auto first = m_lines.end();
    // The added 1 counts the line's newline. The walk stops at the first line that does not fit,
    // even if an older one would, so no gap appears; a newest line of kBytes bytes gives an empty
    // result.
    while (first != m_lines.begin() && size + std::prev(first)->size() + 1 <= kBytes) {
        --first;
        size += first->size() + 1;
    }
    std::string bytes;
    bytes.reserve(size);
    for (auto line = first; line != m_lines.end(); ++line) {
        bytes += *line;
        bytes += '\n';
    }
    return bytes;
}
