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
        std::function<void(bool open)> bitsPanel;
        std::function<void(bool open)> tape;
        std::function<void()> about;
    };

    // What the items follow when the menu opens.
    struct State {
        bool hasWord = false;      // a word is chosen
        bool hasFloatWord = false; // the word is that of a float: 16, 32 or 64 bits
        bool bitsPanelOpen = false;
        bool tapeOpen = false;
    };

    ContextMenu(QWidget* parent, const Handlers& handlers);

    // Shows the menu at a point of the screen; the operations that turn or count a word's bits
    // are enabled only while a word is chosen, "From float" while it is a float's, and the items
    // of the bits panel and the tape are checked while they are open.
    void Open(const QPoint& globalPosition, const State& state);

private:
    std::vector<QAction*> m_wordActions; // the items that need a word
    QAction* m_fromFloat = nullptr;
    QAction* m_bitsPanel = nullptr;
    QAction* m_tape = nullptr;
};

// The About box: the program, its version, its licence and where its manual is.
void ShowAboutBox(QWidget* parent);
