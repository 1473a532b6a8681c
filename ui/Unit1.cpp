// The main window: the layout of the keypad and rows, the key and click handlers, the
// CalculatorView operations, the clipboard keys, and the load and save of the settings file.
#include "Unit1.h"

#include "CaptionStyle.h"
#include "Clipboard.h"
#include "DisplayRow.h"
#include "MemoryIndicator.h"
#include "SettingsFile.h"
#include "SettingsLocation.h"
#include "Unit2.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QScreen>

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kClientWidth = 377;
constexpr int kClientHeight = 241;
// The height assumed for a title bar when a stored position is checked, before the window
// has a frame to measure.
constexpr int kTitleBarHeight = 24;
// The height of the three short buttons of the top row ("設定", "C", "AC"), whose captions are
// centred on their ink.
constexpr int kShortButtonHeight = 17;
// The least part of the title bar that must lie on a screen for the user to grab it.
constexpr int kGrabWidth = 40;
constexpr int kGrabHeight = 8;

struct KeypadButton {
    const char* name;
    const char* caption;
    CommandCode tag;
    int left, top, width, height;
    const char* spokenName; // the accessible name, in plain words
    const char* hint;       // the tooltip: what the button does and its key
};

// The keypad, row by row from the top. Button31 ("設定") carries Tag 99 like AC, but its click
// goes to Button31Click and never sends a command.
constexpr KeypadButton kKeypad[] = {
    {"Button31", "設定", 99, 8, 72, 41, 17, "settings",
     "設定: settings: number format, sign bit, decimal sync and rounding"},
    {"Button25", "MR", Command::MemoryRecall, 56, 72, 49, 25, "memory recall",
     "MR: memory recall (key \\)"},
    {"Button26", "M+", Command::MemoryAdd, 112, 72, 49, 25, "memory add",
     "M+: add to memory (key [)"},
    {"Button27", "M-", Command::MemorySubtract, 168, 72, 49, 25, "memory subtract",
     "M-: subtract from memory (key ])"},
    {"Button28", "MC", Command::MemoryClear, 224, 72, 49, 25, "memory clear",
     "MC: memory clear (key ^)"},
    {"Button30", "C", Command::Clear, 280, 72, 41, 17, "clear entry", "C: clear entry (Esc)"},
    {"Button29", "AC", Command::AllClear, 328, 72, 41, 17, "clear all", "AC: clear all"},

    {"Button8", "７", 7, 24, 112, 49, 25, "seven", "7 (key 7)"},
    {"Button9", "８", 8, 80, 112, 49, 25, "eight", "8 (key 8)"},
    {"Button10", "９", 9, 136, 112, 49, 25, "nine", "9 (key 9)"},
    {"Button17", "＋", Command::Add, 192, 112, 49, 25, "plus", "＋: add (key +)"},
    {"Button22", "√", Command::SquareRoot, 248, 112, 49, 25, "square root", "√: square root (S)"},
    {"Button11", "Ａ", 10, 304, 112, 49, 25, "hex digit A", "A (key A)"},

    {"Button5", "４", 4, 24, 144, 49, 25, "four", "4 (key 4)"},
    {"Button6", "５", 5, 80, 144, 49, 25, "five", "5 (key 5)"},
    {"Button7", "６", 6, 136, 144, 49, 25, "six", "6 (key 6)"},
    {"Button18", "－", Command::Subtract, 192, 144, 49, 25, "minus", "－: subtract (key -)"},
    {"Button23", "+/-", Command::ChangeSign, 248, 144, 49, 25, "change sign",
     "+/-: change sign (R)"},
    {"Button12", "Ｂ", 11, 304, 144, 49, 25, "hex digit B", "B (key B)"},

    {"Button2", "１", 1, 24, 176, 49, 25, "one", "1 (key 1)"},
    {"Button3", "２", 2, 80, 176, 49, 25, "two", "2 (key 2)"},
    {"Button4", "３", 3, 136, 176, 49, 25, "three", "3 (key 3)"},
    {"Button19", "×", Command::Multiply, 192, 176, 49, 25, "times", "×: multiply (key *)"},
    {"Button15", "Ｅ", 14, 248, 176, 49, 25, "hex digit E", "E (key E)"},
    {"Button13", "Ｃ", 12, 304, 176, 49, 25, "hex digit C", "C (key C)"},

    {"Button1", "０", 0, 24, 208, 49, 25, "zero", "0 (key 0)"},
    {"Button21", ".", Command::Point, 80, 208, 49, 25, "point", ".: decimal point (key .)"},
    {"Button24", "＝", Command::Equals, 136, 208, 49, 25, "equals", "＝ (Enter)"},
    {"Button20", "÷", Command::Divide, 192, 208, 49, 25, "divided by", "÷: divide (key /)"},
    {"Button16", "Ｆ", 15, 248, 208, 49, 25, "hex digit F", "F (key F)"},
    {"Button14", "Ｄ", 13, 304, 208, 49, 25, "hex digit D", "D (key D)"},
};

