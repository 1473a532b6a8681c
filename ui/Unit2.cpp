// The settings dialog: its layout, the enabling rules of its check boxes, and asking for
// settings: loading them, showing the dialog modally and giving back the chosen ones.
#include "Unit2.h"

#include "CaptionStyle.h"
#include "Controls.h"
#include "Language.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int kClientWidth = 321;
constexpr int kClientHeight = 161;
constexpr int kFloatingTag = 20040;

// Children of GroupBox1, placed inside it.
constexpr Placed kRowLabels[] = {
    {"Label1", QT_TRANSLATE_NOOP("TForm2", "整数"), 8, 16, 33, 17,
     QT_TRANSLATE_NOOP("TForm2", "整数のワード")},
    {"Label2", QT_TRANSLATE_NOOP("TForm2", "固定小数"), 8, 40, 57, 17,
     QT_TRANSLATE_NOOP("TForm2", "固定小数点")},
    {"Label3", QT_TRANSLATE_NOOP("TForm2", "浮動小数"), 8, 64, 57, 17,
     QT_TRANSLATE_NOOP("TForm2", "浮動小数点")},
};

struct FormatRadio {
    Placed place;
    int tag; // the design's Tags, kept as the window carries them; only the floating one is read
};

// In widthMode order: the position of a button in this table is the format it stands for.
// The digit counts are their captions in every language.
constexpr FormatRadio kFormatRadios[] = {
    {{"RadioButton1", "2", 64, 16, 41, 17, QT_TRANSLATE_NOOP("TForm2", "16進2桁のワード"),
      QT_TRANSLATE_NOOP("TForm2", "2: 16進2桁 (8ビット) のワード")},
     2},
    {{"RadioButton2", "4", 112, 16, 41, 17, QT_TRANSLATE_NOOP("TForm2", "16進4桁のワード"),
      QT_TRANSLATE_NOOP("TForm2", "4: 16進4桁 (16ビット) のワード")},
     4},
    {{"RadioButton3", "8", 160, 16, 41, 17, QT_TRANSLATE_NOOP("TForm2", "16進8桁のワード"),
      QT_TRANSLATE_NOOP("TForm2", "8: 16進8桁 (32ビット) のワード")},
     8},
    {{"RadioButton4", "16", 208, 16, 41, 17, QT_TRANSLATE_NOOP("TForm2", "16進16桁のワード"),
      QT_TRANSLATE_NOOP("TForm2", "16: 16進16桁 (64ビット) のワード")},
     16},
    {{"RadioButton5", "32", 256, 16, 41, 17, QT_TRANSLATE_NOOP("TForm2", "16進32桁のワード"),
      QT_TRANSLATE_NOOP("TForm2", "32: 16進32桁 (128ビット) のワード")},
     32},
    {{"RadioButton6", "4:4", 64, 40, 41, 17, QT_TRANSLATE_NOOP("TForm2", "固定小数点 4:4"),
      QT_TRANSLATE_NOOP("TForm2", "4:4: 固定小数、整数部と小数部が16進4桁ずつ")},
     10404},
    {{"RadioButton7", "40", 64, 64, 41, 17, QT_TRANSLATE_NOOP("TForm2", "浮動小数点 40桁"),
      QT_TRANSLATE_NOOP("TForm2", "40: 浮動小数、有効数字40桁")},
     kFloatingTag},
};

constexpr Placed kCheckBoxes[] = {
    {"CheckBox1", QT_TRANSLATE_NOOP("TForm2", "符号ビット"), 8, 104, 73, 17,
     QT_TRANSLATE_NOOP("TForm2", "符号ビットを使う"),
     QT_TRANSLATE_NOOP("TForm2", "符号ビット: ワードを2の補数で読む")},
    {"CheckBox2", QT_TRANSLATE_NOOP("TForm2", "10進を同期"), 88, 104, 81, 17,
     QT_TRANSLATE_NOOP("TForm2", "10進をワードに同期"),
     QT_TRANSLATE_NOOP("TForm2", "10進を同期: 10進の行にワードの値を表示")},
    {"CheckBox3", QT_TRANSLATE_NOOP("TForm2", "丸めは負の無限大方向"), 176, 104, 137, 17,
     QT_TRANSLATE_NOOP("TForm2", "負の無限大方向に丸め"),
     QT_TRANSLATE_NOOP(
         "TForm2",
         "丸めは負の無限大方向: 小数部の桁を負の無限大方向に切り捨て (符号ビットと共に)")},
};

} // namespace

