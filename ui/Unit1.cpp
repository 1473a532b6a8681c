// The main window: the layout of the keypad and rows, the key and click handlers, the
// CalculatorView operations, the clipboard keys, and the load and save of the settings file.
#include "Unit1.h"

#include "CaptionStyle.h"
#include "ContextMenu.h"
#include "Controls.h"
#include "Clipboard.h"
#include "ClipboardFetch.h"
#include "DisplayRow.h"
#include "MemoryIndicator.h"
#include "SettingsLocation.h"
#include "Unit2.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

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
// How long the window must stand still after a move before its position is saved.
constexpr int kMoveSaveDelay = 500;
// The least part of the title bar that must lie on a screen for the user to grab it.
constexpr int kGrabWidth = 40;
constexpr int kGrabHeight = 8;

struct KeypadButton {
    const char* name;
    const char* caption; // the symbols stay in every language; "設定" is translated
    CommandCode tag;
    int left, top, width, height;
    const char* spokenName; // the accessible name, in plain words
    const char* hint;       // the tooltip: what the button does and its key
};

// The keypad, row by row from the top. Button31 ("設定") carries Tag 99 like AC, but its click
// goes to Button31Click and never sends a command. The captions, names and hints are the
// Japanese texts; desktop/tavolin_en.ts holds their English.
constexpr KeypadButton kKeypad[] = {
    {"Button31", QT_TRANSLATE_NOOP("TForm1", "設定"), 99, 8, 72, 41, 17,
     QT_TRANSLATE_NOOP("TForm1", "設定を開く"),
     QT_TRANSLATE_NOOP("TForm1", "設定: 数の形式、符号ビット、10進の同期、丸め (Ctrl+,)")},
    {"Button25", "MR", Command::MemoryRecall, 56, 72, 49, 25,
     QT_TRANSLATE_NOOP("TForm1", "メモリー呼び出し"),
     QT_TRANSLATE_NOOP("TForm1", "MR: メモリー呼び出し (キー \\)")},
    {"Button26", "M+", Command::MemoryAdd, 112, 72, 49, 25,
     QT_TRANSLATE_NOOP("TForm1", "メモリーに加算"),
     QT_TRANSLATE_NOOP("TForm1", "M+: メモリーに加算 (キー [)")},
    {"Button27", "M-", Command::MemorySubtract, 168, 72, 49, 25,
     QT_TRANSLATE_NOOP("TForm1", "メモリーから減算"),
     QT_TRANSLATE_NOOP("TForm1", "M-: メモリーから減算 (キー ])")},
    {"Button28", "MC", Command::MemoryClear, 224, 72, 49, 25,
     QT_TRANSLATE_NOOP("TForm1", "メモリー消去"),
     QT_TRANSLATE_NOOP("TForm1", "MC: メモリー消去 (キー ^)")},
    {"Button30", "C", Command::Clear, 280, 72, 41, 17, QT_TRANSLATE_NOOP("TForm1", "入力を消去"),
     QT_TRANSLATE_NOOP("TForm1", "C: 入力を消去 (Esc)")},
    {"Button29", "AC", Command::AllClear, 328, 72, 41, 17,
     QT_TRANSLATE_NOOP("TForm1", "すべて消去"),
     QT_TRANSLATE_NOOP("TForm1", "AC: すべて消去 (Shift+Esc)")},

    {"Button8", "７", 7, 24, 112, 49, 25, QT_TRANSLATE_NOOP("TForm1", "7"),
     QT_TRANSLATE_NOOP("TForm1", "7 (キー 7)")},
    {"Button9", "８", 8, 80, 112, 49, 25, QT_TRANSLATE_NOOP("TForm1", "8"),
     QT_TRANSLATE_NOOP("TForm1", "8 (キー 8)")},
    {"Button10", "９", 9, 136, 112, 49, 25, QT_TRANSLATE_NOOP("TForm1", "9"),
     QT_TRANSLATE_NOOP("TForm1", "9 (キー 9)")},
    {"Button17", "＋", Command::Add, 192, 112, 49, 25, QT_TRANSLATE_NOOP("TForm1", "足す"),
     QT_TRANSLATE_NOOP("TForm1", "＋: 足し算 (キー +)")},
    {"Button22", "√", Command::SquareRoot, 248, 112, 49, 25, QT_TRANSLATE_NOOP("TForm1", "平方根"),
     QT_TRANSLATE_NOOP("TForm1", "√: 平方根 (S)")},
    {"Button11", "Ａ", 10, 304, 112, 49, 25, QT_TRANSLATE_NOOP("TForm1", "16進の A"),
     QT_TRANSLATE_NOOP("TForm1", "A (キー A)")},

    {"Button5", "４", 4, 24, 144, 49, 25, QT_TRANSLATE_NOOP("TForm1", "4"),
     QT_TRANSLATE_NOOP("TForm1", "4 (キー 4)")},
    {"Button6", "５", 5, 80, 144, 49, 25, QT_TRANSLATE_NOOP("TForm1", "5"),
     QT_TRANSLATE_NOOP("TForm1", "5 (キー 5)")},
    {"Button7", "６", 6, 136, 144, 49, 25, QT_TRANSLATE_NOOP("TForm1", "6"),
     QT_TRANSLATE_NOOP("TForm1", "6 (キー 6)")},
    {"Button18", "－", Command::Subtract, 192, 144, 49, 25, QT_TRANSLATE_NOOP("TForm1", "引く"),
     QT_TRANSLATE_NOOP("TForm1", "－: 引き算 (キー -)")},
    {"Button23", "+/-", Command::ChangeSign, 248, 144, 49, 25,
     QT_TRANSLATE_NOOP("TForm1", "符号反転"), QT_TRANSLATE_NOOP("TForm1", "+/-: 符号反転 (R)")},
    {"Button12", "Ｂ", 11, 304, 144, 49, 25, QT_TRANSLATE_NOOP("TForm1", "16進の B"),
     QT_TRANSLATE_NOOP("TForm1", "B (キー B)")},

    {"Button2", "１", 1, 24, 176, 49, 25, QT_TRANSLATE_NOOP("TForm1", "1"),
     QT_TRANSLATE_NOOP("TForm1", "1 (キー 1)")},
    {"Button3", "２", 2, 80, 176, 49, 25, QT_TRANSLATE_NOOP("TForm1", "2"),
     QT_TRANSLATE_NOOP("TForm1", "2 (キー 2)")},
    {"Button4", "３", 3, 136, 176, 49, 25, QT_TRANSLATE_NOOP("TForm1", "3"),
     QT_TRANSLATE_NOOP("TForm1", "3 (キー 3)")},
    {"Button19", "×", Command::Multiply, 192, 176, 49, 25, QT_TRANSLATE_NOOP("TForm1", "掛ける"),
     QT_TRANSLATE_NOOP("TForm1", "×: 掛け算 (キー *)")},
    {"Button15", "Ｅ", 14, 248, 176, 49, 25, QT_TRANSLATE_NOOP("TForm1", "16進の E"),
     QT_TRANSLATE_NOOP("TForm1", "E (キー E)")},
    {"Button13", "Ｃ", 12, 304, 176, 49, 25, QT_TRANSLATE_NOOP("TForm1", "16進の C"),
     QT_TRANSLATE_NOOP("TForm1", "C (キー C)")},

    {"Button1", "０", 0, 24, 208, 49, 25, QT_TRANSLATE_NOOP("TForm1", "0"),
     QT_TRANSLATE_NOOP("TForm1", "0 (キー 0)")},
    {"Button21", ".", Command::Point, 80, 208, 49, 25, QT_TRANSLATE_NOOP("TForm1", "小数点"),
     QT_TRANSLATE_NOOP("TForm1", ".: 小数点 (キー .)")},
    {"Button24", "＝", Command::Equals, 136, 208, 49, 25, QT_TRANSLATE_NOOP("TForm1", "イコール"),
     QT_TRANSLATE_NOOP("TForm1", "＝ (Enter)")},
    {"Button20", "÷", Command::Divide, 192, 208, 49, 25, QT_TRANSLATE_NOOP("TForm1", "割る"),
     QT_TRANSLATE_NOOP("TForm1", "÷: 割り算 (キー /)")},
    {"Button16", "Ｆ", 15, 248, 208, 49, 25, QT_TRANSLATE_NOOP("TForm1", "16進の F"),
     QT_TRANSLATE_NOOP("TForm1", "F (キー F)")},
    {"Button14", "Ｄ", 13, 304, 208, 49, 25, QT_TRANSLATE_NOOP("TForm1", "16進の D"),
     QT_TRANSLATE_NOOP("TForm1", "D (キー D)")},
};

