// Where the history of tavolin-calc is read from and written to: a small interface, so that the
// program does not care how the file is reached, and the history file itself.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class HistoryStore {
public:
    virtual ~HistoryStore() = default;

    // The first maxBytes bytes of the history (fewer when it is shorter), or nothing when
    // there is none yet or it cannot be read (Error then says why; it is empty for none).
    virtual std::optional<std::string> Load(size_t maxBytes) = 0;
    // Adds a typed line to the history as it is now (another run at the same time may have
    // added lines of its own since this one read it: both are kept); false when it could not
    // be kept (Error).
    virtual bool Add(std::string_view line) = 0;
    virtual const std::string& Error() const = 0;
};

// The history file at a path, read and changed through the same safe path as the settings file
// (FindFilePlace): only through symbolic links of the user's own (or root's), only in a folder
// that no other user can write, and only a regular file. A line is added under the lock of the
// folder to the file as it is then, which is replaced whole (UpdateFile): a failed or stopped
// save leaves the old file as it was, and two runs at the same time keep each other's lines.
// Missing folders on the way are made with mode 0700, the file itself with mode 0600.
class HistoryFile : public HistoryStore {
public:
    explicit HistoryFile(std::string path);

    // $XDG_STATE_HOME/tavolin/calc_history, or with XDG_STATE_HOME unset, empty or not an
    // absolute path, $HOME/.local/state/tavolin/calc_history; nothing without an absolute HOME.
    static std::optional<std::string> DefaultPath();

    std::optional<std::string> Load(size_t maxBytes) override;
    bool Add(std::string_view line) override;
    const std::string& Error() const override { return m_error; }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    std::string m_error;
};
