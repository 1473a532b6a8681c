// The display refresh: both rows worked out from the register on display, with the word width
// on the hexadecimal side (WordOf: the word of a decimal value), and the step before it that
// makes the decimal value follow the word (the synchronised decimal value).
#include "Calculator.h"
#include "CoreInternal.h"
#include "PrecisionContexts.h"

namespace {

// The bit pattern of a radix-16 word that a row shows (a zero may be of radix 10).
WordBits PatternOfWord(const DigitNumber& word, const WordContext& context) {
    if (word.length == 0) {
        return 0;
    }
    DigitNumber fitted = word;
    NormalizeNumber(fitted);
    FitWidth(fitted, context);
    return PatternOf(ReadWordUnits(fitted, context.format), context.format);
}

} // namespace

// With the synchronised decimal value, a finished value in decimal input takes the decimal
// reading of the word that the hexadecimal row shows, so that later operations go on from the
// wrapped value: the accumulator unrounded, the entry rounded as a finished value is. A number
// being typed is never replaced, and neither is a value beyond the display range, which the
// refresh shows as "Error".
void Calculator::FollowWordInDecimal() {
    if (m_settings.radix != 10 || !Format().HasWord() || !m_settings.syncDecimal ||
        !IsDrawable(ShownValue())) {
        return;
    }
    if (m_state.showAccumulator) {
        const DigitNumber word = WordOf(m_state.accumulator, m_word);
        ConvertRadix(word, 10, m_state.accumulator, kRestingPrecision);
    } else if (m_state.entryState == EntryState::SetValue) {
        DigitNumber decimal = WorkNumber();
        ConvertRadix(WordOf(m_state.entry, m_word), 10, decimal, kRestingPrecision);
        RoundIntoRegister(decimal, m_state.entry);
    }
}

DisplayState Calculator::Refresh() const {
    // A value beyond the exponent range shows "Error" whenever it would be drawn, unlatched;
    // it stays in its register, so a division or a root can bring it back into range.
    if (!IsDrawable(ShownValue())) {
        return ErrorDisplay();
    }
    DisplayState display = m_display;
    display.word = m_word;
    if (m_state.showAccumulator) {
        RefreshResult(display);
    } else if (m_state.entryState == EntryState::SetValue) {
        RefreshSetValue(display);
    } else {
        RefreshTyping(display);
    }
    return display;
}

// Writes a value as every finished value is shown: rounded to 40 significant digits, in the
// form of the word width.
void Calculator::WriteRounded(const DigitNumber& value, char* text) const {
    DigitNumber rounded = WorkNumber();
    RoundNumber(value, rounded, kRestingPrecision);
    FormatForWidth(rounded, text, m_word);
}

// The row of the input radix shows the digits exactly as typed, fraction zeros included;
// the other row shows the value normalised (and, in hexadecimal, fitted to the word).
void Calculator::RefreshTyping(DisplayState& display) const {
    FormatNumber(m_state.entry, display.RowText(m_settings.radix == 10 ? Row::Decimal : Row::Hex),
                 kRowBufferSize, Notation::Automatic, NoAppendedExponent, 0, kRestingPrecision);
    DigitNumber word = WorkNumber();
    if (m_settings.radix == 10) {
        word = WordOf(m_state.entry, m_word);
        WriteRounded(word, display.RowText(Row::Hex));
    } else {
        DigitNumber decimal = WorkNumber();
        word = m_state.entry;
        FitWidth(word,
                 m_word); // works on the typed digits: F, F in the signed 2-digit word reads -1
        ConvertRadix(word, 10, decimal, kRestingPrecision);
        WriteRounded(decimal, display.RowText(Row::Decimal));
    }
    display.pattern =
        Format().HasWord() ? std::optional(PatternOfWord(word, m_word)) : std::nullopt;
}

// A finished value in the entry (after MR, a root, +/-, ...). With the synchronised decimal
// value it is already the decimal reading of its word.
void Calculator::RefreshSetValue(DisplayState& display) const {
    DigitNumber word = WorkNumber();
    DigitNumber decimal = WorkNumber();
    if (m_settings.radix == 10) {
        WriteRounded(m_state.entry, display.RowText(Row::Decimal));
        word = WordOf(m_state.entry, m_word);
        WriteRounded(word, display.RowText(Row::Hex));
    } else {
        // Both rows show the word that the entry fits into.
        word = m_state.entry;
        FitWidth(word, m_word);
        WriteRounded(word, display.RowText(Row::Hex));
        ConvertRadix(word, 10, decimal, kRestingPrecision);
        WriteRounded(decimal, display.RowText(Row::Decimal));
    }
    display.pattern =
        Format().HasWord() ? std::optional(PatternOfWord(word, m_word)) : std::nullopt;
}

// The accumulator, as left by an operator or equals (and, with the synchronised decimal value,
// by FollowWordInDecimal).
void Calculator::RefreshResult(DisplayState& display) const {
    DigitNumber word = WorkNumber();
    if (m_settings.radix == 10) {
        WriteRounded(m_state.accumulator, display.RowText(Row::Decimal));
        word = WordOf(m_state.accumulator, m_word);
        WriteRounded(word, display.RowText(Row::Hex));
    } else {
        // The operation that produced the accumulator has already fitted it to the word.
        DigitNumber decimal = WorkNumber();
        word = m_state.accumulator;
        WriteRounded(word, display.RowText(Row::Hex));
        ConvertRadix(word, 10, decimal, kRestingPrecision);
        WriteRounded(decimal, display.RowText(Row::Decimal));
    }
    display.pattern =
        Format().HasWord() ? std::optional(PatternOfWord(word, m_word)) : std::nullopt;
}
