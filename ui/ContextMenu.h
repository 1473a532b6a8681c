// The main window's context menu: copy and paste, the programmer's operators on the word, and
// the About box.
#pragma once

#include "Calculator.h"

#include <QMenu>

#include <functional>
#include <vector>

class QAction;

class ContextMenu : public QMenu {
    Q_OBJECT

public:
    // What the items ask of the main window.
    struct Handlers {
        std::function<void(bool otherRow)> copy;
        std::function<void()> paste;
        std::function<void(CommandCode)> send; // as a keypad button sends its Tag
        std::function<void()> about;
    };

    ContextMenu(QWidget* parent, const Handlers& handlers);

    // Shows the menu at a point of the screen; the operations that turn or count a word's bits
    // are enabled only while a word is chosen.
    void Open(const QPoint& globalPosition, bool hasWord);

private:
    std::vector<QAction*> m_wordActions; // the items that need a word
};

// The About box: the program, its version, its licence and where its manual is.
void ShowAboutBox(QWidget* parent);
