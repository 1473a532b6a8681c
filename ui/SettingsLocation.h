// Where the settings file lies (beside the program when it can be written there, otherwise in
// the user's configuration folder), and its reading at start-up and writing at exit.
#pragma once

#include "SettingsFile.h"

#include <QString>

// The settings file of the program at `programPath`, for the read at start and the save at
// exit alike. It is the file beside the program (its path with the extension replaced by
// ".Def") when that file can be written or a new file can be made in the program's folder:
// a portable copy and the build folder keep their settings with them. Otherwise, and always
// for a program installed under /usr (also when root could write there), it is "tavolin.Def"
// in the user's configuration folder ($XDG_CONFIG_HOME/tavolin, by default
// ~/.config/tavolin), which the first save creates.
QString SettingsPathFor(const QString& programPath);

// Reads the settings file at path: its first 28 bytes as ParseSettingsFile takes them, or the
// defaults when there is no regular file there or it cannot be opened. Only a regular file is
// read: opening a FIFO would wait for a writer before the window shows, and a folder or a
// device holds no settings.
StoredSettings LoadSettingsFile(const QString& path);

// Writes the 28 bytes of stored to the settings file at path. Anything but a regular file in
// its place (a folder, a FIFO) is left alone, and an unwritable file is skipped, without a
// message. The new file is written beside the old one, in full and synchronised to the disk,
// and takes its place only then, so the old file stays whole if the save fails (a full disk);
// in a folder where no new file can be made, a writable file is written in place instead,
// never emptied first (ReplaceFile). The configuration folder is made by the first save that
// goes there.
void SaveSettingsFile(const QString& path, const StoredSettings& stored);

// Makes the user's configuration folder, with the folders above it, before a save of the
// settings file there; a settings file anywhere else needs its folder to exist already.
void MakeSettingsFolder(const QString& settingsPath);