QFont GothicFont(int pixelSize) {
    QFont font;
    font.setFamilies({QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック"),
                      QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("monospace")});
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(pixelSize);
    return font;
}

// A display row or the indicator: black text on white, drawn as plain text.
template <typename Label>
Label* MakeRowLabel(QWidget* parent, const char* name, const QRect& geometry) {
    auto* label = new Label(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setFixedSize(geometry.size());
    label->setTextFormat(Qt::PlainText);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

// The typed characters of a key event as the 8-bit characters that the key mapping reads.
// Enter (main or keypad) and Esc are characters 13 and 27 whatever text the platform gives;
// every character beyond 8 bits becomes a byte of 128 or more, which sends nothing, as the
// bytes of a double-byte character do.
QByteArray TypedCharacters(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QByteArray(1, '\r');
    case Qt::Key_Escape: return QByteArray(1, '\x1b');
    default: break;
    }
    QByteArray characters;
    for (const QChar character : event.text()) {
        const char16_t unit = character.unicode();
        characters.append(unit < 256 ? static_cast<char>(unit) : '\x80');
    }
    return characters;
}

// The keys that type no character and reach no command of the key mapping: the clipboard and
// the keyboard bit view.
enum class ComfortKey { None, Copy, CopyOtherRow, Paste, Bits };

ComfortKey ComfortKeyOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier) {
        switch (event.key()) {
        case Qt::Key_C: return ComfortKey::Copy;
        case Qt::Key_V: return ComfortKey::Paste;
        case Qt::Key_B: return ComfortKey::Bits;
        default: return ComfortKey::None;
        }
    }
    if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier) && event.key() == Qt::Key_C) {
        return ComfortKey::CopyOtherRow;
    }
    if (modifiers == Qt::ShiftModifier && event.key() == Qt::Key_Insert)
        return ComfortKey::Paste;
    return ComfortKey::None;
}

} // namespace

QString DefaultSettingsPath() { return SettingsPathFor(QCoreApplication::applicationFilePath()); }

// The edges are summed in 64 bits: a stored Top or Left may lie anywhere in the 32-bit range,
// and near its ends a 32-bit right or bottom edge would wrap around onto the screen.
bool IsTitleBarOnScreen(int top, int left, int width) {
    const int64_t barLeft = left;
    const int64_t barTop = top;
    const int64_t barRight = barLeft + width; // one past the last column
    const int64_t barBottom = barTop + kTitleBarHeight;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->geometry();
        const int64_t areaRight = int64_t{area.x()} + area.width();
        const int64_t areaBottom = int64_t{area.y()} + area.height();
        const int64_t shownWidth =
            std::min(barRight, areaRight) - std::max(barLeft, int64_t{area.x()});
        const int64_t shownHeight =
            std::min(barBottom, areaBottom) - std::max(barTop, int64_t{area.y()});
        if (shownWidth >= kGrabWidth && shownHeight >= kGrabHeight)
            return true;
    }
    return false;
}

