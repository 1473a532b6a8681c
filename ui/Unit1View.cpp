// What the core asks of the main window (the CalculatorView operations): the rows, the memory
// indicator, the enabled states and a beep; and the hexadecimal row's description of the format.
#include "Unit1.h"

#include "DisplayRow.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace {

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

} // namespace

// The hexadecimal row's tooltip, which a screen reader speaks as its description, begins with
// the number format in force: nothing else on the window says which word is chosen.
void TForm1::ShowFormatOnHexRow() {
    m_hexRow->setToolTip(FormatName(m_calculator->CurrentSettings()) + tr("。") +
                         tr("16進の行: マウスか Ctrl+B を押している間はビット列 (2、4、8桁の"
                            "ワードと 4:4 のワード)。Ctrl+C でコピー (10進入力では Ctrl+Shift+C)"));
    QAccessibleEvent changed(m_hexRow, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

void TForm1::SetRowText(Row row, const char* text) {
    (row == Row::Decimal ? m_decimalRow : m_hexRow)->ShowText(QString::fromLatin1(text));
}

void TForm1::SetIndicatorText(const char* text) {
    m_memoryIndicator->setText(QString::fromLatin1(text));
}

void TForm1::SetIndicatorVisible(bool visible) { m_memoryIndicator->setVisible(visible); }

void TForm1::SetMemoryRecallEnabled(bool enabled) { m_memoryRecallButton->setEnabled(enabled); }

void TForm1::SetLetterButtonsEnabled(bool enabled) {
    for (QPushButton* button : m_letterButtons)
        button->setEnabled(enabled);
}

void TForm1::Beep() { QApplication::beep(); }
