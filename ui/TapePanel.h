// The tape panel: the tape's entries in a list, each its calculation, its result in both radices
// and the format of its time, and the requests the user makes of them. It shows what it is
// given and reports what the user asks for; the calculator and the tape's file do the rest.
#pragma once

#include "Tape.h"

#include <QListView>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <deque>

class QAction;
class QMenu;

// The entries that the list shows, oldest first: what an entry's row draws and says, copied
// from the tape, so that a row needs no tape to draw.
class TapeModel : public QAbstractListModel {
    Q_OBJECT

public:
    // What a row holds of its entry.
    struct Row {
        QString calculation; // as the tape writes it: "12 + 3"
        QString decimalRow;  // as Copy gives the rows: "15", "F"
        QString hexRow;
        int32_t radix;     // the input radix at the equals
        int32_t widthMode; // the format in force
        bool signBit;
    };

    explicit TapeModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    // Brings the rows to the tape's entries: the entries that the tape has dropped since the last
    // call go, the new ones come (Tape::Taken tells them apart), and the rows are made anew only
    // when none is left of those shown (after a Clear, or for another tape).
    void Show(const Tape& tape);

    const Row& RowAt(int row) const { return m_rows[static_cast<size_t>(row)]; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // Qt::DisplayRole: the entry's "Copy tape" line; Qt::AccessibleTextRole: what a screen
    // reader says of it (its calculation in words and its result in both radices);
    // Qt::ToolTipRole: its texts whole, which the row may have to shorten.
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::deque<Row> m_rows;
    const Tape* m_tape = nullptr;
    uint64_t m_first = 0; // the number (Tape::Taken) of the entry in the first row
};

// The list of entries. One focus stop that Tab reaches and a click does not give: while it has
// the focus, the arrow keys (and Page Up, Page Down, Home, End) choose an entry, Enter reuses the
// chosen one and Esc gives the focus back; every other key goes on to the window. A click on an
// entry reuses it.
class TapeList : public QListView {
    Q_OBJECT

public:
    explicit TapeList(QWidget* parent = nullptr);

    QSize sizeHint() const override;

signals:
    // Entry newest (1 the newest, as Calculator::ReuseTapeEntry counts) is to be reused.
    void EntryChosen(int newest);
    // The list lets the keyboard go: Esc, or an entry reused while it had the focus (so that the
    // next Enter is equals, not another reuse).
    void FocusReturned();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Choose(const QModelIndex& index);
};

// The whole panel: the list, and its context menu with "Copy tape" and "Clear tape". Made when
// it is first opened: nothing of it is needed before.
class TapePanel : public QWidget {
    Q_OBJECT

public:
    explicit TapePanel(QWidget* parent = nullptr);

    // Shows the tape's entries, newest at the bottom and in view; cheap after a change of a few
    // entries, however many the tape holds. Call it after every change of the tape: a new entry,
    // Clear, the entries read from the file.
    void ShowTape(const Tape& tape);

    TapeList* List() const { return m_list; }
    int EntryCount() const;

    // Opens the context menu at a point of the screen (a right click or the menu key does).
    void ShowContextMenu(const QPoint& globalPosition);

signals:
    void EntryChosen(int newest);
    void CopyTapeRequested();
    void ClearTapeRequested();
    void FocusReturned();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Translate();

    TapeModel* m_model = nullptr;
    TapeList* m_list = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_clear = nullptr;
};
