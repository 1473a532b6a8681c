// A display row of the main window: a label that assistive technology reads as a named
// display whose value is the row's text, with every new text reported as it appears.
#pragma once

#include <QLabel>

class DisplayRow : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    // Shows the text. A text that differs from the one shown is reported to assistive
    // technology as a text update, so a screen reader can announce the value after each key.
    void ShowText(const QString& text);
};

// Registers the accessible interface of the display rows with Qt: their accessible name
// stays the row's name ("decimal display") and their value and text are the row's text.
// Safe to call more than once.
void InstallDisplayRowAccessibility();
