// The translation of a key event into typed characters and shortcuts.
#include "KeyTranslation.h"

#include <QKeyEvent>

QByteArray TypedCharacters(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QByteArray(1, '\r');
    case Qt::Key_Escape: return QByteArray(1, '\x1b');
    case Qt::Key_Backspace: return QByteArray(1, '\b');
    default: break;
    }
    QByteArray characters;
    for (const QChar character : event.text()) {
        const char16_t unit = character.unicode();
        characters.append(unit < 256 ? static_cast<char>(unit) : '\x80');
    }
    return characters;
}

bool IsModified(const QKeyEvent& event) {
    return (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
}

Shortcut ShortcutOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier) {
        switch (event.key()) {
        case Qt::Key_C: return Shortcut::Copy;
        case Qt::Key_V: return Shortcut::Paste;
        case Qt::Key_B: return Shortcut::Bits;
        case Qt::Key_H: return Shortcut::Tape;         // the browsers' key of their history
        case Qt::Key_Comma: return Shortcut::Settings; // the desktop's key of preferences
        default: return Shortcut::None;
        }
    }
    // AC is a larger clear on the key of C; F5 and F6 choose the input radix.
    if (modifiers == Qt::ShiftModifier && event.key() == Qt::Key_Escape)
        return Shortcut::AllClear;
    if (modifiers == Qt::NoModifier && event.key() == Qt::Key_F5)
        return Shortcut::HexInput;
    if (modifiers == Qt::NoModifier && event.key() == Qt::Key_F6)
        return Shortcut::DecimalInput;
    if (modifiers == Qt::NoModifier && event.key() == Qt::Key_F8)
        return Shortcut::BitsPanel;
    if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier) && event.key() == Qt::Key_C) {
        return Shortcut::CopyOtherRow;
    }
    if (modifiers == Qt::ShiftModifier && event.key() == Qt::Key_Insert)
        return Shortcut::Paste;
    // The Menu key comes as a context-menu event of its own; Shift+F10 does not.
    if (modifiers == Qt::ShiftModifier && event.key() == Qt::Key_F10)
        return Shortcut::Menu;
    return Shortcut::None;
}
