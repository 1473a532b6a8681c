// The display refresh: both rows redrawn from the register on display, with the word width
// on the hexadecimal side (WordOf: the word of a decimal value) and, with syncDecimal, the
// decimal value following the word.
#include "Calculator.h"
#include "CoreInternal.h"
#include "PrecisionContexts.h"

void Calculator::Refresh() {
    // A value beyond the exponent range shows "Error" whenever it would be drawn, unlatched;
    // it stays in its register, so a division or a root can bring it back into range.
    if (!IsDrawable(ShownValue())) {
        ShowError();
        return;
    }
    if (m_state.showAccumulator) {
        RefreshResult();
    } else if (m_state.entryState == EntryState::SetValue) {
        RefreshSetValue();
    } else {
        RefreshTyping();
    }
}

// Writes a value on a row as every finished value is shown: rounded to 40 significant
// digits, in the form of the word width.
void Calculator::ShowRounded(Row row, const DigitNumber& value) {
    char text[kRowBufferSize];
    DigitNumber rounded = WorkNumber();
    RoundNumber(value, rounded, kRestingPrecision);
    FormatForWidth(rounded, text);
    SetRow(row, text);
}

// The row of the input radix shows the digits exactly as typed, fraction zeros included;
// the other row shows the value normalised (and, in hexadecimal, fitted to the word).
void Calculator::RefreshTyping() {
    char text[kRowBufferSize];
    FormatNumber(m_state.entry, text, sizeof text, Notation::Automatic, NoAppendedExponent, 0,
                 kRestingPrecision);
    if (m_settings.radix == 10) {
        SetRow(Row::Decimal, text);
        ShowRounded(Row::Hex, WordOf(m_state.entry));
    } else {
        DigitNumber w1 = WorkNumber();
        DigitNumber w2 = WorkNumber();
        SetRow(Row::Hex, text);
        w1 = m_state.entry;
        FitWidth(w1); // works on the typed digits: F, F in the signed 2-digit word reads -1
        ConvertRadix(w1, 10, w2, kRestingPrecision);
        ShowRounded(Row::Decimal, w2);
    }
}

// A finished value in the entry (after MR, a root, +/-, ...).
void Calculator::RefreshSetValue() {
    DigitNumber w1 = WorkNumber();
    DigitNumber w2 = WorkNumber();
    if (m_settings.radix == 10) {
        ShowRounded(Row::Decimal, m_state.entry);
        w1 = WordOf(m_state.entry);
        if (!Format().IsFloating() && m_settings.syncDecimal == 1) {
            // The entry takes the decimal reading of the word, so later operations go on
            // from the wrapped value.
            char text[kRowBufferSize];
            ConvertRadix(w1, 10, w2, kRestingPrecision);
            RoundIntoRegister(w2, m_state.entry);
            FormatForWidth(m_state.entry, text);
            SetRow(Row::Decimal, text);
        }
        ShowRounded(Row::Hex, w1);
    } else {
        // Both rows show the word that the entry fits into.
        w1 = m_state.entry;
        FitWidth(w1);
        ShowRounded(Row::Hex, w1);
        ConvertRadix(w1, 10, w2, kRestingPrecision);
        ShowRounded(Row::Decimal, w2);
    }
}

// The accumulator, as left by an operator or equals.
void Calculator::RefreshResult() {
    DigitNumber w1 = WorkNumber();
    if (m_settings.radix == 10) {
        ShowRounded(Row::Decimal, m_state.accumulator);
        w1 = WordOf(m_state.accumulator);
        if (!Format().IsFloating() && m_settings.syncDecimal == 1) {
            // The accumulator takes the decimal reading of the word, unrounded.
            ConvertRadix(w1, 10, m_state.accumulator, kRestingPrecision);
            ShowRounded(Row::Decimal, m_state.accumulator);
        }
        ShowRounded(Row::Hex, w1);
    } else {
        // The operation that produced the accumulator has already fitted it to the word.
        ShowRounded(Row::Hex, m_state.accumulator);
        ConvertRadix(m_state.accumulator, 10, w1, kRestingPrecision);
        ShowRounded(Row::Decimal, w1);
    }
}