TForm1::TForm1(const QString& settingsPath, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_settingsPath(settingsPath), m_calculator(std::make_unique<Calculator>(*this)) {
    BuildControls();
    FormCreate();
}

TForm1::~TForm1() { FormDestroy(); }

void TForm1::BuildControls() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tavolin ver.1.00"));
    setFixedSize(kClientWidth, kClientHeight);
    setFont(GothicFont(12));
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, windowPalette.color(QPalette::Button));
    setPalette(windowPalette);
    setAutoFillBackground(true);
    // The window itself takes the focus back from a clicked control.
    setFocusPolicy(Qt::ClickFocus);

    InstallDisplayRowAccessibility();
    m_label1 = MakeRowLabel<DisplayRow>(this, "Label1", QRect(64, 8, 305, 25));
    m_label2 = MakeRowLabel<DisplayRow>(this, "Label2", QRect(64, 40, 305, 25));
    for (QLabel* row : {m_label1, m_label2}) {
        row->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    m_label2->installEventFilter(this);
    m_label1->setAccessibleName(QStringLiteral("decimal display"));
    m_label1->setToolTip(QStringLiteral(
        "decimal row: Ctrl+C copies it in decimal input, Ctrl+Shift+C in hexadecimal input; "
        "Ctrl+V or Shift+Insert pastes a number"));
    m_label2->setAccessibleName(QStringLiteral("hexadecimal display"));
    m_label2->setToolTip(QStringLiteral(
        "hexadecimal row: hold the mouse or Ctrl+B for the bits, in the words of 2, 4 and 8 "
        "digits and the 4:4 word; Ctrl+C copies (Ctrl+Shift+C in decimal input)"));

    // The indicator lies over the top-left corner of the decimal row.
    m_label3 = MakeRowLabel<MemoryIndicator>(this, "Label3", QRect(64, 8, 17, 9));
    m_label3->setAccessibleName(QStringLiteral("memory in use"));
    m_label3->setToolTip(QStringLiteral("memory in use"));
    // The "M" is drawn from strokes; the 8-pixel font serves any other text.
    m_label3->setFont(GothicFont(8));
    m_label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label3->hide();
    m_label3->raise();

    struct RadioDef {
        const char* name;
        const char* caption;
        int tag;
        int top;
        const char* spokenName;
        const char* hint;
    };
    constexpr RadioDef kRadios[] = {
        {"RadioButton1", "10進", 10, 8, "decimal input", "10進: decimal input (digits 0 to 9)"},
        {"RadioButton2", "16進", 16, 40, "hexadecimal input",
         "16進: hexadecimal input (digits 0 to 9 and A to F)"}};
    for (const RadioDef& def : kRadios) {
        auto* radio = new QRadioButton(QString::fromUtf8(def.caption), this);
        radio->setObjectName(QString::fromLatin1(def.name));
        radio->setGeometry(8, def.top, 49, 25);
        radio->setAccessibleName(QString::fromLatin1(def.spokenName));
        radio->setToolTip(QString::fromUtf8(def.hint));
        radio->installEventFilter(this);
        connect(radio, &QRadioButton::clicked, this,
                [this, radio, tag = def.tag] { RadioButton1Click(radio, tag); });
        (def.tag == 10 ? m_radioButton1 : m_radioButton2) = radio;
    }
    m_radioButton1->setChecked(true);

    auto* captionStyle = new CaptionStyle;
    for (const KeypadButton& def : kKeypad) {
        auto* button = new QPushButton(QString::fromUtf8(def.caption), this);
        button->setObjectName(QString::fromLatin1(def.name));
        button->setGeometry(def.left, def.top, def.width, def.height);
        button->setAccessibleName(QString::fromLatin1(def.spokenName));
        button->setToolTip(QString::fromUtf8(def.hint));
        button->setFocusPolicy(Qt::NoFocus);
        button->installEventFilter(this);
        if (def.height == kShortButtonHeight)
            button->setStyle(captionStyle);
        if (button->objectName() == QLatin1String("Button31")) {
            m_button31 = button;
            connect(button, &QPushButton::clicked, this, &TForm1::Button31Click);
            continue;
        }
        connect(button, &QPushButton::clicked, this,
                [this, button, tag = def.tag] { Button1Click(button, tag); });
        if (def.tag == Command::MemoryRecall)
            m_button25 = button;
        else if (def.tag >= 10 && def.tag <= 15) // the letter digits A to F
            m_letterButtons[def.tag - 10] = button;
    }
    // The window's last child, so deleted after the buttons that use it.
    captionStyle->setParent(this);
    m_button25->setEnabled(false);
    SetLetterButtonsEnabled(false);
}

