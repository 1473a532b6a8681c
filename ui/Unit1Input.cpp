// The main window's input beyond the keypad's clicks: typed keys and shortcuts, the key
// handlers of its controls, the clipboard, the context menu, and the bit view held from the
// keyboard or the mouse.
#include "Unit1.h"

#include "Clipboard.h"
#include "ClipboardFetch.h"
#include "ContextMenu.h"
#include "DisplayRow.h"
#include "FloatWord.h"
#include "KeyTranslation.h"
#include "TapePanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>

// Ctrl+C copies the row of the input radix, or the bits while the bit view is shown;
// Ctrl+Shift+C copies the other row (the decimal one beside the bits).
void TForm1::CopyRow(bool otherRow) {
    const bool binaryShown = m_calculator->State().binaryShown;
    const bool bits = binaryShown && !otherRow;
    // The bits stand on the hexadecimal row; otherwise the input radix's row, or the other one.
    const bool hex =
        binaryShown ? !otherRow : (m_calculator->CurrentSettings().radix == 16) != otherRow;
    const Row row = hex ? Row::Hex : Row::Decimal;
    // What the calculator shows, never the labels' text.
    const char* shown = m_calculator->Shown().RowText(row);
    if (const std::optional<std::string> text = bits ? BitsToCopy(shown) : TextToCopy(shown)) {
        QGuiApplication::clipboard()->setText(QString::fromLatin1(text->c_str()));
    }
}

// A text that is not a number of the input radix beeps and changes nothing; over "Error"
// nothing is pasted and nothing sounds, as for a typed key.
void TForm1::PasteFromClipboard() {
    if (m_calculator->State().errorLatched)
        return;
    const std::optional<QByteArray> text = ClipboardTextForPaste();
    if (!text || !PasteNumber(*m_calculator, std::string_view(text->constData(),
                                                              static_cast<size_t>(text->size())))) {
        QApplication::beep();
        emit PasteRefused();
    }
}

void TForm1::ShowContextMenu(const QPoint& globalPosition) {
    if (m_contextMenu == nullptr) {
        m_contextMenu = new ContextMenu(
            this, {[this](bool otherRow) { CopyRow(otherRow); }, [this] { PasteFromClipboard(); },
                   [this](CommandCode code) {
                       setFocus(Qt::OtherFocusReason);
                       m_calculator->ExecuteCommand(code);
                   },
                   [this](bool open) { SetBitsPanelOpen(open); },
                   [this](bool open) { SetTapeOpen(open); }, [this] { ShowAboutBox(this); }});
    }
    const WordFormat format = m_calculator->CurrentSettings().Format();
    m_contextMenu->Open(globalPosition, {format.HasWord(), FloatFormatOf(format).has_value(),
                                         IsBitsPanelOpen(), IsTapeOpen()});
}

// Opened from the keyboard, the menu stands below the left end of the hexadecimal row.
QPoint TForm1::KeyboardMenuPosition() const {
    return mapToGlobal(QPoint(m_hexRow->x(), m_hexRow->geometry().bottom() + 1));
}

// A right click anywhere but on the hexadecimal row (whose mouse buttons show the bits), or
// the Menu key.
void TForm1::contextMenuEvent(QContextMenuEvent* event) {
    ShowContextMenu(event->reason() == QContextMenuEvent::Keyboard ? KeyboardMenuPosition()
                                                                   : event->globalPos());
}

