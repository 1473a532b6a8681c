// The program's command line, read before the application object is made: --help and
// --version answered without a window or a display, Qt's own options let through for the
// application object, anything else refused; and whether there is a display to open the
// window on.
#pragma once

#include <QByteArray>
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
// display named (DISPLAY, WAYLAND_DISPLAY or -display). Without one, Qt's platform plugin
// would end the program with an abort.
bool HasDisplay(const QStringList& arguments);

struct xcb_connection_t;

// The X display that the window will open on, tried before the application object, whose
// platform plugin would print its own failure before the program's line: when the platform
// will be X11 (xcb), chosen by -platform or QT_QPA_PLATFORM, or, with neither, Qt's default
// outside a Wayland session. The display is -display's or DISPLAY. The connection is held
// until the trial ends, which the program lets happen once the application object has its
// own: an X server with no other client resets when the last one leaves, and refuses
// connections while it does.
class XDisplayTrial {
public:
    explicit XDisplayTrial(const QStringList& arguments);
    ~XDisplayTrial();
    XDisplayTrial(const XDisplayTrial&) = delete;
    XDisplayTrial& operator=(const XDisplayTrial&) = delete;

    // The display that cannot be opened; nothing when it opens, or when another platform will
    // serve (offscreen, Wayland), whose plugin says why it fails itself.
    const std::optional<QByteArray>& Unreachable() const { return m_unreachable; }

private:
    xcb_connection_t* m_connection = nullptr;
    std::optional<QByteArray> m_unreachable;
};
