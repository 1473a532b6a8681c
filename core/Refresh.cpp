// The display refresh: both rows worked out from the register on display, with the word width
// on the hexadecimal side (WordOf: the word of a decimal value), and the step before it that
// makes the decimal value follow the word (the synchronised decimal value).
#include "Calculator.h"
#include "CoreInternal.h"
#include "PrecisionContexts.h"

namespace {

// The bit pattern of the word that the hexadecimal row shows: a radix-16 number fitted to the
// word (normalised, or the entry as typed), or a zero, perhaps of radix 10.
WordBits PatternOfWord(const DigitNumber& word, WordFormat format) {
    return word.length == 0 ? 0 : PatternOf(ReadWordUnits(word, format), format);
}

} // namespace

// With the synchronised decimal value, a finished value in decimal input takes the decimal
// reading of the word that the hexadecimal row shows, so that later operations go on from the
// wrapped value: the accumulator unrounded, the entry rounded as a finished value is. A number
// being typed is never replaced, and neither is a value beyond the display range, which the
// refresh shows as "Error". Returns the word when it changed a register: the decimal reading
// is exact (a word has at most 39 decimal digits, or 5 and 16 in the 4:4 word), so it is also
// the word of the new value, and the refresh need not work it out again.
std::optional<DigitNumber> Calculator::FollowWordInDecimal() {
    if (!FollowsWordInDecimal() || !IsDrawable(ShownValue())) {
        return std::nullopt;
    }
    if (m_state.showAccumulator) {
        DigitNumber word = WordOf(m_state.accumulator, m_word);
        ConvertRadix(word, 10, m_state.accumulator, kRestingPrecision);
        return word;
    }
    if (m_state.entryState == EntryState::SetValue) {
        return FollowWordOfFinished(m_state.entry, m_word);
    }
    return std::nullopt;
}

DigitNumber FollowWordOfFinished(DigitNumber& value, const WordContext& word) {
    DigitNumber wordValue = WordOf(value, word);
    DigitNumber decimal = WorkNumber();
    ConvertRadix(wordValue, 10, decimal, kRestingPrecision);
    RoundIntoRegister(decimal, value);
    return wordValue;
}

DisplayState Calculator::Refresh(const DigitNumber* followedWord) const {
    // A value beyond the exponent range shows "Error" whenever it would be drawn, unlatched;
    // it stays in its register, so a division or a root can bring it back into range.
    if (!IsDrawable(ShownValue())) {
        return ErrorDisplay();
    }
    DisplayState display;
    display.memoryShown = m_display.memoryShown;
    display.word = m_word;
    if (m_state.showAccumulator) {
        RefreshResult(display, followedWord);
    } else if (m_state.entryState == EntryState::SetValue) {
        RefreshSetValue(display, followedWord);
    } else {
        RefreshTyping(display);
    }
    return display;
}

// Writes a value as every finished value is shown: rounded to 40 significant digits, in the
// form of the word width.
void WriteRoundedValue(const DigitNumber& value, char* text, const WordContext& word) {
    DigitNumber rounded = WorkNumber();
    RoundNumber(value, rounded, kRestingPrecision);
    FormatForWidth(rounded, text, word);
}

void Calculator::WriteRounded(const DigitNumber& value, char* text) const {
    WriteRoundedValue(value, text, m_word);
}

// The row of the input radix shows the digits exactly as typed, fraction zeros included;
// the other row shows the value normalised (and, in hexadecimal, fitted to the word).
void Calculator::RefreshTyping(DisplayState& display) const {
    FormatNumber(m_state.entry, display.RowText(m_settings.radix == 10 ? Row::Decimal : Row::Hex),
                 kRowBufferSize, Notation::Automatic, NoAppendedExponent, 0, kRestingPrecision);
    if (m_settings.radix == 10) {
        const DigitNumber word = WordOf(m_state.entry, m_word);
        WriteRounded(word, display.RowText(Row::Hex));
        SetPattern(display, word);
    } else {
        DigitNumber word = m_state.entry;
        FitWidth(word,
                 m_word); // works on the typed digits: F, F in the signed 2-digit word reads -1
        DigitNumber decimal = WorkNumber();
        ConvertRadix(word, 10, decimal, kRestingPrecision);
        WriteRounded(decimal, display.RowText(Row::Decimal));
        SetPattern(display, word);
    }
}

// A finished value in the entry (after MR, a root, +/-, ...). With the synchronised decimal
// value it is already the decimal reading of its word, followedWord.
void Calculator::RefreshSetValue(DisplayState& display, const DigitNumber* followedWord) const {
    if (m_settings.radix == 10) {
        WriteRounded(m_state.entry, display.RowText(Row::Decimal));
        const DigitNumber word =
            followedWord != nullptr ? *followedWord : WordOf(m_state.entry, m_word);
        WriteRounded(word, display.RowText(Row::Hex));
        SetPattern(display, word);
    } else {
        // Both rows show the word that the entry fits into.
        DigitNumber word = m_state.entry;
        FitWidth(word, m_word);
        WriteRounded(word, display.RowText(Row::Hex));
        DigitNumber decimal = WorkNumber();
        ConvertRadix(word, 10, decimal, kRestingPrecision);
        WriteRounded(decimal, display.RowText(Row::Decimal));
        SetPattern(display, word);
    }
}

// The accumulator, as left by an operator or equals (and, with the synchronised decimal value,
// by FollowWordInDecimal, which gives its word as followedWord).
void Calculator::RefreshResult(DisplayState& display, const DigitNumber* followedWord) const {
    if (m_settings.radix == 10) {
        WriteRounded(m_state.accumulator, display.RowText(Row::Decimal));
        const DigitNumber word =
            followedWord != nullptr ? *followedWord : WordOf(m_state.accumulator, m_word);
        WriteRounded(word, display.RowText(Row::Hex));
        SetPattern(display, word);
    } else {
        // The operation that produced the accumulator has already fitted it to the word.
        WriteRounded(m_state.accumulator, display.RowText(Row::Hex));
        DigitNumber decimal = WorkNumber();
        ConvertRadix(m_state.accumulator, 10, decimal, kRestingPrecision);
        WriteRounded(decimal, display.RowText(Row::Decimal));
        SetPattern(display, m_state.accumulator);
    }
}

// The pattern of the word shown, for the bits panel; none without a word.
void Calculator::SetPattern(DisplayState& display, const DigitNumber& word) const {
    if (Format().HasWord()) {
        display.pattern = PatternOfWord(word, Format());
    } else {
        display.pattern.reset();
    }
}
