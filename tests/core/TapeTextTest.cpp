// The tape as text: the copy line, the file's line of an entry read back exactly, and damaged
// lines refused with their reason.
#include "CoreTestSupport.h"
#include "GmpOracle.h"
#include "TapeText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// A value of MaxDigits digits of the radix, the first and the last nonzero.
DigitNumber FullNumber(std::mt19937& random, int32_t radix, int32_t exponent) {
    DigitNumber number{};
    // ClearNumber gives the record its radix first; the statements after it then fill the whole
    // digit array and set the other fields around it.
    ClearNumber(number, radix);
    for (int32_t& digit : number.digits) {
        digit = static_cast<int32_t>(random() % static_cast<uint32_t>(radix));
    }
    // The loop may leave a zero in front, so the leading digit is drawn again from 1 to radix - 1,
    // which is 1 to 9 in decimal. The next line copies it to the last place, because the parser
    // refuses digits that begin or end with a zero and such a line could not be read back.
    number.digits[0] = 1 + static_cast<int32_t>(random() % static_cast<uint32_t>(radix - 1));
    number.digits[MaxDigits - 1] = number.digits[0];
    number.length = MaxDigits;
    number.exponent = exponent;
    number.negative = static_cast<int32_t>(random() % 2);
    return number;
}

// Runs the keys on a fresh calculator and returns the newest entry of its tape. The calculator
// ends with this function, so the entry leaves it by value. The check is an EXPECT because the
// ASSERT macros return without a value and do not compile in a function that returns one.
TapeEntry RecordedEntry(const Settings& settings, const std::string& keys) {
    TestCalculator t(settings);
    RunKeys(t.calculator, keys);
    EXPECT_FALSE(t.calculator.RecordedTape().Empty()) << keys;
    return t.calculator.RecordedTape().Newest(1);
}

TEST(TapeText, LinesOfAnEntry) {
    const TapeEntry sum = RecordedEntry(kDecimal, "12+3{Enter}");
    EXPECT_EQ(TapeCopyLine(sum), "12 + 3 = 15 | F");
    // The fields are the width mode, three options of 0 or 1, the input radix, the value and then
    // the copy line. The value 10:+:15:1 has radix 10, a plus sign, the digits 15 and 1 as the
    // exponent of the leading digit, so it is 1.5 * 10^1 = 15.
    EXPECT_EQ(TapeFileLine(sum), "6 0 0 0 10 10:+:15:1 12 + 3 = 15 | F");
    const TapeEntry word = RecordedEntry(Word(5, 1, 16, true, true), "1.8r-.C{Enter}");
    // The value is written as sign and magnitude, while the calculation shows the bits of the
    // word. -1.8 in hexadecimal is -1.5, shown as FFFE.8000; -1.5 - 0.75 = -2.25 is -2.4 in
    // hexadecimal, hence 16:-:24:0, and FFFD.C000 is that same value as a word.
    EXPECT_EQ(TapeFileLine(word), "5 1 1 1 16 16:-:24:0 FFFE.8000 - 0.C000 = -2.25 | FFFD.C000");
    const TapeEntry zero = RecordedEntry(kHex, "{Esc}+{Enter}");
    // A zero has no digits, so the field between its two colons is empty.
    EXPECT_EQ(TapeFileLine(zero), "6 0 0 0 16 16:+::0 0 + 0 = 0 | 0");
}

