// The program's command line, read before the application object is made: --help and
// --version answered without a window or a display, Qt's own options let through for the
// application object, anything else refused; and whether there is a display to open the
// window on.
#pragma once

#include <QStringList>

#include <cstdio>
#include <optional>

// The arguments as the entry routine gets them, the program's name first.
QStringList ArgumentList(int argc, char** argv);

// Answers the command line when it asks for no window. Returns 0 after --help (-h) or
// --version (-v), their answer printed on `out`; 2 after an unknown option, a missing value
// or an argument the program does not take, with one line on `err`. Returns nothing when the
// program is to open its window: no arguments, or only Qt's own options (-style fusion,
// -platform xcb, -reverse and the like), which the application object takes.
std::optional<int> AnswerCommandLine(const QStringList& arguments, std::FILE* out, std::FILE* err);

// Whether a window can be shown: a Qt platform chosen (QT_QPA_PLATFORM or -platform) or a
// display named (DISPLAY or WAYLAND_DISPLAY). Without one, Qt's platform plugin would end the
// program with an abort.
bool HasDisplay(const QStringList& arguments);