void TForm1::FormCreate() {
    StoredSettings stored;
    // Only a regular file is read: opening a FIFO would wait for a writer before the window
    // shows, and a folder or a device holds no settings.
    if (QFileInfo(m_settingsPath).isFile()) {
        QFile file(m_settingsPath);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.read(kSettingsFileSize);
            stored = ParseSettingsFile(std::as_bytes(std::span(bytes.constData(), bytes.size())));
        }
    }
    if (!IsTitleBarOnScreen(stored.top, stored.left, width())) {
        stored.top = 0;
        stored.left = 0;
    }

    // A stored input radix of 16 starts as a click on "16進" would leave the window; the core
    // sends the switch and AC itself.
    if (stored.settings.radix == 16)
        m_radioButton2->setChecked(true);
    m_calculator->Start(stored.settings);
    setWindowTitle(QString::fromLatin1(kTitleText));
    move(stored.left, stored.top);
    m_button25->setEnabled(false);
}

void TForm1::FormDestroy() {
    StoredSettings stored;
    stored.top = y();
    stored.left = x();
    stored.settings = m_calculator->CurrentSettings();
    const auto bytes = FormatSettingsFile(stored);

    // Anything but a regular file in its place (a folder, a FIFO) is left alone, and an
    // unwritable file is skipped, without a message. The configuration folder is made by the
    // first save that goes there.
    const QFileInfo existing(m_settingsPath);
    if (existing.exists() && !existing.isFile())
        return;
    MakeSettingsFolder(m_settingsPath);
    // The new file is written beside the old one and takes its place once complete, so the
    // old file stays whole if the save fails. In a folder where no new file can be made, a
    // writable file is written in place instead.
    QSaveFile file(m_settingsPath);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    file.commit();
}

void TForm1::SetRowText(Row row, const char* text) {
    m_rowTexts[RowIndex(row)] = text;
    (row == Row::Decimal ? m_label1 : m_label2)->ShowText(QString::fromLatin1(text));
}

void TForm1::SetIndicatorText(const char* text) { m_label3->setText(QString::fromLatin1(text)); }

void TForm1::SetIndicatorVisible(bool visible) { m_label3->setVisible(visible); }

void TForm1::SetMemoryRecallEnabled(bool enabled) { m_button25->setEnabled(enabled); }

void TForm1::SetLetterButtonsEnabled(bool enabled) {
    for (QPushButton* button : m_letterButtons)
        button->setEnabled(enabled);
}

void TForm1::DisableAndEnable(QWidget* control) {
    control->setEnabled(false);
    control->setEnabled(true);
    setFocus(Qt::OtherFocusReason);
}

void TForm1::FormKeyPress(QWidget*, char key) {
    if (const std::optional<CommandCode> code = MapKey(key))
        m_calculator->ExecuteCommand(*code);
}

void TForm1::Button1Click(QPushButton* sender, CommandCode tag) {
    DisableAndEnable(sender);
    m_calculator->ExecuteCommand(tag);
}

void TForm1::Button1KeyPress(QPushButton* sender, char key) {
    DisableAndEnable(sender);
    FormKeyPress(sender, key);
}

void TForm1::RadioButton1Click(QRadioButton* sender, int tag) {
    DisableAndEnable(sender);
    m_calculator->ExecuteCommand(tag == 10 ? Command::DecimalInput : Command::HexInput);
}

void TForm1::RadioButton1KeyPress(QRadioButton* sender, char key) {
    DisableAndEnable(sender);
    FormKeyPress(sender, key);
}

void TForm1::Button31Click() {
    if (m_settingsDialog != nullptr) {
        TForm2& dialog = *m_settingsDialog;
        const Settings current = m_calculator->CurrentSettings();

        // Centred over this window by the outer sizes; a dialog not yet shown has no frame
        // of its own, so it is taken to have this window's.
        const QSize dialogFrame = dialog.frameGeometry().size() - dialog.size();
        const QSize dialogOuter =
            dialog.size() + (dialogFrame.isNull() ? frameGeometry().size() - size() : dialogFrame);
        const QRect outer = frameGeometry();
        dialog.move((outer.width() - dialogOuter.width()) / 2 + outer.left(),
                    (outer.height() - dialogOuter.height()) / 2 + outer.top());

        if (current.widthMode >= 0 && current.widthMode <= 6) {
            dialog.FormatButton(current.widthMode)->setChecked(true);
        }
        dialog.OptionBox(0)->setChecked(current.signBit != 0);
        dialog.OptionBox(1)->setChecked(current.syncDecimal != 0);
        dialog.OptionBox(2)->setChecked(current.roundToMinusInf != 0);
        if (current.widthMode == 6) {
            for (int i = 0; i < 3; ++i)
                dialog.OptionBox(i)->setEnabled(false);
        } else {
            dialog.OptionBox(0)->setEnabled(true);
            dialog.OptionBox(1)->setEnabled(true);
            dialog.OptionBox(2)->setEnabled(current.signBit != 0);
        }

        if (dialog.ShowModal()) {
            int32_t widthMode = current.widthMode;
            for (int position = 0; position <= 6; ++position) {
                if (dialog.FormatButton(position)->isChecked()) {
                    widthMode = position;
                    break;
                }
            }
            m_calculator->AcceptSettings(widthMode, dialog.OptionBox(0)->isChecked() ? 1 : 0,
                                         dialog.OptionBox(1)->isChecked() ? 1 : 0,
                                         dialog.OptionBox(2)->isChecked() ? 1 : 0);
        }
    }
    DisableAndEnable(m_button31);
}