// Entries that the calculator records come back exactly from their lines.
TEST(TapeText, RecordedEntriesReadBack) {
    struct Row {
        Settings settings;
        const char* keys;
    };
    // The rows vary what the value must hold: the product of two 40-digit numbers has 80 digits,
    // 1/3 ends in neither radix, 1-1 gives zero, and .0000000001 times itself needs the exponent
    // -20. Others use word settings, leave out the second operand, or change the radix after a
    // chain.
    const Row rows[] = {
        {kDecimal, "1234567890123456789012345678901234567891*"
                   "9876543210987654321098765432109876543211{Enter}"},
        {kDecimal, "1/3{Enter}"},
        {kHex, "1/3{Enter}"},
        {kDecimal, "1-1{Enter}"},
        {kDecimal, "0r+0{Enter}"},
        {kDecimal, "1000000000000000000000000000000000000000*{Enter}"},
        {kDecimal, ".0000000001*.0000000001{Enter}"},
        {Word(0, 1, 16), "FF+1{Enter}"},
        {Word(4, 1, 10, true), "1r*3{Enter}"},
        {Word(5, 1, 16, false, true), "1.8r/3{Enter}"},
        {Word(2, 0, 16), "81:4{Enter}"},
        {kDecimal, "7%3{Enter}"},
        {kDecimal, "1+1+1{Enter}{HEX}{Enter}"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keys);
        const TapeEntry entry = RecordedEntry(row.settings, row.keys);
        std::string reason;
        const std::optional<TapeEntry> read = ParseTapeFileLine(TapeFileLine(entry), reason);
        // This must be an ASSERT, since the next line dereferences the optional. The reason and
        // the line are printed to show which field was refused.
        ASSERT_TRUE(read.has_value()) << reason << "\n" << TapeFileLine(entry);
        EXPECT_EQ(*read, entry) << TapeFileLine(entry);
        EXPECT_EQ(reason, "");
    }
}

// Seeded entries of both radices with values of up to 300 digits, zeros with either sign and
// any exponent in the range, and every format: each line reads back as the entry it came from.
TEST(TapeText, SeededEntriesReadBack) {
    // These texts are combined at random with one another and with the value, so a calculation
    // need not give the rows beside it. The parser has to accept them for their form alone,
    // without checking the arithmetic.
    const char* const kCalculations[] = {
        "1 + 2",        "FFFE.8000 AND 1.0000",         "1 + ... + 3 * 2",
        "Error / 1000", "-1.25e-5 MOD A.7C5Ae-5 ROR 3", "1.e+78 << 2 >> 1 XOR 7 OR 8 ROL 1 - 1"};
    const char* const kDecimalRows[] = {"15", "-2.375", "1.e-5", "0", "0.25", "1.52587890625e-5"};
    const char* const kHexRows[] = {"F", "FFFD.A000", "A.7C5Ae-5", "0", "-2.8", "1.8000"};
    std::mt19937 random(3030);
    for (int i = 0; i < 400; ++i) {
        TapeEntry entry;
        // The value's radix alternates with the round, while the input radix is drawn separately.
        // A decimal value therefore also meets a hexadecimal format and the reverse, and the line
        // has to carry both radices.
        const int32_t radix = i % 2 == 0 ? 10 : 16;
        entry.format.radix = random() % 2 == 0 ? 10 : 16;
        entry.format.word =
            WordRules(static_cast<int32_t>(random() % 7), random() % 2 == 0, random() % 2 == 0);
        entry.format.syncDecimal = random() % 2 == 0;
        // This case comes before the multiples of three, so rounds such as 9 and 39 give a zero as
        // well. It takes 40 of the 400 rounds; their numbers are odd, so these zeros have radix
        // 16.
        if (i % 10 == 9) {
            ClearNumber(entry.value, radix); // a zero keeps its sign flag and its exponent
            entry.value.negative = static_cast<int32_t>(random() % 2);
            entry.value.exponent = static_cast<int32_t>(random() % 199) - 99;
        } else if (i % 3 == 0) {
            // The remainder is 0 to 198, so the exponent runs from -99 to 99, which are the
            // outermost exponents that the parser accepts.
            entry.value = FullNumber(random, radix, static_cast<int32_t>(random() % 199) - 99);
        } else {
            entry.value = RandomNumber(random, radix, 40, -99, 99);
        }
        // The modulus here and in the next two lines is the length of the table; it must grow with
        // the table, or added texts would not be drawn.
        entry.calculation = kCalculations[random() % 6];
        entry.decimalRow = kDecimalRows[random() % 6];
        entry.hexRow = kHexRows[random() % 6];
        SCOPED_TRACE(TapeFileLine(entry));
        std::string reason;
        const std::optional<TapeEntry> read = ParseTapeFileLine(TapeFileLine(entry), reason);
        ASSERT_TRUE(read.has_value()) << reason;
        EXPECT_EQ(*read, entry);
        // The digits read back are those of the value, checked by another reader.
        BigInt written;
        BigInt back;
        // The comparison above relies on the equality of TapeEntry. Turning both digit strings
        // into GMP integers checks them without it; mpz_cmp gives 0 for equal integers.
        DigitsAsInteger(entry.value, written);
        DigitsAsInteger(read->value, back);
        EXPECT_EQ(mpz_cmp(written, back), 0);
    }
}