bool TForm1::ShortcutPress(const QKeyEvent& event) {
    // While Ctrl+B holds the bits, the keyboard's repeats of B are no typed digits, also
    // after Ctrl was let go first.
    if (m_bitsKeyHeld && event.key() == Qt::Key_B && event.isAutoRepeat())
        return true;
    switch (ShortcutOf(event)) {
    case Shortcut::None: return false;
    case Shortcut::Copy: CopyRow(false); break;
    case Shortcut::CopyOtherRow: CopyRow(true); break;
    case Shortcut::Paste: PasteFromClipboard(); break;
    case Shortcut::Menu:
        // From the tape's list, the tape's own menu, as the Menu key opens it there.
        if (m_tapePanel != nullptr && m_tapePanel->List()->hasFocus()) {
            const TapeList& list = *m_tapePanel->List();
            m_tapePanel->ShowContextMenu(
                list.viewport()->mapToGlobal(list.visualRect(list.currentIndex()).bottomLeft()));
        } else {
            ShowContextMenu(KeyboardMenuPosition());
        }
        break;
    case Shortcut::AllClear: m_calculator->ExecuteCommand(Command::AllClear); break;
    case Shortcut::Settings: Button31Click(); break;
    // As a click on the radio button, which checks it.
    case Shortcut::HexInput: m_hexRadio->click(); break;
    case Shortcut::DecimalInput: m_decimalRadio->click(); break;
    case Shortcut::BitsPanel:
        // Held down, the key opens or closes it once.
        if (!event.isAutoRepeat())
            ToggleBitsPanel();
        break;
    case Shortcut::Tape:
        if (!event.isAutoRepeat())
            ToggleTape();
        break;
    case Shortcut::Bits:
        // Held like the mouse button on the hexadecimal row; a repeat does not show it again.
        if (!event.isAutoRepeat()) {
            m_bitsKeyHeld = true;
            Label2MouseDown();
        }
        break;
    }
    return true;
}

// Releasing B, with or without Ctrl still held, ends the bit view that Ctrl+B began.
bool TForm1::ShortcutRelease(const QKeyEvent& event) {
    if (event.key() != Qt::Key_B || event.isAutoRepeat() || !m_bitsKeyHeld)
        return false;
    m_bitsKeyHeld = false;
    Label2MouseUp();
    return true;
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    if (ShortcutPress(*event))
        return;
    const QByteArray characters = IsModified(*event) ? QByteArray() : TypedCharacters(*event);
    if (characters.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    for (const char key : characters)
        FormKeyPress(this, key);
}

void TForm1::keyReleaseEvent(QKeyEvent* event) {
    if (!ShortcutRelease(*event))
        QWidget::keyReleaseEvent(event);
}

// The release of B goes to the window that has the keyboard then: when this window loses it
// while Ctrl+B is held, the bit view ends here.
void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && m_bitsKeyHeld) {
        m_bitsKeyHeld = false;
        Label2MouseUp();
    }
    QWidget::changeEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_hexRow) {
        switch (event->type()) {
        // A second press of a double click arrives as a double-click event; it is a press too.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: Label2MouseDown(); return true;
        case QEvent::MouseButtonRelease: Label2MouseUp(); return true;
        // Any mouse button held there shows the bits: a right click opens no menu.
        case QEvent::ContextMenu: return true;
        // The long tooltip is shown wrapped in both languages. Qt wraps a plain tooltip only
        // when it is wider than the screen, as the Japanese one may be and the English one
        // seldom is, and a rich one always; the text itself stays plain for screen readers.
        case QEvent::ToolTip:
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                               QStringLiteral("<p>") + m_hexRow->toolTip().toHtmlEscaped() +
                                   QStringLiteral("</p>"),
                               m_hexRow);
            return true;
        default: return false;
        }
    }
    if (event->type() == QEvent::KeyRelease) {
        return ShortcutRelease(*static_cast<QKeyEvent*>(event));
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    // The clipboard keys and Ctrl+B on a focused radio button act as on the window, which
    // takes the focus back as it does for a typed key.
    if (ShortcutOf(*keyEvent) != Shortcut::None) {
        if (auto* control = qobject_cast<QAbstractButton*>(watched))
            DisableAndEnable(control);
        return ShortcutPress(*keyEvent);
    }
    // Tab and the arrow keys keep their focus moves; they type no character, nor does a key
    // with Ctrl, Alt or Meta.
    const QByteArray characters = TypedCharacters(*keyEvent);
    if (characters.isEmpty() || IsModified(*keyEvent) || keyEvent->key() == Qt::Key_Tab ||
        keyEvent->key() == Qt::Key_Backtab) {
        return false;
    }
    if (auto* radio = qobject_cast<QRadioButton*>(watched)) {
        for (const char key : characters)
            RadioButton1KeyPress(radio, key);
        return true;
    }
    if (auto* button = qobject_cast<QPushButton*>(watched)) {
        for (const char key : characters)
            Button1KeyPress(button, key);
        return true;
    }
    return false;
}