TForm2::TForm2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(tr("設定"));
    setModal(true);
    setFixedSize(kClientWidth, kClientHeight);
    setFont(ProportionalGothicFont(12));

    auto* groupBox = Place<QGroupBox>(this,
                                      {"GroupBox1", QT_TRANSLATE_NOOP("TForm2", "桁数指定"), 8, 8,
                                       305, 89, QT_TRANSLATE_NOOP("TForm2", "数の形式")},
                                      "TForm2");
    // The caption on the frame's top line, so that the frame encloses the first row.
    auto* captionStyle = new CaptionStyle;
    groupBox->setStyle(captionStyle);
    for (const Placed& label : kRowLabels)
        Place<QLabel>(groupBox, label, "TForm2");
    for (const FormatRadio& radio : kFormatRadios) {
        auto* button = Place<QRadioButton>(groupBox, radio.place, "TForm2");
        // Checked by a click, the keyboard or from code alike, as the design's click event.
        connect(button, &QRadioButton::toggled, this, [this, button, tag = radio.tag](bool on) {
            if (on)
                RadioButton1Click(button, tag);
        });
    }
    for (const Placed& box : kCheckBoxes)
        Place<QCheckBox>(this, box, "TForm2")->setEnabled(false);

    const QFont buttonFont = GothicFont(12);
    m_button1 = Place<QPushButton>(this,
                                   {"Button1", QT_TRANSLATE_NOOP("TForm2", "ＯＫ"), 80, 128, 75, 25,
                                    QT_TRANSLATE_NOOP("TForm2", "OK"),
                                    QT_TRANSLATE_NOOP("TForm2", "ＯＫ: この設定にする")},
                                   "TForm2");
    m_button2 =
        Place<QPushButton>(this,
                           {"Button2", QT_TRANSLATE_NOOP("TForm2", "キャンセル"), 168, 128, 75, 25,
                            QT_TRANSLATE_NOOP("TForm2", "キャンセル"),
                            QT_TRANSLATE_NOOP("TForm2", "キャンセル: 設定を元のままにする")},
                           "TForm2");
    // Enter is OK and Esc is Cancel wherever the focus is, also on the Cancel button (Space
    // presses a focused button): no button becomes the default by taking the focus. The
    // full-width "ＯＫ" and "キャンセル" take the gothic face; "OK" and "Cancel" in English
    // take the dialog's own, as its labels do.
    const bool english = WantsEnglishCaptions(QLocale().uiLanguages());
    for (QPushButton* button : {m_button1, m_button2}) {
        if (!english)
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
    m_radioButtons[WordFormat::kFloatingMode]->setChecked(true);
}

void TForm2::FormCreate() {
    for (int i = 0; i < 3; ++i) {
        m_checkBoxes[i] = findChild<QCheckBox*>(QString::fromLatin1(kCheckBoxes[i].name));
    }
    for (int i = 0; i <= WordFormat::kFloatingMode; ++i) {
        m_radioButtons[i] =
            findChild<QRadioButton*>(QString::fromLatin1(kFormatRadios[i].place.name));
    }
}

bool TForm2::ShowModal() { return exec() == QDialog::Accepted; }

void TForm2::CentreOver(const QWidget& owner) {
    const QSize frame = frameGeometry().size() - size();
    const QSize outer =
        size() + (frame.isNull() ? owner.frameGeometry().size() - owner.size() : frame);
    const QRect ownerOuter = owner.frameGeometry();
    move((ownerOuter.width() - outer.width()) / 2 + ownerOuter.left(),
         (ownerOuter.height() - outer.height()) / 2 + ownerOuter.top());
}

std::optional<Settings> TForm2::Ask(const Settings& current) {
    Load(current);
    if (!ShowModal())
        return std::nullopt;
    return Chosen(current);
}

// Checking the controls may run their click handlers; the enabling rule comes after them and
// decides the enabled states shown.
void TForm2::Load(const Settings& current) {
    if (current.Format().IsValid())
        m_radioButtons[current.widthMode]->setChecked(true);
    m_checkBoxes[0]->setChecked(current.signBit != 0);
    m_checkBoxes[1]->setChecked(current.syncDecimal != 0);
    m_checkBoxes[2]->setChecked(current.roundToMinusInf != 0);
    EnableOptions(current.Format().IsFloating());
}

// The format of the first checked radio button (none checked: the current one), and the three
// options as checked, whether their boxes are enabled or not.
Settings TForm2::Chosen(const Settings& current) const {
    Settings chosen = current;
    for (int position = 0; position <= WordFormat::kFloatingMode; ++position) {
        if (m_radioButtons[position]->isChecked()) {
            chosen.widthMode = position;
            break;
        }
    }
    chosen.signBit = m_checkBoxes[0]->isChecked() ? 1 : 0;
    chosen.syncDecimal = m_checkBoxes[1]->isChecked() ? 1 : 0;
    chosen.roundToMinusInf = m_checkBoxes[2]->isChecked() ? 1 : 0;
    return chosen;
}

void TForm2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TForm2::FormActivate() {
    PutTabStopOnCheckedFormat();
    m_button1->setFocus(Qt::ActiveWindowFocusReason);
}

// The checked format button is the group's one stop of the Tab key, from the first opening on;
// the arrow keys move within the group, and a click focuses any of them. (Qt moves the stop to
// whichever button of the group last had the focus; the dialog's showing can give it to an
// unchecked one.)
void TForm2::PutTabStopOnCheckedFormat() {
    for (QRadioButton* button : m_radioButtons)
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

void TForm2::EnableOptions(bool floating) {
    if (floating) {
        for (QCheckBox* box : m_checkBoxes)
            box->setEnabled(false);
        return;
    }
    m_checkBoxes[0]->setEnabled(true);
    m_checkBoxes[1]->setEnabled(true);
    m_checkBoxes[2]->setEnabled(m_checkBoxes[0]->isChecked());
}

void TForm2::RadioButton1Click(QRadioButton*, int tag) { EnableOptions(tag == kFloatingTag); }

void TForm2::CheckBox1Click() { m_checkBoxes[2]->setEnabled(m_checkBoxes[0]->isChecked()); }