TEST(TapeText, DamagedLinesAreRefused) {
    const std::string good = "6 0 0 0 10 10:+:15:1 12 + 3 = 15 | F";
    std::string reason;
    // The undamaged line must pass first. Otherwise the rows below could be refused for something
    // they share with it and not for their own damage.
    ASSERT_TRUE(ParseTapeFileLine(good, reason).has_value()) << reason;
    struct Row {
        const char* id;
        std::string line;
        std::string reason;
    };
    const std::string fields = "the line is not an entry: it has fewer than seven fields";
    const std::string copy = "the line has no \"calculation = decimal | hexadecimal\"";
    const std::string calculation = "the calculation is not operands and operators";
    const std::string value = "the value is not radix:sign:digits:exponent";
    // The expected reasons also fix how a line is split and in what form a value is accepted. Two
    // spaces make an empty second field, so the complaint is about an option. 015 with exponent 2
    // and 150 with exponent 1 both equal 15, yet they are refused: a value has one spelling, and
    // zero is spelled without digits. In the last row the 2048 repeats of four characters alone
    // fill the 8192 allowed.
    const Row rows[] = {
        {"empty", "", fields},
        {"the version line", std::string(kTapeFileHeader), fields},
        {"cut short", "6 0 0 0 10 10:+:15:1", fields},
        {"width mode 7", "7 0 0 0 10 10:+:15:1 12 + 3 = 15 | F", "the width mode is not 0 to 6"},
        {"width mode not a number", "x 0 0 0 10 10:+:15:1 12 + 3 = 15 | F",
         "the width mode is not 0 to 6"},
        {"an option 2", "6 0 2 0 10 10:+:15:1 12 + 3 = 15 | F", "a format option is not 0 or 1"},
        {"input radix 8", "6 0 0 0 8 10:+:15:1 12 + 3 = 15 | F", "the input radix is not 10 or 16"},
        {"two spaces", "6  0 0 0 10 10:+:15:1 12 + 3 = 15 | F", "a format option is not 0 or 1"},
        {"value radix 2", "6 0 0 0 10 2:+:1:1 12 + 3 = 15 | F",
         "the value's radix is not 10 or 16"},
        {"value sign", "6 0 0 0 10 10:*:15:1 12 + 3 = 15 | F", "the value's sign is not + or -"},
        {"value field missing", "6 0 0 0 10 10:+:15 12 + 3 = 15 | F", value},
        {"value field extra", "6 0 0 0 10 10:+:15:1:2 12 + 3 = 15 | F", value},
        {"hexadecimal digit in decimal", "6 0 0 0 10 10:+:1A:1 12 + 3 = 15 | F",
         "the value's digit A is not of radix 10"},
        {"small letter", "6 0 0 0 16 16:+:1a:1 12 + 3 = 15 | F",
         "the value's digit a is not of radix 16"},
        {"digit G", "6 0 0 0 16 16:+:G:1 12 + 3 = 15 | F",
         "the value's digit G is not of radix 16"},
        {"301 digits", "6 0 0 0 10 10:+:" + std::string(301, '1') + ":1 12 + 3 = 15 | F",
         "the value has more than 300 digits"},
        {"exponent 100", "6 0 0 0 10 10:+:15:100 12 + 3 = 15 | F",
         "the value's exponent is not an integer from -99 to 99"},
        {"exponent -100", "6 0 0 0 10 10:+:15:-100 12 + 3 = 15 | F",
         "the value's exponent is not an integer from -99 to 99"},
        {"exponent beyond 32 bits", "6 0 0 0 10 10:+:15:99999999999 12 + 3 = 15 | F",
         "the value's exponent is not an integer from -99 to 99"},
        {"exponent empty", "6 0 0 0 10 10:+:15: 12 + 3 = 15 | F",
         "the value's exponent is not an integer from -99 to 99"},
        {"a leading zero digit", "6 0 0 0 10 10:+:015:2 12 + 3 = 15 | F",
         "the value's digits begin or end with a zero"},
        {"a trailing zero digit", "6 0 0 0 10 10:+:150:1 12 + 3 = 15 | F",
         "the value's digits begin or end with a zero"},
        {"a zero of one digit", "6 0 0 0 10 10:+:0:0 0 + 0 = 0 | 0",
         "the value's digits begin or end with a zero"},
        {"no equals", "6 0 0 0 10 10:+:15:1 12 + 3 15 | F", copy},
        {"no bar", "6 0 0 0 10 10:+:15:1 12 + 3 = 15 F", copy},
        {"bar before equals", "6 0 0 0 10 10:+:15:1 12 | 3 = 15", copy},
        {"an operand alone", "6 0 0 0 10 10:+:15:1 12 = 15 | F", calculation},
        {"ends with an operator", "6 0 0 0 10 10:+:15:1 12 + = 15 | F", calculation},
        {"an unknown operator", "6 0 0 0 10 10:+:15:1 12 ++ 3 = 15 | F", calculation},
        {"two operands in a row", "6 0 0 0 10 10:+:15:1 12 3 + 3 = 15 | F", calculation},
        {"begins with dots", "6 0 0 0 10 10:+:15:1 ... + 3 = 15 | F", calculation},
        {"an operand not a number", "6 0 0 0 10 10:+:15:1 1.2.3 + 3 = 15 | F", calculation},
        {"a second equals", "6 0 0 0 10 10:+:15:1 12 + 3 = 15 = 15 | F",
         "the decimal row is not a decimal number"},
        {"decimal row with a letter", "6 0 0 0 10 10:+:15:1 12 + 3 = F | F",
         "the decimal row is not a decimal number"},
        {"decimal row empty", "6 0 0 0 10 10:+:15:1 12 + 3 =  | F",
         "the decimal row is not a decimal number"},
        {"exponent without its sign", "6 0 0 0 10 10:+:15:1 12 + 3 = 1.e5 | F",
         "the decimal row is not a decimal number"},
        {"hexadecimal row", "6 0 0 0 10 10:+:15:1 12 + 3 = 15 | G",
         "the hexadecimal row is not a hexadecimal number"},
        {"trailing space", good + " ", "the hexadecimal row is not a hexadecimal number"},
        {"carriage return", good + "\r", "the line holds a character outside printable ASCII"},
        {"a tab", "6\t0 0 0 10 10:+:15:1 12 + 3 = 15 | F",
         "the line holds a character outside printable ASCII"},
        {"a byte above ASCII", "6 0 0 0 10 10:+:15:1 12 \xc3\x97 3 = 15 | F",
         "the line holds a character outside printable ASCII"},
        {"a zero byte", good + std::string(1, '\0'),
         "the line holds a character outside printable ASCII"},
        {"too long", "6 0 0 0 10 10:+:15:1 12" + Repeat(" + 3", 2048) + " = 15 | F",
         "the line is longer than 8192 characters"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The string is shared by the rows, so a message left by the previous row could otherwise
        // match this one.
        reason.clear();
        EXPECT_FALSE(ParseTapeFileLine(row.line, reason).has_value());
        EXPECT_EQ(reason, row.reason);
    }
}

// The longest line that the calculator can record still reads back: a chain at its cap of
// operands as long as a row, around a value of every digit.
TEST(TapeText, LongestEntryFits) {
    TestCalculator t(kDecimal);
    const std::string longest = "-1.234567890123456789012345678901234567890e-50";
    std::string keys = "{PASTE " + longest + "}";
    // With the first operand this enters five operands more than kMostOperands, so the chain is
    // certain to reach its cap.
    for (size_t i = 1; i < TapeChain::kMostOperands + 5; ++i) {
        keys += "+{PASTE " + longest + "}";
    }
    RunKeys(t.calculator, keys + "{Enter}");
    TapeEntry entry = t.calculator.RecordedTape().Newest(1);
    std::mt19937 random(7);
    // The recorded value is replaced in the copy by one that fills the digit array, with a
    // negative two-digit exponent, which is the longest to write.
    entry.value = FullNumber(random, 16, -99);
    const std::string line = TapeFileLine(entry);
    // The lower bound keeps the test meaningful: if the chain lost its operands, a short line
    // would pass the upper bound without testing it.
    EXPECT_GT(line.size(), 4500u);
    EXPECT_LE(line.size(), kLongestTapeLine);
    std::string reason;
    const std::optional<TapeEntry> read = ParseTapeFileLine(line, reason);
    ASSERT_TRUE(read.has_value()) << reason;
    EXPECT_EQ(*read, entry);
}

} // namespace
