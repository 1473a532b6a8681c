// The main window's layout: the keypad as one table of its buttons, the display rows, the memory
// indicator and the radio buttons, built and connected to the handlers of Unit1.cpp.
#include "Unit1.h"

#include "CaptionStyle.h"
#include "Controls.h"
#include "DisplayRow.h"
#include "MemoryIndicator.h"
#include "PanelPlaces.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The height of the three short buttons of the top row ("設定", "C", "AC"), whose captions are
// centred on their ink.
constexpr int kShortButtonHeight = 17;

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

} // namespace

void TForm1::BuildControls() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tavolin ver.1.00"));
    setFixedSize(kDesignedClientSize);
    setFont(GothicFont(12));
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, windowPalette.color(QPalette::Button));
    setPalette(windowPalette);
    setAutoFillBackground(true);
    // The window itself takes the focus back from a clicked control.
    setFocusPolicy(Qt::ClickFocus);

    InstallDisplayRowAccessibility();
    m_decimalRow = MakeRowLabel<DisplayRow>(this, "Label1", QRect(64, 8, 305, 25));
    m_hexRow = MakeRowLabel<DisplayRow>(this, "Label2", QRect(64, 40, 305, 25));
    for (QLabel* row : {m_decimalRow, m_hexRow}) {
        row->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    m_hexRow->installEventFilter(this);
    m_decimalRow->setAccessibleName(tr("10進の表示"));
    m_decimalRow->setToolTip(tr("10進の行: 10進入力では Ctrl+C で、16進入力では Ctrl+Shift+C で"
                                "コピー。Ctrl+V か Shift+Insert で数を貼り付け"));
    m_hexRow->setAccessibleName(tr("16進の表示"));

    // The indicator lies over the top-left corner of the decimal row.
    m_memoryIndicator = MakeRowLabel<MemoryIndicator>(this, "Label3", QRect(64, 8, 17, 9));
    m_memoryIndicator->setAccessibleName(tr("メモリー使用中"));
    m_memoryIndicator->setToolTip(tr("メモリー使用中"));
    // The "M" is drawn from strokes; the 8-pixel font serves any other text.
    m_memoryIndicator->setFont(GothicFont(8));
    m_memoryIndicator->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_memoryIndicator->hide();
    m_memoryIndicator->raise();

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
    // A group of their own: on their own, two radio buttons are exclusive with every radio
    // button among the window's descendants, the settings dialog's too, and a click on the
    // checked one would uncheck it while the dialog has a checked one.
    auto* radixButtons = new QButtonGroup(this);
    for (const RadioDef& def : kRadios) {
        auto* radio = Place<QRadioButton>(this, def.place, "TForm1");
        radixButtons->addButton(radio);
        radio->installEventFilter(this);
        connect(radio, &QRadioButton::clicked, this,
                [this, radio, tag = def.tag] { RadioButton1Click(radio, tag); });
        (def.tag == 10 ? m_decimalRadio : m_hexRadio) = radio;
    }
    m_decimalRadio->setChecked(true);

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
            m_settingsButton = button;
            connect(button, &QPushButton::clicked, this, &TForm1::Button31Click);
            continue;
        }
        connect(button, &QPushButton::clicked, this,
                [this, button, tag = def.tag] { Button1Click(button, tag); });
        if (def.tag == Command::MemoryRecall)
            m_memoryRecallButton = button;
        else if (def.tag >= 10 && def.tag <= 15) // the letter digits A to F
            m_letterButtons[def.tag - 10] = button;
    }
    // The window's last child, so deleted after the buttons that use it.
    captionStyle->setParent(this);
    m_memoryRecallButton->setEnabled(false);
    SetLetterButtonsEnabled(false);
}
