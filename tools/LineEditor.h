// The prompt of tavolin-calc at a terminal: line editing and a history kept across runs,
// through libedit.
#pragma once

#include "CalcHistory.h"
#include "HistoryStore.h"

#include <cstdio>
#include <optional>
#include <string>

struct editline;
struct history;

class LineEditor {
public:
    // Reads lines from the terminal in, showing the prompt and the line being edited on out
    // (a terminal too); store keeps the history (none: no history is kept). The history is
    // read at once; a store that cannot be read gives one warning on standard error.
    LineEditor(const char* program, std::FILE* in, std::FILE* out, HistoryStore* store);
    ~LineEditor();
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;

    // The next line typed, without its newline; nothing once Ctrl+D ends the input (or a read
    // fails).
    std::optional<std::string> ReadLine();
    // Adds a line to the history and saves it; a failed save gives one warning on standard
    // error, the first time only.
    void Remember(const std::string& line);

private:
    void Warn(const std::string& what);

    std::string m_program;
    std::FILE* m_out;
    editline* m_editLine = nullptr;
    history* m_history = nullptr;
    HistoryStore* m_store;
    CalcHistory m_lines;
    bool m_warned = false;
};
