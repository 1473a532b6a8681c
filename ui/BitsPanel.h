// The bits panel: the word on display bit by bit, its readings, and buttons for the programmer's
// operations and for a word made from a float. It shows what it is given and reports what the
// user asks for; the calculator does the rest.
#pragma once

#include "Calculator.h"
#include "WordBits.h"
#include "WordWidth.h"

#include <QFont>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QPushButton;

// The cells of a word's bits, most significant first, 32 to a row, with a small gap between
// nibbles, a larger one between bytes, the lowest bit's index under each nibble and, in the
// 4:4 word, the point between bit 16 and bit 15. One focus stop that Tab reaches and a click
// does not give: the arrow keys move a bit cursor, Space flips the bit under it, and every
// other key goes on to the window.
class BitGrid : public QWidget {
    Q_OBJECT

public:
    explicit BitGrid(QWidget* parent = nullptr);

    // Shows the pattern's bits in format's word (which has one), or nothing without a pattern.
    void ShowPattern(WordFormat format, std::optional<WordBits> pattern);

    // The bits shown: the word's, or 0 when nothing is shown.
    int BitCount() const;
    bool IsSet(int bit) const;
    int Cursor() const { return m_cursor; }
    // Where bit n's cell lies in the grid, and the bit whose cell holds a point (or -1).
    QRect CellRect(int bit) const;
    int BitAtPoint(const QPoint& point) const;
    // What a click on bit n does: the bit cursor moves there and BitClicked(n) is sent.
    void ClickBit(int bit);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // Bit n (0 the lowest; in the 4:4 word counted from the lowest fraction bit) is to flip.
    void BitClicked(int bit);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int RowCount() const;
    void MoveCursor(int bit);
    // Tells assistive technology which cell has the focus, and which cells changed.
    void ReportFocus() const;
    void ReportChanges(WordBits changed) const;

    QFont m_indexFont;
    WordFormat m_format{WordFormat::kFloatingMode};
    std::optional<WordBits> m_pattern;
    int m_cursor = 0;
    int m_pressed = -1; // the cell that a mouse button went down on
};

// The whole panel: the format in force at its head, the bits, the readings as lines of
// selectable text (signed, unsigned, octal and, in the 16-, 32- and 64-bit words, float), the
// "From float" button and the operation buttons. In the floating format it says that the format
// has no word and how to choose one, and keeps only the buttons of the operations that work
// there. Its parts have fixed places for each format, as the window's controls have, so that
// it is placed without measuring a font. Made when it is first opened: nothing of it is needed
// before.
class BitsPanel : public QWidget {
    Q_OBJECT

public:
    explicit BitsPanel(QWidget* parent = nullptr);

    // What to show: the format in force, its two's complement reading, and the pattern of the
    // word on display, or nothing while "Error" shows.
    void ShowWord(WordFormat format, bool signBit, std::optional<WordBits> pattern);

    BitGrid* Grid() const { return m_grid; }

    // The size the format's parts take: the window makes room for it.
    QSize sizeHint() const override { return m_size; }
    QSize minimumSizeHint() const override { return m_size; }

signals:
    void BitClicked(int bit);
    void FromFloatClicked();
    // An operation button: the command its key sends.
    void OperationClicked(CommandCode code);

private:
    void LayOut(WordFormat format);

    QLabel* m_head = nullptr;
    QLabel* m_noWord = nullptr;
    BitGrid* m_grid = nullptr;
    QWidget* m_readings = nullptr;
    QLabel* m_signed = nullptr;
    QLabel* m_unsigned = nullptr;
    QLabel* m_octal = nullptr;
    QLabel* m_floatCaption = nullptr;
    QLabel* m_float = nullptr;
    QPushButton* m_fromFloat = nullptr;
    struct Operation {
        QPushButton* button;
        bool inFloating; // works in the floating format, so shown there too
    };
    std::vector<Operation> m_operations;
    std::optional<WordFormat> m_laidOut; // the format the parts are placed for
    QSize m_size;
};

// Registers the accessible interface of the bit cells with Qt: each cell is a check box named
// "bit 12, 1" whose toggle flips it. Safe to call more than once.
void InstallBitsPanelAccessibility();
