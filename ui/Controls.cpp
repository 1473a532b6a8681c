// The windows' faces.
#include "Controls.h"

#include <QStringList>

namespace {

// Qt tries the families in order, so the first one installed wins; the hint matters only when none
// matches.
QFont Face(const QStringList& families, QFont::StyleHint hint, int pixelSize) {
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(hint);
    // Pixels, not points: text keeps its proportion to the pixel geometry set in Place, whatever
    // the screen's DPI.
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

QFont GothicFont(int pixelSize) {
    return Face({QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック"),
                 QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("monospace")},
                QFont::TypeWriter, pixelSize);
}

// Advances differ between glyphs, so measure a text's width instead of multiplying its length.
QFont ProportionalGothicFont(int pixelSize) {
    return Face({QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック"),
                 QStringLiteral("Noto Sans CJK JP"), QStringLiteral("sans-serif")},
                QFont::SansSerif, pixelSize);
}
