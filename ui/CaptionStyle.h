// Qt's own style with the captions of group boxes and short buttons placed as the windows'
// fixed layout needs them.
#pragma once

#include <QHash>
#include <QProxyStyle>
#include <QString>

#include <utility>

// A group box's caption stands on the frame's top line, near its left end, and the line
// stops on either side of it, so the frame begins half a caption below the box's top edge and
// encloses controls placed from there on (the settings dialog's first row lies 16 pixels
// down). A button's caption is centred on its ink, not on the font's line: a Latin capital
// of a Japanese face, whose line leaves room for taller glyphs, would otherwise sit high in a
// button only 17 pixels tall. Set on the controls that need it; the base is the application's
// style.
class CaptionStyle : public QProxyStyle {
public:
    CaptionStyle() = default;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

private:
    // The rows that a caption's glyphs cover, measured once per font and text.
    std::pair<int, int> CachedInkRows(const QFont& font, const QString& text) const;

    mutable QHash<QString, std::pair<int, int>> m_inkRows;
};
