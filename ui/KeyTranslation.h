// A key event of the window read as the calculator reads keys: the 8-bit characters it types,
// and the shortcuts that type no character. Pure functions of the event, which a test can call
// without a window.
#pragma once

#include <QByteArray>

class QKeyEvent;

// The typed characters of a key event as the 8-bit characters that the key mapping reads.
// Enter (main or keypad) and Esc are characters 13 and 27 whatever text the platform gives;
// every character beyond 8 bits becomes a byte of 128 or more, which sends nothing, as the
// bytes of a double-byte character do.
QByteArray TypedCharacters(const QKeyEvent& event);

// The keys that type no character and reach no command of the key mapping: the clipboard, the
// keyboard bit view, the context menu, the buttons that have no character (AC, "設定", the
// radix), the bits panel (F8) and the tape (Ctrl+H).
enum class Shortcut {
    None,
    Copy,
    CopyOtherRow,
    Paste,
    Bits,
    Menu,
    AllClear,
    Settings,
    HexInput,
    DecimalInput,
    BitsPanel,
    Tape
};

// A key pressed with Ctrl, Alt or Meta types no character: Alt+S is not a square root.
bool IsModified(const QKeyEvent& event);

// The shortcut of a key event, or Shortcut::None.
Shortcut ShortcutOf(const QKeyEvent& event);
