// The settings dialog: its layout, the enabling rules of its check boxes and its modal showing.
#include "Unit2.h"

#include "CaptionStyle.h"

#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int kClientWidth = 321;
constexpr int kClientHeight = 161;
constexpr int kFloatingTag = 20040;

struct Placed {
    const char* name;
    const char* caption;
    int left, top, width, height;
    const char* spokenName = nullptr; // the accessible name, in plain words
    const char* hint = nullptr;       // the tooltip
};

// Children of GroupBox1, placed inside it.
constexpr Placed kRowLabels[] = {
    {"Label1", "整数", 8, 16, 33, 17, "integer words"},
    {"Label2", "固定小数", 8, 40, 57, 17, "fixed point"},
    {"Label3", "浮動小数", 8, 64, 57, 17, "floating point"},
};

struct FormatRadio {
    Placed place;
    int tag;
};

// In widthMode order: the position of a button in this table is the format it stands for.
constexpr FormatRadio kFormatRadios[] = {
    {{"RadioButton1", "2", 64, 16, 41, 17, "words of 2 hexadecimal digits",
      "2: words of 2 hexadecimal digits (8 bits)"},
     2},
    {{"RadioButton2", "4", 112, 16, 41, 17, "words of 4 hexadecimal digits",
      "4: words of 4 hexadecimal digits (16 bits)"},
     4},
    {{"RadioButton3", "8", 160, 16, 41, 17, "words of 8 hexadecimal digits",
      "8: words of 8 hexadecimal digits (32 bits)"},
     8},
    {{"RadioButton4", "16", 208, 16, 41, 17, "words of 16 hexadecimal digits",
      "16: words of 16 hexadecimal digits (64 bits)"},
     16},
    {{"RadioButton5", "32", 256, 16, 41, 17, "words of 32 hexadecimal digits",
      "32: words of 32 hexadecimal digits (128 bits)"},
     32},
    {{"RadioButton6", "4:4", 64, 40, 41, 17, "fixed point 4:4",
      "4:4: fixed point, 4 integer and 4 fraction hexadecimal digits"},
     10404},
    {{"RadioButton7", "40", 64, 64, 41, 17, "floating point, 40 digits",
      "40: floating point, 40 significant digits"},
     kFloatingTag},
};

constexpr Placed kCheckBoxes[] = {
    {"CheckBox1", "符号ビット", 8, 104, 73, 17, "sign bit",
     "符号ビット: sign bit: the words are two's complement"},
    {"CheckBox2", "10進を同期", 88, 104, 81, 17, "decimal follows the word",
     "10進を同期: the decimal row shows the value of the word"},
    {"CheckBox3", "丸めは負の無限大方向", 176, 104, 137, 17, "round toward negative infinity",
     "丸めは負の無限大方向: fraction digits are dropped toward negative infinity (with the "
     "sign bit)"},
};

QFont JapaneseFont(const QString& family, const QString& localName, QFont::StyleHint hint) {
    QFont font;
    font.setFamilies(
        {family, localName, QStringLiteral("Noto Sans CJK JP"), QStringLiteral("sans-serif")});
    font.setStyleHint(hint);
    font.setPixelSize(12);
    return font;
}

template <typename Control> Control* Place(QWidget* parent, const Placed& place) {
    auto* control = new Control(QString::fromUtf8(place.caption), parent);
    control->setObjectName(QString::fromLatin1(place.name));
    control->setGeometry(place.left, place.top, place.width, place.height);
    if (place.spokenName != nullptr)
        control->setAccessibleName(QString::fromLatin1(place.spokenName));
    if (place.hint != nullptr)
        control->setToolTip(QString::fromUtf8(place.hint));
    return control;
}

} // namespace

TForm2::TForm2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("設定"));
    setModal(true);
    setFixedSize(kClientWidth, kClientHeight);
    setFont(JapaneseFont(QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック"),
                         QFont::SansSerif));

    auto* groupBox =
        Place<QGroupBox>(this, {"GroupBox1", "桁数指定", 8, 8, 305, 89, "number format"});
    // The caption on the frame's top line, so that the frame encloses the first row.
    auto* captionStyle = new CaptionStyle;
    groupBox->setStyle(captionStyle);
    for (const Placed& label : kRowLabels)
        Place<QLabel>(groupBox, label);
    for (const FormatRadio& radio : kFormatRadios) {
        auto* button = Place<QRadioButton>(groupBox, radio.place);
        // Checked by a click, the keyboard or from code alike, as the design's click event.
        connect(button, &QRadioButton::toggled, this, [this, button, tag = radio.tag](bool on) {
            if (on)
                RadioButton1Click(button, tag);
        });
    }
    for (const Placed& box : kCheckBoxes)
        Place<QCheckBox>(this, box)->setEnabled(false);

    const QFont buttonFont =
        JapaneseFont(QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック"), QFont::TypeWriter);
    m_button1 = Place<QPushButton>(
        this, {"Button1", "ＯＫ", 80, 128, 75, 25, "OK", "ＯＫ: take these settings"});
    m_button2 = Place<QPushButton>(this, {"Button2", "キャンセル", 168, 128, 75, 25, "cancel",
                                          "キャンセル: keep the settings as they were"});
    // Enter is OK and Esc is Cancel wherever the focus is, also on the Cancel button (Space
    // presses a focused button): no button becomes the default by taking the focus.
    for (QPushButton* button : {m_button1, m_button2}) {
        button->setFont(buttonFont);
        button->setAutoDefault(false);
    }
    m_button1->setDefault(true);
    connect(m_button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_button2, &QPushButton::clicked, this, &QDialog::reject);

    // The dialog's last child, so deleted after the group box that uses it.
    captionStyle->setParent(this);

    FormCreate();
    connect(m_checkBoxes[0], &QCheckBox::toggled, this, &TForm2::CheckBox1Click);
    m_radioButtons[6]->setChecked(true);
}

void TForm2::FormCreate() {
    for (int i = 0; i < 3; ++i) {
        m_checkBoxes[i] = findChild<QCheckBox*>(QString::fromLatin1(kCheckBoxes[i].name));
    }
    for (int i = 0; i < 7; ++i) {
        m_radioButtons[i] =
            findChild<QRadioButton*>(QString::fromLatin1(kFormatRadios[i].place.name));
    }
}

bool TForm2::ShowModal() { return exec() == QDialog::Accepted; }

void TForm2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TForm2::FormActivate() { m_button1->setFocus(Qt::ActiveWindowFocusReason); }

// The floating format has no word options; a word format offers them, the rounding only
// together with the sign bit. A disabled box keeps its checked state.
void TForm2::RadioButton1Click(QRadioButton*, int tag) {
    if (tag == kFloatingTag) {
        for (QCheckBox* box : m_checkBoxes)
            box->setEnabled(false);
        return;
    }
    m_checkBoxes[0]->setEnabled(true);
    m_checkBoxes[1]->setEnabled(true);
    m_checkBoxes[2]->setEnabled(m_checkBoxes[0]->isChecked());
}

void TForm2::CheckBox1Click() { m_checkBoxes[2]->setEnabled(m_checkBoxes[0]->isChecked()); }
