// Where the settings file lies (beside the program when it can be written there, otherwise in
// the user's configuration folder), and its reading at start-up and its saves.
#pragma once

#include "SettingsFile.h"

#include <QString>

#include <utility>

// The settings file of the program at `programPath`, for the read at start and the save at
// exit alike. It is the file beside the program (its path with the extension replaced by
// ".Def") when that file can be written or a new file can be made in the program's folder:
// a portable copy and the build folder keep their settings with them. Otherwise, and always
// for a program installed under /usr (also when root could write there), and when the path to
// the file beside the program passes a symbolic link of another user, ends in a folder that
// other users can write, or finds a file or folder of another user inside such a folder
// (FindFilePlace), it is "tavolin.Def" in the user's configuration folder
// ($XDG_CONFIG_HOME/tavolin, by default ~/.config/tavolin), which the first save creates.
QString SettingsPathFor(const QString& programPath);

// Reads the settings file at path: its first 28 bytes as ParseSettingsFile takes them, or the
// defaults when there is no regular file there or it cannot be opened. Only a regular file is
// read: opening a FIFO would wait for a writer before the window shows, and a folder or a
// device holds no settings. The path is followed as the save follows it (FindFilePlace): a
// symbolic link of another user is not, and neither is a file that another user put in a
// folder that others can write.
StoredSettings LoadSettingsFile(const QString& path);

// What became of a save.
struct SaveOutcome {
    bool saved = false;
    // Why the save found no place it may write, or "" ("/opt/t/tavolin.Def is a symbolic link
    // owned by another user").
    QString refusal;
};

// Saves the parts `parts` of stored in the settings file at path (all of them by default),
// keeping the other parts as the file holds them (MergeSettingsFile), read, merged and written
// under the lock of the file's folder (UpdateFile), which also removes what earlier saves that
// were stopped half way left behind. The path is followed only through the user's own
// symbolic links and into a folder that no other user can write (FindFilePlace): otherwise the
// file goes to the user's configuration folder, and when that is refused too nothing is
// written and the outcome says why. Anything but a regular file in its place (a folder, a
// FIFO) is left alone, and a read-only file is the user's decision to freeze the settings,
// both without a message. The new file is written beside the old one, in full and
// synchronised to the disk, and takes its place only then, so the old file stays whole if the
// save fails (a full disk); in a folder where no new file can be made, a writable file is
// written in place instead, never emptied first. The configuration folder is made, with mode
// 0700, by the first save that goes there; what root makes under another user's folder (a
// home kept by sudo) is given to that user.
SaveOutcome SaveSettingsFile(const QString& path, const StoredSettings& stored,
                             SettingsParts parts = SettingsParts::All());

// The settings file of the running program (its own path from the system): beside it, or in
// the user's configuration folder when it cannot be written there (SettingsPathFor).
QString DefaultSettingsPath();

// The preferences file (Preferences.h): "tavolin.ini" in the user's configuration folder
// ($XDG_CONFIG_HOME/tavolin, by default ~/.config/tavolin) for every copy of the program, a
// portable one too, or "" without a home folder.
QString DefaultPreferencesPath();

// The tape's file (TapeFile.h): $XDG_STATE_HOME/tavolin/tape, by default
// ~/.local/state/tavolin/tape, or "" without a home folder (then the tape is kept for the run
// alone).
QString DefaultTapePath();

// Top and Left are kept only when a part of the window's title bar (the strip of the given
// width at that position) that the user can grab, at least 40 × 8 pixels, lies on one screen.
bool IsTitleBarOnScreen(int top, int left, int width);

// The settings file of one window's run: read at the start, saved whenever the settings change
// and at the end. Another window (of this program or another run of it) may share the file:
// each save writes only the parts that this window changed since it last read or wrote the
// file, so that each window's changes survive the other's saves.
class SettingsStore {
public:
    explicit SettingsStore(QString path) : m_path(std::move(path)) {}

    // As LoadSettingsFile.
    StoredSettings Load();
    // Saves the parts of stored that differ from what this window last read from the file (the
    // defaults when there was none) or saved in it, as SaveSettingsFile does. Nothing is
    // written when no part changed and the file held exactly those bytes: a run that changes
    // nothing writes nothing, but a missing, cut or damaged file is written at the first save.
    // The first refusal is said once on standard error ("tavolin: the settings are not saved:
    // …"), not at every save.
    void Save(const StoredSettings& stored);

private:
    QString m_path;
    StoredSettings m_known;     // what this window last read or saved
    bool m_fileIsKnown = false; // the file held exactly m_known's 28 bytes
    bool m_refusalShown = false;
};
