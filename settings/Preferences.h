// The preferences file, tavolin.ini in the user's configuration folder: which panels of the main
// window are open, kept across starts beside the 28-byte settings file, as INI text that the
// user may edit. Read and written without any toolkit, through the safe path of the files layer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The panels' group of the file:
//
//     [panels]
//     bits=true
//     tape=false
struct PanelPreferences {
    bool bits = false; // the bits panel below the keypad
    bool tape = false; // the tape beside the window

    bool operator==(const PanelPreferences&) const = default;
};

// The keys of the file that a window changes, each on its own: two windows that share the file
// keep each other's keys, since a save writes only its own changes.
struct PreferenceKeys {
    bool bits = false;
    bool tape = false;

    constexpr bool Any() const { return bits || tape; }
    bool operator==(const PreferenceKeys&) const = default;
};

// The most of the file that is read; a larger file is no preferences file of ours, and a save
// leaves it alone.
constexpr std::size_t kPreferencesFileLimit = std::size_t{64} * 1024;

// The preferences that a file's text holds: a key that is missing, or whose value is neither
// "true" nor "false" (in any case), keeps its default; every other line means nothing here.
PanelPreferences ReadPreferences(std::string_view text);

// The keys in which `after` differs from `before`.
PreferenceKeys ChangedKeys(const PanelPreferences& before, const PanelPreferences& after);

// The file's text after a save of the keys `changed` from `mine`, when it holds `text`: those
// keys set to mine's values, every other line as it stands. A text without the panels' group
// gets the whole group, the keys not changed with the values the text gives them (the
// defaults), so that a new file shows what can be set.
std::string WritePreferences(std::string_view text, const PanelPreferences& mine,
                             PreferenceKeys changed);

// The preferences file of one window's run: read at the start, saved whenever a panel opens or
// closes. Another window may share the file: each save writes only the keys that this window
// changed since it last read or wrote them.
class PreferencesStore {
public:
    // An empty path (no configuration folder) reads the defaults and saves nothing.
    explicit PreferencesStore(std::string path);

    // The preferences in the file, or the defaults when there is no regular file at the path,
    // it cannot be read, or the path is refused (FindFilePlace: a symbolic link of another user,
    // a file of another user in a folder that others can write). Reads the file's first
    // kPreferencesFileLimit bytes and nothing else: it is cheap enough for the start.
    PanelPreferences Load();

    // Saves the keys of `preferences` that differ from what this window last read or saved, as
    // WritePreferences merges them into the file as it is now, under the lock of its folder
    // (UpdateFile): in full and synchronised before it takes the old file's place, so that a
    // failed write (a full disk) leaves the old file whole. The folders on the way are made
    // (mode 0700), and what root makes under another user's folder is given to that user. A
    // read-only file is the user's decision to freeze the preferences, and anything but a
    // regular file at the path is left alone: both without a word. Returns why nothing could be
    // saved ("/home/u/.config/tavolin is a folder that other users can write"), or "".
    std::string Save(const PanelPreferences& preferences);

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    PanelPreferences m_known; // what this window last read or saved
};
