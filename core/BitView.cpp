// The bit view: while a mouse button is held on the hexadecimal row it shows the word in bits.
#include "BitView.h"

#include "Calculator.h"
#include "CoreInternal.h"
#include "PrecisionContexts.h"

#include <cstring>

void GroupBits(const char* source, char* grouped, size_t groupedSize) {
    if (groupedSize == 0) {
        return;
    }
    size_t written = 0;
    auto put = [&](char c) {
        if (written + 1 < groupedSize) {
            grouped[written++] = c;
        }
    };
    const size_t intCount = std::strcspn(source, ".");
    // Zeros complete the leftmost group of the integer part.
    for (size_t i = intCount; i % 8 != 0; ++i) {
        put('0');
    }
    for (size_t i = 0; i < intCount; ++i) {
        put(source[i]);
        if ((intCount - i - 1) % 8 == 0 && i + 1 < intCount) {
            put(' ');
        }
    }
    if (source[intCount] == '.') {
        put('.');
        size_t fracCount = 0;
        for (const char* p = source + intCount + 1; *p != '\0'; ++p) {
            put(*p);
            ++fracCount;
            if (fracCount % 8 == 0) {
                put(' ');
            }
        }
    }
    if (written > 0 && grouped[written - 1] == ' ') {
        --written;
    }
    grouped[written] = '\0';
}

void Calculator::ShowBitView() {
    if (m_state.errorLatched) {
        return; // the row keeps "Error"
    }
    if (!Format().HasBitView()) {
        return;
    }
    const DigitNumber& shown = ShownValue();
    if (shown.length == 0 || !IsDrawable(shown)) {
        return; // beyond the range the rows keep "Error"
    }
    DigitNumber w1 = shown;
    DigitNumber w2 = WorkNumber();
    NormalizeNumber(w1); // the entry may be raw while it is typed
    if (m_settings.radix == 10) {
        // Rounded to 40 digits before the conversion (the refresh converts first).
        RoundNumber(w1, w2, kRestingPrecision);
        ConvertRadix(w2, 16, w1, kRestingPrecision);
    }
    FitWidth(w1, m_word);
    ConvertRadix(w1, 2, w2, kRestingPrecision);

    char bits[kRowBufferSize];
    char grouped[kRowBufferSize];
    if (m_settings.signBit) {
        // The word in bits, negative values as their two's complement.
        FormatForWidth(w2, bits, m_word);
        GroupBits(bits, grouped, sizeof grouped);
    } else {
        // Without a sign bit the magnitude's bits are written plainly, never in scientific
        // notation, and a negative value gets "-" in front of the groups: "-00000001.".
        const bool negative = w2.negative != 0 && w2.length > 0;
        w2.negative = 0;
        FormatNumber(w2, bits, sizeof bits, Notation::Plain, NoAppendedExponent, 0,
                     kRestingPrecision);
        grouped[0] = '-';
        GroupBits(bits, grouped + (negative ? 1 : 0), sizeof grouped - (negative ? 1 : 0));
    }
    m_display.SetRowText(Row::Hex, grouped);
    m_view.SetRowText(Row::Hex, m_display.RowText(Row::Hex));
    m_state.binaryShown = true;
}

void Calculator::EndBitView() {
    if (m_state.binaryShown) {
        ExecuteCommand(Command::Refresh); // redraws the rows and clears the flag
    }
}