void TForm1::Label2MouseDown() { m_calculator->Label2MouseDown(); }

void TForm1::Label2MouseUp() { m_calculator->Label2MouseUp(); }

// Ctrl+C copies the row of the input radix, or the bits while the bit view is shown;
// Ctrl+Shift+C copies the other row (the decimal one beside the bits).
void TForm1::CopyRow(bool otherRow) {
    Row row = Row::Decimal;
    if (m_calculator->binaryShown == 1) {
        row = otherRow ? Row::Decimal : Row::Hex;
    } else {
        row = (m_calculator->radix == 16) != otherRow ? Row::Hex : Row::Decimal;
    }
    if (const std::optional<std::string> text = TextToCopy(m_rowTexts[RowIndex(row)])) {
        QGuiApplication::clipboard()->setText(QString::fromLatin1(text->c_str()));
    }
}

// A text that is not a number of the input radix beeps and changes nothing; over "Error"
// nothing is pasted and nothing sounds, as for a typed key.
void TForm1::PasteFromClipboard() {
    if (m_calculator->errorLatched == 1)
        return;
    const QByteArray text = QGuiApplication::clipboard()->text().toUtf8();
    if (!PasteNumber(*m_calculator, std::string_view(text.constData(), text.size()))) {
        QApplication::beep();
        emit PasteRefused();
    }
}

bool TForm1::ComfortKeyPress(const QKeyEvent& event) {
    // While Ctrl+B holds the bits, the keyboard's repeats of B are no typed digits, also
    // after Ctrl was let go first.
    if (m_bitsKeyHeld && event.key() == Qt::Key_B && event.isAutoRepeat())
        return true;
    switch (ComfortKeyOf(event)) {
    case ComfortKey::None: return false;
    case ComfortKey::Copy: CopyRow(false); break;
    case ComfortKey::CopyOtherRow: CopyRow(true); break;
    case ComfortKey::Paste: PasteFromClipboard(); break;
    case ComfortKey::Bits:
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
bool TForm1::ComfortKeyRelease(const QKeyEvent& event) {
    if (event.key() != Qt::Key_B || event.isAutoRepeat() || !m_bitsKeyHeld)
        return false;
    m_bitsKeyHeld = false;
    Label2MouseUp();
    return true;
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    if (ComfortKeyPress(*event))
        return;
    const QByteArray characters = TypedCharacters(*event);
    if (characters.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    for (const char key : characters)
        FormKeyPress(this, key);
}

void TForm1::keyReleaseEvent(QKeyEvent* event) {
    if (!ComfortKeyRelease(*event))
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
    if (watched == m_label2) {
        switch (event->type()) {
        // A second press of a double click arrives as a double-click event; it is a press too.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: Label2MouseDown(); return true;
        case QEvent::MouseButtonRelease: Label2MouseUp(); return true;
        default: return false;
        }
    }
    if (event->type() == QEvent::KeyRelease) {
        return ComfortKeyRelease(*static_cast<QKeyEvent*>(event));
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    // The clipboard keys and Ctrl+B on a focused radio button act as on the window, which
    // takes the focus back as it does for a typed key.
    if (ComfortKeyOf(*keyEvent) != ComfortKey::None) {
        if (auto* control = qobject_cast<QAbstractButton*>(watched))
            DisableAndEnable(control);
        return ComfortKeyPress(*keyEvent);
    }
    // Tab and the arrow keys keep their focus moves; they type no character.
    const QByteArray characters = TypedCharacters(*keyEvent);
    if (characters.isEmpty() || keyEvent->key() == Qt::Key_Tab ||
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
