// The prompt of tavolin-calc: libedit's line editor in emacs mode, with Ctrl+R bound to its
// incremental search, and its history filled from and saved to the history store.
#include "LineEditor.h"

#include <histedit.h>

namespace {

const char* Prompt(EditLine*) { return "> "; }

} // namespace

LineEditor::LineEditor(const char* program, std::FILE* in, std::FILE* out, HistoryStore* store)
    : m_program(program), m_out(out), m_store(store) {
    m_editLine = el_init(program, in, out, stderr);
    m_history = history_init();
    HistEvent event;
    history(m_history, &event, H_SETSIZE, static_cast<int>(CalcHistory::kEntries));
    history(m_history, &event, H_SETUNIQUE, 1);
    if (m_editLine == nullptr) {
        return;
    }
    el_set(m_editLine, EL_EDITOR, "emacs");
    el_set(m_editLine, EL_PROMPT, &Prompt);
    el_set(m_editLine, EL_SIGNAL, 1); // the terminal is put back before a signal ends the program
    el_set(m_editLine, EL_HIST, history, m_history);
    el_set(m_editLine, EL_BIND, "^R", "em-inc-search-prev", nullptr);
    // The terminal stays in the editor's mode from line to line (see ReadLine).
    el_set(m_editLine, EL_PREP_TERM, 1);
    el_source(m_editLine, nullptr); // the user's ~/.editrc, as every libedit program reads it

    if (m_store != nullptr) {
        const std::optional<std::string> bytes = m_store->Load(CalcHistory::kBytes);
        if (bytes) {
            m_lines.Load(*bytes);
            for (const std::string& line : m_lines.Lines()) {
                history(m_history, &event, H_ENTER, line.c_str());
            }
        } else if (!m_store->Error().empty()) {
            Warn("history not read: " + m_store->Error());
        }
    }
}

LineEditor::~LineEditor() {
    if (m_editLine != nullptr) {
        el_end(m_editLine);
    }
    history_end(m_history);
}

void LineEditor::Warn(const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", m_program.c_str(), what.c_str());
}

std::optional<std::string> LineEditor::ReadLine() {
    int count = 0;
    const char* const line = m_editLine == nullptr ? nullptr : el_gets(m_editLine, &count);
    // el_gets gives the terminal back in its own mode; keys typed ahead in that mode reach the
    // next line changed (a Ctrl+D there becomes a NUL), so the editor's mode is taken again at
    // once, before the answer is written. el_end puts the terminal back at the end.
    if (m_editLine != nullptr) {
        el_set(m_editLine, EL_PREP_TERM, 1);
    }
    if (line == nullptr || count <= 0) {
        // Ctrl+D: the shell's prompt goes on its own line.
        std::fputc('\n', m_out);
        std::fflush(m_out);
        return std::nullopt;
    }
    std::string text(line); // count is that of the characters, not of the bytes
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

void LineEditor::Remember(const std::string& line) {
    if (!m_lines.Add(line)) {
        return;
    }
    HistEvent event;
    history(m_history, &event, H_ENTER, line.c_str());
    if (m_store != nullptr && !m_store->Add(line) && !m_warned) {
        m_warned = true;
        Warn("history not saved: " + m_store->Error());
    }
}