// A display row or the indicator: the text of an entry field on its base (black on white in a
// light theme, light on dark in a dark one), drawn as plain text.
template <typename Label>
Label* MakeRowLabel(QWidget* parent, const char* name, const QRect& geometry) {
    auto* label = new Label(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setFixedSize(geometry.size());
    label->setTextFormat(Qt::PlainText);
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Base);
    label->setForegroundRole(QPalette::Text);
    return label;
}

// The number format in force, in words, for the hexadecimal row's tooltip and description.
QString FormatName(const Settings& settings) {
    const WordFormat format = settings.Format();
    if (!format.HasWord())
        return TForm1::tr("浮動小数点 (有効数字40桁)");
    if (format.FracDigits() > 0) {
        return settings.signBit == 1 ? TForm1::tr("4:4 固定小数点、符号付き")
                                     : TForm1::tr("4:4 固定小数点、符号なし");
    }
    const int bits = 4 * format.IntDigits();
    return (settings.signBit == 1 ? TForm1::tr("%1ビット符号付きワード")
                                  : TForm1::tr("%1ビット符号なしワード"))
        .arg(bits);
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

// The keys that type no character and reach no command of the key mapping: the clipboard, the
// keyboard bit view, the context menu, and the buttons that have no character (AC, "設定", the
// radix).
enum class ComfortKey {
    None,
    Copy,
    CopyOtherRow,
    Paste,
    Bits,
    Menu,
    AllClear,
    Settings,
    HexInput,
    DecimalInput
};

// A key pressed with Ctrl, Alt or Meta types no character: Alt+S is not a square root.
bool IsModified(const QKeyEvent& event) {
    return (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
}

ComfortKey ComfortKeyOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier) {
        switch (event.key()) {
        case Qt::Key_C: return ComfortKey::Copy;
        case Qt::Key_V: return ComfortKey::Paste;
        case Qt::Key_B: return ComfortKey::Bits;
        case Qt::Key_Comma: return ComfortKey::Settings; // the desktop's key of preferences
        default: return ComfortKey::None;
        }
    }
    // AC is a larger clear on the key of C; F5 and F6 choose the input radix.
    if (modifiers == Qt::ShiftModifier && event.key() == Qt::Key_Escape)
        return ComfortKey::AllClear;
    if (modifiers == Qt::NoModifier && event.key() == Qt::Key_F5)
        return ComfortKey::HexInput;
    if (modifiers == Qt::NoModifier && event.key() == Qt::Key_F6)
        return ComfortKey::DecimalInput;
    if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier) && event.key() == Qt::Key_C) {
        return ComfortKey::CopyOtherRow;
    }
    if (modifiers == Qt::ShiftModifier && event.key() == Qt::Key_Insert)
        return ComfortKey::Paste;
    // The Menu key comes as a context-menu event of its own; Shift+F10 does not.
    if (modifiers == Qt::ShiftModifier && event.key() == Qt::Key_F10)
        return ComfortKey::Menu;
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
      m_settingsStore(settingsPath), m_calculator(std::make_unique<Calculator>(*this)) {
    m_moveSave = new QTimer(this);
    m_moveSave->setSingleShot(true);
    m_moveSave->setInterval(kMoveSaveDelay);
    connect(m_moveSave, &QTimer::timeout, this, &TForm1::SaveSettings);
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
    m_label1->setAccessibleName(tr("10進の表示"));
    m_label1->setToolTip(tr("10進の行: 10進入力では Ctrl+C で、16進入力では Ctrl+Shift+C で"
                            "コピー。Ctrl+V か Shift+Insert で数を貼り付け"));
    m_label2->setAccessibleName(tr("16進の表示"));

    // The indicator lies over the top-left corner of the decimal row.
    m_label3 = MakeRowLabel<MemoryIndicator>(this, "Label3", QRect(64, 8, 17, 9));
    m_label3->setAccessibleName(tr("メモリー使用中"));
    m_label3->setToolTip(tr("メモリー使用中"));
    // The "M" is drawn from strokes; the 8-pixel font serves any other text.
    m_label3->setFont(GothicFont(8));
    m_label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label3->hide();
    m_label3->raise();

    struct RadioDef {
        Placed place;
        int tag;
    };
    constexpr RadioDef kRadios[] = {
        {{"RadioButton1", QT_TRANSLATE_NOOP("TForm1", "10進"), 8, 8, 49, 25,
          QT_TRANSLATE_NOOP("TForm1", "10進入力"),
          QT_TRANSLATE_NOOP("TForm1", "10進: 10進で入力 (数字 0〜9、F6)")},
         10},
        {{"RadioButton2", QT_TRANSLATE_NOOP("TForm1", "16進"), 8, 40, 49, 25,
          QT_TRANSLATE_NOOP("TForm1", "16進入力"),
          QT_TRANSLATE_NOOP("TForm1", "16進: 16進で入力 (数字 0〜9 と A〜F、F5)")},
         16}};
    for (const RadioDef& def : kRadios) {
        auto* radio = Place<QRadioButton>(this, def.place, "TForm1");
        radio->installEventFilter(this);
        connect(radio, &QRadioButton::clicked, this,
                [this, radio, tag = def.tag] { RadioButton1Click(radio, tag); });
        (def.tag == 10 ? m_radioButton1 : m_radioButton2) = radio;
    }
    m_radioButton1->setChecked(true);

    auto* captionStyle = new CaptionStyle;
    for (const KeypadButton& def : kKeypad) {
        auto* button = Place<QPushButton>(this,
                                          {def.name, def.caption, def.left, def.top, def.width,
                                           def.height, def.spokenName, def.hint},
                                          "TForm1");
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
    StoredSettings stored = m_settingsStore.Load();
    if (!IsTitleBarOnScreen(stored.top, stored.left, width())) {
        stored.top = 0;
        stored.left = 0;
    }

    // A stored input radix of 16 starts as a click on "16進" would leave the window; the core
    // sends the switch and AC itself.
    if (stored.settings.radix == 16)
        m_radioButton2->setChecked(true);
    m_calculator->Start(stored.settings);
    ShowFormatOnHexRow();
    setWindowTitle(QString::fromLatin1(kTitleText));
    move(stored.left, stored.top);
    m_button25->setEnabled(false);
}

void TForm1::FormDestroy() { SaveSettings(); }

// The hexadecimal row's tooltip, which a screen reader speaks as its description, begins with
// the number format in force: nothing else on the window says which word is chosen.
void TForm1::ShowFormatOnHexRow() {
    m_label2->setToolTip(FormatName(m_calculator->CurrentSettings()) + tr("。") +
                         tr("16進の行: マウスか Ctrl+B を押している間はビット列 (2、4、8桁の"
                            "ワードと 4:4 のワード)。Ctrl+C でコピー (10進入力では Ctrl+Shift+C)"));
    QAccessibleEvent changed(m_label2, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

void TForm1::SaveSettings() {
    StoredSettings stored;
    stored.top = y();
    stored.left = x();
    stored.settings = m_calculator->CurrentSettings();
    m_settingsStore.Save(stored);
}

void TForm1::SetRowText(Row row, const char* text) {
    (row == Row::Decimal ? m_label1 : m_label2)->ShowText(QString::fromLatin1(text));
}

void TForm1::SetIndicatorText(const char* text) { m_label3->setText(QString::fromLatin1(text)); }

void TForm1::SetIndicatorVisible(bool visible) { m_label3->setVisible(visible); }

void TForm1::SetMemoryRecallEnabled(bool enabled) { m_button25->setEnabled(enabled); }

void TForm1::SetLetterButtonsEnabled(bool enabled) {
    for (QPushButton* button : m_letterButtons)
        button->setEnabled(enabled);
}

void TForm1::Beep() { QApplication::beep(); }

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
    SaveSettings();
}

void TForm1::RadioButton1KeyPress(QRadioButton* sender, char key) {
    DisableAndEnable(sender);
    FormKeyPress(sender, key);
}

// Centre the dialog, load the settings and show it; after OK the calculator takes the chosen
// settings, fits its registers and redraws; then the button gives the focus back.
void TForm1::Button31Click() {
    // The program gives a maker: the dialog is made at the first click.
    if (m_settingsDialog == nullptr && m_settingsDialogMaker)
        m_settingsDialog = &m_settingsDialogMaker();
    if (m_settingsDialog != nullptr) {
        m_settingsDialog->CentreOver(*this);
        if (const std::optional<Settings> chosen =
                m_settingsDialog->Ask(m_calculator->CurrentSettings())) {
            m_calculator->AcceptSettings(*chosen);
            ShowFormatOnHexRow();
            SaveSettings();
        }
    }
    DisableAndEnable(m_button31);
}

void TForm1::Label2MouseDown() { m_calculator->ShowBitView(); }

void TForm1::Label2MouseUp() { m_calculator->EndBitView(); }

// Ctrl+C copies the row of the input radix, or the bits while the bit view is shown;
// Ctrl+Shift+C copies the other row (the decimal one beside the bits).
void TForm1::CopyRow(bool otherRow) {
    Row row = Row::Decimal;
    if (m_calculator->State().binaryShown) {
        row = otherRow ? Row::Decimal : Row::Hex;
    } else {
        row = (m_calculator->CurrentSettings().radix == 16) != otherRow ? Row::Hex : Row::Decimal;
    }
    // What the calculator shows, never the labels' text.
    if (const std::optional<std::string> text = TextToCopy(m_calculator->Shown().RowText(row))) {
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
        m_contextMenu = new ContextMenu(this, {[this](bool otherRow) { CopyRow(otherRow); },
                                               [this] { PasteFromClipboard(); },
                                               [this](CommandCode code) {
                                                   setFocus(Qt::OtherFocusReason);
                                                   m_calculator->ExecuteCommand(code);
                                               },
                                               [this] { ShowAboutBox(this); }});
    }
    m_contextMenu->Open(globalPosition, m_calculator->CurrentSettings().Format().HasWord());
}

// Opened from the keyboard, the menu stands below the left end of the hexadecimal row.
QPoint TForm1::KeyboardMenuPosition() const {
    return mapToGlobal(QPoint(m_label2->x(), m_label2->geometry().bottom() + 1));
}

// A right click anywhere but on the hexadecimal row (whose mouse buttons show the bits), or
// the Menu key.
void TForm1::contextMenuEvent(QContextMenuEvent* event) {
    ShowContextMenu(event->reason() == QContextMenuEvent::Keyboard ? KeyboardMenuPosition()
                                                                   : event->globalPos());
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
    case ComfortKey::Menu: ShowContextMenu(KeyboardMenuPosition()); break;
    case ComfortKey::AllClear: m_calculator->ExecuteCommand(Command::AllClear); break;
    case ComfortKey::Settings: Button31Click(); break;
    // As a click on the radio button, which checks it.
    case ComfortKey::HexInput: m_radioButton2->click(); break;
    case ComfortKey::DecimalInput: m_radioButton1->click(); break;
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
    const QByteArray characters = IsModified(*event) ? QByteArray() : TypedCharacters(*event);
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

// A move is saved once the window has stood still for kMoveSaveDelay, not at every step.
void TForm1::moveEvent(QMoveEvent* event) {
    m_moveSave->start();
    QWidget::moveEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_label2) {
        switch (event->type()) {
        // A second press of a double click arrives as a double-click event; it is a press too.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: Label2MouseDown(); return true;
        case QEvent::MouseButtonRelease: Label2MouseUp(); return true;
        // Any mouse button held there shows the bits: a right click opens no menu.
        case QEvent::ContextMenu: return true;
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
