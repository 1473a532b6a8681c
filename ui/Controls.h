// What both windows make their controls with: the Japanese faces of their captions, and a
// control placed from a row of a window's table of controls; and what the panels draw and
// write with: a blend of two colours of the palette, and the name of a word format.
#pragma once

#include "WordWidth.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QString>
#include <QWidget>

// The faces the windows write with, at a size in pixels: the fixed-width gothic face of the
// main window and of the dialog's full-width button captions, and the proportional one of the
// dialog's other texts. Each names the face, its Japanese name, a face that most Linux
// desktops have, and a generic family.
QFont GothicFont(int pixelSize);
QFont ProportionalGothicFont(int pixelSize);

// The colour weightOfB of the way from a to b (0 is a, 1 is b), for shades between two colours
// of the palette that follow a light or a dark theme.
QColor Blend(const QColor& a, const QColor& b, double weightOfB);

// The format in force in a few words, as the bits panel's head and the tape's entries name it:
// "8-bit signed", "4:4 unsigned", "floating".
QString WordFormatCaption(WordFormat format, bool signBit);

// One control of a window's table: its object name, caption, place and size (Left, Top,
// Width, Height) and the texts for assistive technology. The texts are the Japanese ones;
// desktop/tavolin_en.ts holds their English.
struct Placed {
    const char* name;
    const char* caption;
    int left, top, width, height;
    const char* spokenName = nullptr; // the accessible name, in plain words
    const char* hint = nullptr;       // the tooltip
};

// Makes the control of a table row on parent, its texts translated in the window's context
// ("TForm1", "TForm2").
template <typename Control>
Control* Place(QWidget* parent, const Placed& place, const char* context) {
    const auto translated = [context](const char* text) {
        return QCoreApplication::translate(context, text);
    };
    auto* control = new Control(translated(place.caption), parent);
    control->setObjectName(QString::fromLatin1(place.name));
    control->setGeometry(place.left, place.top, place.width, place.height);
    if (place.spokenName != nullptr)
        control->setAccessibleName(translated(place.spokenName));
    if (place.hint != nullptr)
        control->setToolTip(translated(place.hint));
    return control;
}
