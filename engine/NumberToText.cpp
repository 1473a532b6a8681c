// Number to text: plain, scientific and fixed-width notation, and decimal integers.
#include "DigitNumber.h"

#include <cassert>

namespace {

// Writes the decimal digits of value (at most 10, no terminator) and returns their count.
int WriteDecimal(char* text, uint32_t value) {
    char reversed[10];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int i = 0; i < count; ++i)
        text[i] = reversed[count - 1 - i];
    return count;
}

// Appends characters to a caller's buffer of a given size and never past it: a text that
// does not fit is cut, and the terminator always has a place (when the size is not 0).
class TextWriter {
public:
    TextWriter(char* text, size_t size) : m_text(text), m_size(size) {}

    // false once the buffer is full, so that long runs of zeros stop early.
    bool Put(char c) {
        if (m_size == 0 || m_used + 1 >= m_size)
            return false;
        m_text[m_used++] = c;
        return true;
    }

    void PutRepeated(char c, int64_t count) {
        for (int64_t i = 0; i < count && Put(c); ++i) {
        }
    }

    void PutUnsigned(uint32_t value) {
        char digits[10];
        const int count = WriteDecimal(digits, value);
        for (int i = 0; i < count && Put(digits[i]); ++i) {
        }
    }

    void Finish() {
        if (m_size != 0)
            m_text[m_used] = '\0';
    }

private:
    char* m_text;
    size_t m_size;
    size_t m_used = 0;
};

// The characters of the digit values 0 to 35.
constexpr char kUpperDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr char kLowerDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";

// Digit values above 35 (and any negative word of a raw record) have no character: '?'. A
// table rather than two ranges: one comparison a digit in the loops that write them.
char DigitCharacter(int32_t digit, int lowerCase) {
    if (static_cast<uint32_t>(digit) > 35)
        return '?';
    return (lowerCase != 0 ? kLowerDigits : kUpperDigits)[digit];
}

// The magnitude of a signed exponent, written with its sign character.
void PutSignedExponent(TextWriter& out, int64_t exponent) {
    out.Put(exponent < 0 ? '-' : '+');
    out.PutUnsigned(static_cast<uint32_t>(exponent < 0 ? -exponent : exponent));
}

Notation ResolveNotation(const DigitNumber& number, Notation notation,
                         const PrecisionContext& context) {
    if (notation != Notation::Automatic)
        return notation;
    if (context.fixedMode == FixedMode::Floating) {
        const int64_t limit = static_cast<int64_t>(context.totalDigits) + 1;
        return number.exponent > limit || number.exponent < -3 ? Notation::Scientific
                                                               : Notation::Plain;
    }
    return Notation::Fixed;
}

// Plain and fixed notation: every digit in place, exactly one point, "0." before a magnitude
// below 1 and zeros up to the point after digits that end above the units place. fixed
// fills the fraction to wordFraction digits, worked out by the caller, so that the plain
// text, the common one, reads no context here.
void PutPositional(TextWriter& out, const DigitNumber& number, bool fixed, int64_t wordFraction,
                   int32_t appendedExponent, int lowerCase) {
    const int64_t e = number.exponent;
    if (number.negative != 0)
        out.Put('-');
    if (e < 0) {
        out.Put('0');
        out.Put('.');
        out.PutRepeated('0', -e - 1);
    }
    // The length read once: as far as the compiler knows, the text may be the record.
    const int32_t length = number.length;
    for (int32_t i = 0; i < length; ++i) {
        if (!out.Put(DigitCharacter(number.digits[i], lowerCase)))
            break;
        if (i == e)
            out.Put('.');
    }
    if (length <= e) {
        out.PutRepeated('0', e - length + 1);
        out.Put('.');
    }

    if (!fixed && appendedExponent != NoAppendedExponent) {
        out.Put('e');
        PutSignedExponent(out, appendedExponent);
    }
    if (fixed) {
        // The fraction is filled with zeros to the word's fraction digits, never cut.
        const int64_t written = length - e - 1;
        if (wordFraction > written)
            out.PutRepeated('0', written < 0 ? wordFraction : wordFraction - written);
    }
}

// Scientific notation: the point after the first digit, even alone ("1.e-4").
void PutScientific(TextWriter& out, const DigitNumber& number, int lowerCase) {
    if (number.negative != 0)
        out.Put('-');
    out.Put(DigitCharacter(number.digits[0], lowerCase));
    out.Put('.');
    const int32_t length = number.length; // read once, as in PutPositional
    for (int32_t i = 1; i < length; ++i) {
        if (!out.Put(DigitCharacter(number.digits[i], lowerCase)))
            break;
    }
    out.Put('e');
    PutSignedExponent(out, number.exponent);
}

} // namespace

// Writes number into text, at most textSize bytes with the terminator; a longer text is
// cut. Zero is "0." in every notation. Automatic notation is scientific in a floating
// context for exponents above totalDigits + 1 or below -3, plain between them, and fixed in
// a fixed context. The fixed notation writes a negative value as the complement
// radix^intDigits - |value| when signMode is Complement: -1 in a word of 8 hexadecimal
// digits is "FFFFFFFF.". appendedExponent, unless NoAppendedExponent, is written after a
// plain text as "e+" or "e-" and its digits.
void FormatNumber(const DigitNumber& number, char* text, size_t textSize, Notation notation,
                  int32_t appendedExponent, int lowerCase, const PrecisionContext& context) {
    assert(number.length >= 0 && number.length <= MaxDigits);
    TextWriter out(text, textSize);
    if (number.length == 0) {
        out.Put('0');
        out.Put('.');
        out.Finish();
        return;
    }

    const Notation resolved = ResolveNotation(number, notation, context);
    const bool complement = resolved == Notation::Fixed &&
                            context.signMode == SignMode::Complement && number.negative != 0;
    DigitNumber word;
    const DigitNumber* shown = &number;
    if (complement) {
        // -m + radix^intDigits: the digits denote intDigits' power minus m, negative for a
        // value fitted to the word, so normalisation turns the sign over.
        CopyNumber(number, word);
        AddDigitAt(word, context.intDigits, -1);
        NormalizeNumber(word);
        shown = &word;
    }

    if (shown->length == 0) {
        out.Put('0');
        out.Put('.');
    } else if (resolved == Notation::Scientific) {
        PutScientific(out, *shown, lowerCase);
    } else {
        const int64_t wordFraction = static_cast<int64_t>(context.totalDigits) - context.intDigits;
        PutPositional(out, *shown, resolved == Notation::Fixed, wordFraction, appendedExponent,
                      lowerCase);
    }
    out.Finish();
}

int FormatDecimalInt(char* text, int32_t n) {
    assert(n >= 0);
    return WriteDecimal(text, n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n));
}
