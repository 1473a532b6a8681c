// Where the settings file lies: beside the program when it can be written there, otherwise in
// the user's configuration folder.
#pragma once

#include <QString>

// The settings file of the program at `programPath`, for the read at start and the save at
// exit alike. It is the file beside the program (its path with the extension replaced by
// ".Def") when that file can be written or a new file can be made in the program's folder:
// a portable copy and the build folder keep their settings with them. Otherwise, and always
// for a program installed under /usr (also when root could write there), it is "tavolin.Def"
// in the user's configuration folder ($XDG_CONFIG_HOME/tavolin, by default
// ~/.config/tavolin), which the first save creates.
QString SettingsPathFor(const QString& programPath);

// Makes the user's configuration folder, with the folders above it, before a save of the
// settings file there; a settings file anywhere else needs its folder to exist already.
void MakeSettingsFolder(const QString& settingsPath);
