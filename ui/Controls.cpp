// The windows' faces, the panels' blended colours and the name of a word format.
#include "Controls.h"

#include "WordReadings.h"

#include <QStringList>

namespace {

// Qt tries the families in order and falls back on the style hint when none is installed; a size
// in pixels keeps the text independent of the screen's DPI.
QFont Face(const QStringList& families, QFont::StyleHint hint, int pixelSize) {
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(hint);
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

QFont GothicFont(int pixelSize) {
    // The same face is listed under its English and its Japanese name, since a system may know it
    // by either.
    return Face({QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック"),
                 QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("monospace")},
                QFont::TypeWriter, pixelSize);
}

QFont ProportionalGothicFont(int pixelSize) {
    return Face({QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック"),
                 QStringLiteral("Noto Sans CJK JP"), QStringLiteral("sans-serif")},
                QFont::SansSerif, pixelSize);
}

// A weight of 0 gives a, 1 gives b; the result is opaque, as alpha is not carried over.
QColor Blend(const QColor& a, const QColor& b, double weightOfB) {
    const auto mix = [weightOfB](int x, int y) {
        // Adding 0.5 makes the truncating cast round to nearest: 10 and 20 at 0.25 give 12.5, so
        // 13.
        return static_cast<int>(x + (y - x) * weightOfB + 0.5);
    };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

QString WordFormatCaption(WordFormat format, bool signBit) {
    if (!format.HasWord())
        return QCoreApplication::translate("WordFormat", "浮動小数点");
    // Tested before the width, or a format with fraction digits would be captioned by its bit
    // count.
    if (format.FracDigits() > 0) {
        return signBit ? QCoreApplication::translate("WordFormat", "4:4 符号付き")
                       : QCoreApplication::translate("WordFormat", "4:4 符号なし");
    }
    return (signBit ? QCoreApplication::translate("WordFormat", "%1ビット符号付き")
                    : QCoreApplication::translate("WordFormat", "%1ビット符号なし"))
        .arg(WordBitCount(format));
}
