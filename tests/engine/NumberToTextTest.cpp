// Number to text: the plain, scientific and fixed texts, the buffer bound, and decimal
// integers.
#include "TestNumbers.h"

#include <cstring>
#include <string>

namespace {

// Compares the exact characters written by FormatNumber and FormatDecimalInt with tables of
// expected texts. Most tables go through this helper, which fills a local buffer with a marker,
// formats into it and returns the text up to the terminator. The buffer test calls FormatNumber
// directly instead, because it also has to look at the bytes beyond the size it passed. Numbers
// come from record builders, so unnormalised digits and extreme exponents can be given as they
// stand.
std::string Format(const DigitNumber& number, const PrecisionContext& context = kResting,
                   Notation notation = Notation::Automatic,
                   int32_t appendedExponent = NoAppendedExponent, int lowerCase = 0) {
    char text[50];
    std::memset(text, '#', sizeof text);
    FormatNumber(number, text, sizeof text, notation, appendedExponent, lowerCase, context);
    // The bounded length keeps the read inside the buffer even if no terminator was written;
    // marker characters would then appear in the text and fail the comparison.
    return std::string(text, strnlen(text, sizeof text));
}

TEST(FormatNumber, FloatingContext) {
    struct Row {
        const char* id;
        DigitNumber number;
        std::string text;
    };
    // Automatic notation is plain for exponents from -3 to 41 and scientific outside that range,
    // whatever the radix. The exponent counts places of the number's own radix, so 1.e-4 in radix
    // 2 is 0.0001 in binary. Zero is written without a sign or exponent even when its flag is set.
    const Row rows[] = {
        {"zero", Zero(5, 1, 16), "0."},
        {"whole number", Num("12"), "12."},
        {"fraction", Num("1.5"), "1.5"},
        {"negative", Num("-1.5"), "-1.5"},
        {"below 1", Num("0.05"), "0.05"},
        {"exponent -3 is plain", Num("0.001"), "0.001"},
        {"exponent -4 is scientific", Num("0.0001"), "1.e-4"},
        {"scientific with digits", Num("0.0000125"), "1.25e-5"},
        {"trailing zeros before the point", Num("100"), "100."},
        {"exponent 41 is plain", Num("1p41"), "1" + std::string(41, '0') + "."},
        {"exponent 42 is scientific", Num("1p42"), "1.e+42"},
        {"negative scientific", Num("-1.23p47"), "-1.23e+47"},
        {"forty threes", Repeat(3, 40, -1), "0." + std::string(40, '3')},
        {"forty sixes, negative", Repeat(6, 40, -1, 10, 1), "-0." + std::string(40, '6')},
        {"exponent -3 with forty digits", Repeat(7, 40, -3, 10, 1), "-0.00" + std::string(40, '7')},
        {"radix 16 letters", Num("AB", 16), "AB."},
        {"radix 16 fraction", Num("0.8", 16), "0.8"},
        {"radix 16 scientific", Num("1p-4", 16), "1.e-4"},
        {"radix 2", Num("101", 2), "101."},
        {"radix 2 fraction", Num("0.001", 2), "0.001"},
        {"radix 2 scientific", Num("0.0001", 2), "1.e-4"},
        {"a raw typed entry is written as it stands", Raw({0, 5}, -1), "0.05"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(Format(row.number), row.text);
    }
}

TEST(FormatNumber, FixedContexts) {
    struct Row {
        const char* id;
        int32_t totalDigits;
        int32_t intDigits;
        DigitNumber number;
        std::string text;
    };
    // A negative value is written as the radix to the power intDigits plus the value: with two
    // digits, -5 becomes 100 - 5 = FB in radix 16. That is done once, so -1FF gives -FF and keeps
    // its minus sign, and -100 gives zero. A nonzero text is filled with zeros to totalDigits -
    // intDigits fraction digits, so 1.8 in an 8, 4 word reads 1.8000; longer fractions are not
    // cut.
    const Row rows[] = {
        {"-1 in 8 digits", 8, 8, Num("-1", 16), "FFFFFFFF."},
        {"largest positive", 8, 8, Num("7FFFFFFF", 16), "7FFFFFFF."},
        {"no leading zeros", 8, 8, Num("F", 16), "F."},
        {"-128 in 2 digits", 2, 2, Num("-80", 16), "80."},
        {"-5 in 2 digits", 2, 2, Num("-5", 16), "FB."},
        {"fraction filled", 8, 4, Num("1.8", 16), "1.8000"},
        {"negative fraction", 8, 4, Num("-1.8", 16), "FFFE.8000"},
        {"whole number filled", 8, 4, Num("10", 16), "10.0000"},
        {"below 1", 8, 4, Num("0.8", 16), "0.8000"},
        {"last fraction digit", 8, 4, Num("0.0001", 16), "0.0001"},
        {"negative last fraction digit", 8, 4, Num("-0.0001", 16), "FFFF.FFFF"},
        {"zero", 8, 4, Zero(0, 1, 16), "0."},
        {"more fraction digits than the word are kept", 8, 4, Num("0.00001", 16), "0.00001"},
        {"bits of -1", 8, 8, Num("-1", 2), "11111111."},
        {"bits of -0.5", 32, 16, Num("-0.1", 2), "1111111111111111.1000000000000000"},
        {"bits of 1.5", 32, 16, Num("1.1", 2), "1.1000000000000000"},
        {"a value not fitted to the word stays negative", 2, 2, Num("-1FF", 16), "-FF."},
        {"a value of the word's size leaves a zero", 2, 2, Num("-100", 16), "0."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const PrecisionContext word = {
            50, FixedMode::Fixed, row.totalDigits, row.intDigits, SignMode::Complement, 0};
        // The text may show complement digits that differ from the stored ones, so the record is
        // compared afterwards to show that formatting did not alter it.
        const DigitNumber before = row.number;
        EXPECT_EQ(Format(row.number, word), row.text);
        EXPECT_RECORD(row.number, before);
    }
}

TEST(FormatNumber, ExplicitNotationsAndOptions) {
    struct Row {
        const char* id;
        DigitNumber number;
        Notation notation;
        int32_t appendedExponent;
        int lowerCase;
        std::string text;
    };
    // An appended exponent is written after the plain digits without moving the point: 1.5 with 7
    // gives 1.5e+7. Zero is a real exponent here and prints e+0, which is why a separate
    // NoAppendedExponent value means none. Digits 10 to 35 have letters, while 36 and 39 do not
    // and print as question marks. The lowest exponent has a magnitude one above INT32_MAX, so
    // writing it takes more than a plain int32_t negation.
    const Row rows[] = {
        {"plain with a positive exponent appended", Num("1.5"), Notation::Plain, 7, 0, "1.5e+7"},
        {"plain with a negative exponent appended", Num("-12"), Notation::Plain, -12, 0,
         "-12.e-12"},
        {"plain with zero appended", Num("3"), Notation::Plain, 0, 0, "3.e+0"},
        {"scientific ignores the appended exponent", Num("12"), Notation::Scientific, 7, 0,
         "1.2e+1"},
        {"plain below the scientific limit", Num("0.00001"), Notation::Plain, NoAppendedExponent, 0,
         "0.00001"},
        {"automatic appends too", Num("2"), Notation::Automatic, -5, 0, "2.e-5"},
        {"lower case", Num("AB.C", 16), Notation::Automatic, NoAppendedExponent, 1, "ab.c"},
        {"radix above 36 writes ?", Raw({1, 36, 39}, 2, 0, 40), Notation::Plain, NoAppendedExponent,
         0, "1??."},
        {"the lowest exponent in scientific", Num("1p-2147483648"), Notation::Scientific,
         NoAppendedExponent, 0, "1.e-2147483648"},
        {"the highest exponent in scientific", Num("-1p2147483647"), Notation::Automatic,
         NoAppendedExponent, 0, "-1.e+2147483647"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(Format(row.number, kResting, row.notation, row.appendedExponent, row.lowerCase),
                  row.text);
    }
}

TEST(FormatNumber, NeverWritesPastTheBuffer) {
    struct Row {
        const char* id;
        DigitNumber number;
        Notation notation;
        size_t size;
        std::string text;
    };
    // The size includes the terminator: 12345. is six characters and needs 7 bytes, and with 5
    // bytes only 1234 remains. The rows with extreme exponents in plain notation would run to
    // about two billion zeros, so the output has to stop at the buffer.
    const Row rows[] = {
        {"cut and terminated", Num("12345"), Notation::Automatic, 5, "1234"},
        {"exactly fits", Num("12345"), Notation::Automatic, 7, "12345."},
        {"one byte holds the terminator", Num("12345"), Notation::Automatic, 1, ""},
        {"zero in two bytes", Zero(0), Notation::Automatic, 2, "0"},
        {"scientific cut inside the exponent", Num("-1.25p-120"), Notation::Automatic, 9,
         "-1.25e-1"},
        {"a plain text of two billion zeros is cut", Num("1p-2147483648"), Notation::Plain, 50,
         "0." + std::string(47, '0')},
        {"a plain text of two billion zeros before the point", Num("1p2147483647"), Notation::Plain,
         50, "1" + std::string(48, '0')},
        {"thirty-two digits and the point", Repeat(15, 32, 31, 16), Notation::Plain, 50,
         std::string(32, 'F') + "."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Larger than every size passed below, so there are marker bytes after the permitted part
        // that must come through unchanged.
        char text[64];
        std::memset(text, '#', sizeof text);
        FormatNumber(row.number, text, row.size, row.notation, NoAppendedExponent, 0, kResting);
        EXPECT_EQ(std::string(text), row.text);
        for (size_t i = row.size; i < sizeof text; ++i)
            EXPECT_EQ(text[i], '#') << i;
    }

    // With size 0 there is no room even for a terminator, so the single byte must stay as it was.
    char untouched = '#';
    FormatNumber(Num("1"), &untouched, 0, Notation::Automatic, NoAppendedExponent, 0, kResting);
    EXPECT_EQ(untouched, '#');
}

TEST(FormatDecimalInt, WritesDigitsWithoutTerminator) {
    struct Row {
        const char* id;
        int32_t n;
        std::string text;
    };
    const Row rows[] = {
        {"zero", 0, "0"},
        {"one digit", 7, "7"},
        {"several", 1024, "1024"},
        {"largest", 2147483647, "2147483647"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The longest text has ten digits, which leaves a marker byte to check after it.
        char text[12];
        std::memset(text, '#', sizeof text);
        const int count = FormatDecimalInt(text, row.n);
        EXPECT_EQ(count, static_cast<int>(row.text.size()));
        // There is no terminator to stop at, so the returned count is the only end of the text.
        EXPECT_EQ(std::string(text, static_cast<size_t>(count)), row.text);
        EXPECT_EQ(text[count], '#');
    }
}

} // namespace
