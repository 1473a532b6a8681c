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
    // Replaces the whole history by the bytes; false when they could not be kept (Error).
    virtual bool Save(std::string_view bytes) = 0;
    virtual const std::string& Error() const = 0;
};

// The history file at a path. It is read and replaced without following a symbolic link at
// the file itself, only in a folder that no other user can write (so that nobody else can put
// a link or a file of theirs in its place), and only when it is a regular file; it is replaced
// whole: the bytes go to a new file in the same folder, which then takes the file's name, so
// that a failed save leaves the old file as it was. Missing folders on the way are made with
// mode 0700, the file itself with mode 0600.
class HistoryFile : public HistoryStore {
public:
    explicit HistoryFile(std::string path);

    // $XDG_STATE_HOME/tavolin/calc_history, or with XDG_STATE_HOME unset, empty or not an
    // absolute path, $HOME/.local/state/tavolin/calc_history; nothing without an absolute HOME.
    static std::optional<std::string> DefaultPath();

    std::optional<std::string> Load(size_t maxBytes) override;
    bool Save(std::string_view bytes) override;
    const std::string& Error() const override { return m_error; }
    const std::string& Path() const { return m_path; }

private:
    // The file's folder, opened (made first with makeFolders), or -1 with the error set.
    int OpenFolder(bool makeFolders);

    std::string m_path;
    std::string m_folder;
    std::string m_name;
    std::string m_error;
};
