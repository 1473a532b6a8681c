// The clipboard: the copied text of each row and state, pasted texts accepted and refused in
// each radix, the digit limits, the sign and the latched error, and seeded pastes checked
// against exact conversions (GMP).
#include "Clipboard.h"
#include "CoreTestSupport.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <random>
#include <string>

namespace {

// Types the keys, then copies as Ctrl+C does: the text of the input radix's row.
std::optional<std::string> TypeThenCopy(TestCalculator& t, const std::string& keys) {
    RunKeys(t.calculator, keys);
    const Row row = t.calculator.CurrentSettings().radix == 16 ? Row::Hex : Row::Decimal;
    return TextToCopy(t.calculator.Shown().RowText(row));
}

// Picks which of the view's two rows a copy case hands to TextToCopy.
enum class Shown { Decimal, Hex };

// One copy case: a new calculator with these settings runs the keys, and the chosen row, as it
// then stands, is copied. The id is there to name the case when it fails.
struct CopyRow {
    const char* id;
    Settings settings;
    const char* keys;
    Shown row;
    // An optional keeps "copies nothing" apart from an empty text, so a row that gave "" would
    // fail the cases that expect std::nullopt.
    std::optional<std::string> copied; // nothing: the row copies nothing
};

TEST(Copy, RowTexts) {
    // A whole number loses the closing point of its row ("12." gives "12"), but the point before
    // an exponent stays ("1.e-5"). Fixed-point zeros stay too: 1.8 negated in the 4:4 word is
    // 10000 - 1.8 = FFFE.8, copied as "FFFE.8000". While the bits are shown, the hexadecimal row
    // copies them: 300 = 256 + 32 + 8 + 4 gives 0000000100101100.
    const CopyRow rows[] = {
        {"whole number", kDecimal, "12", Shown::Decimal, "12"},
        {"whole number in hexadecimal", kDecimal, "12", Shown::Hex, "C"},
        {"zero", kDecimal, "{Esc}", Shown::Decimal, "0"},
        {"negative whole number", kDecimal, "5r", Shown::Decimal, "-5"},
        {"fraction", kDecimal, "12.5", Shown::Hex, "C.8"},
        {"fraction zeros typed", kDecimal, "1.50", Shown::Decimal, "1.50"},
        {"fixed-point word", Word(5, 1, 16), "1.8r", Shown::Hex, "FFFE.8000"},
        {"scientific", kDecimal, "0.0000125r", Shown::Decimal, "-1.25e-5"},
        {"scientific whole power", kDecimal, "1/100000{Enter}", Shown::Decimal, "1.e-5"},
        {"error, decimal row", kDecimal, "1/0{Enter}", Shown::Decimal, std::nullopt},
        {"error, hexadecimal row", kDecimal, "1/0{Enter}", Shown::Hex, std::nullopt},
        {"start-up title", kDecimal, "", Shown::Decimal, std::nullopt},
        {"start-up credit", kDecimal, "", Shown::Hex, std::nullopt},
        {"bits of a word", Word(1, 1, 10), "300{BITS}", Shown::Hex, "0000000100101100"},
        {"bits of the fixed-point word", Word(5, 1, 10), "1.5{BITS}", Shown::Hex,
         "00000001.1000000000000000"},
        {"bits of a negative value without sign bit", Word(0, 0, 10), "1r{BITS}", Shown::Hex,
         "-00000001"},
        {"the decimal row beside the bits", Word(1, 1, 10), "300{BITS}", Shown::Decimal, "300"},
        {"after the release", Word(1, 1, 10), "300{BITS}{RELEASE}", Shown::Hex, "12C"},
    };
    for (const CopyRow& row : rows) {
        SCOPED_TRACE(row.id);
        // A new calculator for each case, so that a latched error or a bit view of one case cannot
        // reach the next.
        TestCalculator t(row.settings);
        RunKeys(t.calculator, row.keys);
        // The row is bound after the keys have run, and it belongs to t, so the reference holds
        // until the end of this pass.
        const std::string& text = row.row == Shown::Decimal ? t.view.decimalRow : t.view.hexRow;
        EXPECT_EQ(TextToCopy(text), row.copied) << "row: " << text;
    }
}

// A paste and the same number typed after C must leave the same rows and state.
struct PasteRow {
    // Names the case in a failure message; the test does not use it otherwise.
    const char* id;
    Settings settings;
    // Runs on both calculators, so that the paste and the typing meet the same pending operation
    // or finished value.
    const char* before; // keys before the paste
    // A std::string rather than a pointer, because some texts are put together at run time, such
    // as the one with 132 binary digits.
    std::string pasted;
    // Begins with {Esc} because an accepted paste clears the entry before it enters the digits. A
    // new row needs it as well, or the typed digits would join those left by the keys before.
    const char* typed; // the keys that type the same number
    const char* after; // keys after the paste
    const char* decimalRow;
    const char* hexRow;
};

// Some expected values worked out: after 2+3= the addition is still pending with 5 in the
// accumulator, so 10 and equals give 15, not 13. In the 4:4 word the fraction 56789 is cut to
// 5678, and 5678 / 10000 in hexadecimal is 22136 / 65536 = 0.3377685546875. In hexadecimal input
// 0b11 is the number B11 = 11 * 256 + 17 = 2833. 2^132 - 1 has exactly 40 decimal digits, the
// longest integer that still fits.
const PasteRow kAccepted[] = {
    {"plain", kDecimal, "", "123", "{Esc}123", "", "123.", "7B."},
    {"surrounding white space", kDecimal, "", " \t 42 \r\n", "{Esc}42", "", "42.", "2A."},
    {"leading plus", kDecimal, "", "+7", "{Esc}7", "", "7.", "7."},
    {"negative", kDecimal, "", "-12.5", "{Esc}12.5r", "", "-12.5", "-C.8"},
    {"negative zero", kDecimal, "", "-0", "{Esc}0r", "", "0.", "0."},
    {"begun with the point", kDecimal, "", ".5", "{Esc}.5", "", "0.5", "0.8"},
    {"ended with the point", kDecimal, "", "5.", "{Esc}5.", "", "5.", "5."},
    {"fraction zeros stay", kDecimal, "", "1.50", "{Esc}1.50", "", "1.50", "1.8"},
    {"leading zeros", kDecimal, "", "007", "{Esc}007", "", "7.", "7."},
    {"group separators", kDecimal, "", "1 234_567'890", "{Esc}1234567890", "", "1234567890.",
     "499602D2."},
    {"separators in the fraction", kDecimal, "", "0.000_001", "{Esc}0.000001", "", "0.000001",
     "1.0C6F7A0B5ED8D36B4C7F34938583621FAFC8Be-5"},
    {"forty integer digits", kDecimal, "", "1234567890123456789012345678901234567890",
     "{Esc}1234567890123456789012345678901234567890", "",
     "1234567890123456789012345678901234567890.", "3A0C92075C0DBF3B8ACBC5F96CE3F0AD2."},
    {"leading zeros do not count", kDecimal, "", "0001234567890123456789012345678901234567890",
     "{Esc}0001234567890123456789012345678901234567890", "",
     "1234567890123456789012345678901234567890.", "3A0C92075C0DBF3B8ACBC5F96CE3F0AD2."},
    {"fifty digits of pi give the first forty", kDecimal, "",
     "3.1415926535897932384626433832795028841971693993751",
     "{Esc}3.1415926535897932384626433832795028841971693993751", "",
     "3.141592653589793238462643383279502884197", "3.243F6A8885A308D313198A2E0370734495477CB"},
    {"the pending sum goes on", kDecimal, "5+", "3", "{Esc}3", "{Enter}", "8.", "8."},
    {"after equals", kDecimal, "2+3{Enter}", "10", "{Esc}10", "{Enter}", "15.", "F."},
    {"over a finished value", kDecimal, "9s", "4", "{Esc}4", "+1{Enter}", "5.", "5."},
    {"hexadecimal in either case", kHex, "", "aBcD", "{Esc}abcd", "", "43981.", "ABCD."},
    {"0x prefix", kHex, "", "0xFF", "{Esc}ff", "", "255.", "FF."},
    {"sign before the 0X prefix", kHex, "", "-0X1f", "{Esc}1fr", "", "-31.", "-1F."},
    {"h suffix", kHex, "", "1Fh", "{Esc}1f", "", "31.", "1F."},
    {"H suffix with separators", kHex, "", "dead_beefH", "{Esc}deadbeef", "", "3735928559.",
     "DEADBEEF."},
    {"hexadecimal fraction", kHex, "", "ff.8", "{Esc}ff.8", "", "255.5", "FF.8"},
    {"a 2-digit word: leading zeros do not count", Word(0, 0, 16), "", "00FF", "{Esc}00ff", "",
     "255.", "FF."},
    {"a negative value in a signed word", Word(0, 1, 16), "", "-1", "{Esc}1r", "", "-1.", "FF."},
    {"the 4:4 word cuts the fifth fraction digit", Word(5, 0, 16), "", "1234.56789",
     "{Esc}1234.56789", "", "4660.3377685546875", "1234.5678"},
    {"an integer word takes no fraction digit", Word(2, 0, 16), "", "1A.8", "{Esc}1a.8", "", "26.",
     "1A."},
    {"decimal input in a word", Word(0, 1, 10), "", "-2", "{Esc}2r", "", "-2.", "FE."},
    // Whole numbers in binary and octal, converted exactly to the input radix.
    {"binary with a separator", kDecimal, "", "0b1010_0101", "{Esc}165", "", "165.", "A5."},
    {"octal", kDecimal, "", "0o17", "{Esc}15", "", "15.", "F."},
    {"octal in hexadecimal input", kHex, "", "0o17", "{Esc}f", "", "15.", "F."},
    {"negative binary", kDecimal, "", "-0b101", "{Esc}5r", "", "-5.", "-5."},
    {"capital prefixes", kDecimal, "", "0B11", "{Esc}3", "", "3.", "3."},
    {"octal zero", kDecimal, "", "0o000", "{Esc}0", "", "0.", "0."},
    {"octal that fills the 2-digit word", Word(0, 0, 16), "", "0o377", "{Esc}ff", "", "255.",
     "FF."},
    {"0b is hexadecimal digits in hexadecimal input", kHex, "", "0b11", "{Esc}b11", "", "2833.",
     "B11."},
    {"a leading zero stays decimal", kDecimal, "", "017", "{Esc}17", "", "17.", "11."},
    {"binary of forty decimal digits", kDecimal, "", "0b" + std::string(132, '1') /* 2^132 - 1 */,
     "{Esc}5444517870735015415413993718908291383295", "",
     "5444517870735015415413993718908291383295.", "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF."},
};

TEST(Paste, AcceptedTextsEnterTheNumberAsTyped) {
    for (const PasteRow& row : kAccepted) {
        SCOPED_TRACE(row.id);
        // The first calculator takes the paste and is checked against the rows written in the
        // table, so an error shared by pasting and typing cannot pass unseen.
        TestCalculator pasted(row.settings);
        RunKeys(pasted.calculator, row.before);
        EXPECT_TRUE(PasteNumber(pasted.calculator, row.pasted));
        RunKeys(pasted.calculator, row.after);
        EXPECT_EQ(pasted.view.decimalRow, row.decimalRow);
        EXPECT_EQ(pasted.view.hexRow, row.hexRow);

        // The second calculator gets the same number by keys. The comparison goes on to the state
        // behind the rows, since two equal rows could still hide a different pending operation or
        // entry state that shows up at the next key.
        TestCalculator typed(row.settings);
        RunKeys(typed.calculator, std::string(row.before) + row.typed + row.after);
        EXPECT_EQ(pasted.view.decimalRow, typed.view.decimalRow);
        EXPECT_EQ(pasted.view.hexRow, typed.view.hexRow);
        const Calculator& p = pasted.calculator;
        const Calculator& k = typed.calculator;
        EXPECT_EQ(p.State().entryState, k.State().entryState);
        EXPECT_EQ(p.State().pendingOp, k.State().pendingOp);
        EXPECT_EQ(p.State().afterEquals, k.State().afterEquals);
        EXPECT_EQ(p.State().showAccumulator, k.State().showAccumulator);
        // Compared as descriptions, so that a mismatch prints both numbers in readable form.
        EXPECT_EQ(DescribeNumber(p.State().entry), DescribeNumber(k.State().entry));
        EXPECT_EQ(DescribeNumber(p.State().accumulator), DescribeNumber(k.State().accumulator));
    }
}

// One refused text. It has no keys of its own, because the test puts the same unfinished sum
// before all of them.
struct RefusedRow {
    const char* id;
    Settings settings;
    // Must be a std::string: the case with a zero byte passes its length of 3, whereas a plain C
    // string would end after the "1" and turn into a text that is accepted. Its literal is split
    // so that the "2" does not become part of the octal escape.
    std::string pasted;
};

// The limits are taken just past their edge: 2^133 has 41 decimal digits where 40 fit, and 0o777 =
// 511 does not fit a 2-digit word, which ends at 255. Surplus integer digits refuse the text,
// while surplus fraction digits are dropped, as the digits of pi among the accepted texts show.
// The blanks before the last "5" count towards the length limit, although surrounding white space
// is otherwise ignored.
const RefusedRow kRefused[] = {
    {"empty", kDecimal, ""},
    {"white space only", kDecimal, "  \r\n"},
    {"letters in decimal input", kDecimal, "1A"},
    {"two points", kDecimal, "1.2.3"},
    {"a point alone", kDecimal, "."},
    {"a sign and a point", kDecimal, "-."},
    {"a sign alone", kDecimal, "-"},
    {"two signs", kDecimal, "--5"},
    {"a sign after the digits", kDecimal, "5-"},
    {"white space after the sign", kDecimal, "- 5"},
    {"a separator first", kDecimal, "_5"},
    {"a separator last", kDecimal, "5_"},
    {"two separators", kDecimal, "1__000"},
    {"a separator beside the point", kDecimal, "1 .5"},
    {"a separator after the point", kDecimal, "1. 5"},
    {"a comma", kDecimal, "1,000"},
    {"a tab between digits", kDecimal, "1\t000"},
    {"full-width digits", kDecimal, "\xef\xbc\x91\xef\xbc\x92"},
    {"a zero byte", kDecimal,
     std::string("1\0"
                 "2",
                 3)},
    {"0x in decimal input", kDecimal, "0x12"},
    {"h in decimal input", kDecimal, "12h"},
    {"a letter beyond F", kHex, "1G"},
    {"the prefix and the suffix", kHex, "0x1Fh"},
    {"the sign after the prefix", kHex, "0x-1F"},
    {"the prefix alone", kHex, "0x"},
    {"the suffix alone", kHex, "h"},
    {"a separator after the prefix", kHex, "0x_FF"},
    {"a separator before the suffix", kHex, "FF_h"},
    {"octal beyond the 2-digit word", Word(0, 0, 16), "0o777"},
    {"the binary prefix alone", kDecimal, "0b"},
    {"a separator after the binary prefix", kDecimal, "0b_1"},
    {"an 8 in octal", kDecimal, "0o8"},
    {"a point in binary", kDecimal, "0b1.1"},
    {"a separator last in octal", kDecimal, "0o17_"},
    {"binary of forty-one decimal digits", kDecimal, "0b1" + std::string(133, '0')},
    {"a long run of binary digits", kDecimal, "0b" + std::string(4000, '1')},
    // Scientific texts that are not numbers of the rows' form, or lie beyond the display range.
    {"an exponent beyond the range", kDecimal, "1.e+100"},
    {"an exponent below the range", kDecimal, "1.e-100"},
    {"an exponent without digits", kDecimal, "1.5e"},
    {"an exponent without a mantissa", kDecimal, "e5"},
    {"a fractional exponent", kDecimal, "1.e2.5"},
    {"two exponents", kDecimal, "1.e2e3"},
    {"a capital E in hexadecimal input is a digit", kHex, "1E-5"},
    {"hexadecimal e without its sign is a digit", kHex, "1.5e5x"},
    // More integer digits than typing takes: pasting the first ones would give a value
    // many times smaller.
    {"44 integer digits", kDecimal, "12345678901234567890123456789012345678901234"},
    {"41 integer digits", kDecimal, "-1" + std::string(40, '0') + ".5"},
    {"41 integer digits after leading zeros", kDecimal, "000" + std::string(41, '9')},
    {"41 hexadecimal digits", kHex, "0x" + std::string(41, 'F')},
    {"three digits in the 2-digit word", Word(0, 0, 16), "FFF"},
    {"seventeen digits in the 16-digit word", Word(3, 1, 16), "1_0000_0000_0000_0000h"},
    {"five integer digits in the 4:4 word", Word(5, 0, 16), "12345.6"},
    // Texts longer than any number, refused whatever they hold.
    {"a text one character too long", kDecimal, std::string(kLongestPaste, ' ') + "5"},
    {"a megabyte of fraction digits", kDecimal, "0." + std::string(1 << 20, '1')},
};

// A number in the scientific form that Copy gives is entered as a finished value, as MR enters
// one, with the value the row showed: typing then starts a new number, a pending operation
// goes on, and in hexadecimal input the value is fitted to the word.
struct ScientificRow {
    // Names the case in a failure message.
    const char* id;
    Settings settings;
    // Leaves a pending operation or a typed number for the paste to meet.
    const char* before; // keys before the paste
    const char* pasted;
    const char* after; // keys after the paste
    const char* decimalRow;
    const char* hexRow;
};

// In hexadecimal input the exponent counts powers of 16: A.8e+2 is 10.5 * 256 = 2688. F.Fe+1 is FF
// = 255, which the signed 2-digit word reads as -1. The exponent mark there is a small e with a
// sign; a capital E is a digit, which is why 1E-5 stands among the refused texts.
const ScientificRow kScientific[] = {
    {"a copied decimal row", kDecimal, "", "1.e-5", "", "1.e-5",
     "A.7C5AC471B4784230FCF80DC33721D53CDDD6E05e-5"},
    {"negative", kDecimal, "", "-6.25e-2", "", "-0.0625", "-0.1"},
    {"an exponent of the usual forms", kDecimal, "", " 1.5E3 ", "", "1500.", "5DC."},
    {"an exponent without its sign", kDecimal, "", "25e-1", "", "2.5", "2.8"},
    {"typing afterwards starts anew", kDecimal, "", "1.e+3", "7", "7.", "7."},
    {"a pending operation goes on", kDecimal, "5+", "1.e+2", "{Enter}", "105.", "69."},
    {"hexadecimal", kHex, "", "A.8e+2", "", "2688.", "A80."},
    {"a copied hexadecimal row", kHex, "", "A.7C5Ae-5", "", "9.99998883344233036041259765625e-6",
     "A.7C5Ae-5"},
    {"fitted to the signed word", Word(0, 1, 16), "", "F.Fe+1", "", "-1.", "FF."},
    {"a zero mantissa", kDecimal, "7", "0.e+5", "", "0.", "0."},
};

TEST(Paste, ScientificTextsEnterTheValue) {
    for (const ScientificRow& row : kScientific) {
        SCOPED_TRACE(row.id);
        TestCalculator t(row.settings);
        RunKeys(t.calculator, row.before);
        EXPECT_TRUE(PasteNumber(t.calculator, row.pasted));
        // Checked before the closing keys run, because a digit among them starts a new entry and
        // replaces this state.
        EXPECT_EQ(t.calculator.State().entryState, EntryState::SetValue);
        RunKeys(t.calculator, row.after);
        EXPECT_EQ(t.view.decimalRow, row.decimalRow);
        EXPECT_EQ(t.view.hexRow, row.hexRow);
    }
}

// Every row in scientific form that Copy gives pastes back as the same row: products and
// quotients by 10^39 (16^39 in hexadecimal input) in both radices.
TEST(Paste, CopiedScientificRowsPasteBack) {
    std::mt19937 random(1e5);
    for (int i = 0; i < 200; ++i) {
        const Settings settings = i % 2 == 0 ? kDecimal : kHex;
        const bool hex = settings.radix == 16;
        std::string keys;
        for (int d = 0, length = 5 + static_cast<int>(random() % 16); d < length; ++d) {
            keys += "123456789abcdef"[random() % (hex ? 15 : 9)];
        }
        keys += random() % 2 == 0 ? "/" : "*";
        keys += "1" + std::string(39, '0') + "{Enter}"; // far beyond or below 40 digits
        if (random() % 2 == 0) {
            keys += "r";
        }
        SCOPED_TRACE("keys: " + keys);
        TestCalculator source(settings);
        const std::optional<std::string> copied = TypeThenCopy(source, keys);
        ASSERT_TRUE(copied.has_value());
        ASSERT_NE(copied->find('e'), std::string::npos);
        TestCalculator target(settings);
        ASSERT_TRUE(PasteNumber(target.calculator, *copied)) << "copied: " << *copied;
        EXPECT_EQ(target.view.decimalRow, source.view.decimalRow);
        EXPECT_EQ(target.view.hexRow, source.view.hexRow);
    }
}

// A refused text runs no command at all: not even C, so the rows are not drawn again and the
// pending operation and the typed number stay.
TEST(Paste, RefusedTextsChangeNothing) {
    for (const RefusedRow& row : kRefused) {
        SCOPED_TRACE(row.id);
        TestCalculator t(row.settings);
        // Leaves an addition pending and a number half typed, so that a stray C or digit from a
        // refused text would show. The same keys work for each of the settings in the table, as 5
        // + 3 is 8 in both radices.
        RunKeys(t.calculator, "5+3");
        const int writes = t.view.rowWrites;
        // A copy, not a reference, so that it still holds the old entry if the paste changes the
        // register.
        const DigitNumber entry = t.calculator.State().entry;
        EXPECT_FALSE(PasteNumber(t.calculator, row.pasted));
        EXPECT_EQ(t.view.rowWrites, writes);
        EXPECT_EQ(t.calculator.State().entryState, EntryState::IntegerDigits);
        EXPECT_EQ(t.calculator.State().pendingOp, Operator::Add);
        EXPECT_EQ(DescribeNumber(t.calculator.State().entry), DescribeNumber(entry));
        // Finishes the sum as a last proof that both the 5 and the 3 outlived the refused paste.
        RunKeys(t.calculator, "{Enter}");
        EXPECT_EQ(t.view.decimalRow, "8.");
    }
}

// An accepted paste is one operation however long its text: C writes "0." on both rows and
// the one refresh at the end writes both rows again, with no refresh per digit.
TEST(Paste, OneRefreshWhateverTheLength) {
    TestCalculator t(kDecimal);
    RunKeys(t.calculator, "5+");
    // Exactly kLongestPaste characters: two for "3." and the rest ones. This is the longest text
    // taken; one character more is refused.
    const std::string text = "3." + std::string(kLongestPaste - 2, '1');
    const int writes = t.view.rowWrites;
    EXPECT_TRUE(PasteNumber(t.calculator, text));
    EXPECT_LE(t.view.rowWrites - writes, 4);
    // Of all the ones pasted, 39 stay, which with the 3 make the 40 digits an entry holds.
    EXPECT_EQ(t.view.decimalRow, "3.111111111111111111111111111111111111111");
    RunKeys(t.calculator, "{Enter}");
    // The addition begun before the paste is still pending: 5 + 3.11... = 8.11...
    EXPECT_EQ(t.view.decimalRow, "8.111111111111111111111111111111111111111");
}

// Nothing is pasted while "Error" is latched; C would act as AC there.
TEST(Paste, NothingWhileAnErrorIsLatched) {
    TestCalculator t(kDecimal);
    RunKeys(t.calculator, "5[1/0{Enter}");
    const int writes = t.view.rowWrites;
    EXPECT_FALSE(PasteNumber(t.calculator, "12"));
    EXPECT_EQ(t.view.rowWrites, writes);
    EXPECT_TRUE(t.calculator.State().errorLatched);
    EXPECT_EQ(t.view.decimalRow, "Error");
    EXPECT_EQ(t.view.hexRow, "Error");
    RunKeys(t.calculator, "{AC}");
    // The same text is accepted once AC has released the error, so the refusal above came from the
    // latch and not from the text.
    EXPECT_TRUE(PasteNumber(t.calculator, "12"));
    EXPECT_EQ(t.view.decimalRow, "12.");
}

// The pasted text in another dress: random separators, letter case, sign, prefix or suffix.
std::string Dress(const std::string& digits, std::mt19937& random, bool hex) {
    // Builds the text from the inside out: digits with separators, then the prefix or suffix, then
    // the sign, then white space. For example "ab12" may become "  +0xA b12\n". The value never
    // changes, so the caller can compare with the bare digits.
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i) {
        char c = digits[i];
        if (hex && random() % 2 == 0) {
            // The cast to unsigned char is needed because toupper is undefined for negative values
            // other than EOF.
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        text += c;
        // A separator goes only between two digits and at most one per gap, since one at either
        // end or two in a row would make the paste refused.
        if (i + 1 < digits.size() && random() % 5 == 0) {
            text += " _'"[random() % 3];
        }
    }
    if (hex) {
        // One draw chooses prefix, suffix or neither, because a text with both is refused.
        switch (random() % 3) {
        case 0: text = "0x" + text; break;
        case 1: text += "h"; break;
        default: break;
        }
    }
    // Comes after the prefix has been added: "+0x1F" is a valid order, whereas a sign behind the
    // prefix is refused.
    if (random() % 2 == 0) {
        text = "+" + text;
    }
    return "  " + text + "\n";
}

// Whole numbers pasted in one radix show the exact value in the other: hexadecimal words of
// 32 digits in decimal (at most 39 digits, all shown), decimal numbers of up to 40 digits in
// hexadecimal (at most 34 digits).
TEST(Paste, RandomWholeNumbersAgainstGmp) {
    std::mt19937 random(20260214);
    for (int i = 0; i < 300; ++i) {
        const bool hex = i % 2 == 0;
        const int radix = hex ? 16 : 10;
        // 1 to 32 digits in hexadecimal and 1 to 40 in decimal, so the longest numbers just fill
        // the word or the entry.
        const int length = 1 + static_cast<int>(random() % (hex ? 32 : 40));
        std::string digits;
        for (int d = 0; d < length; ++d) {
            // Leading zeros may occur here. Neither the rows nor GMP's text keeps them, so the two
            // still agree, down to "0." for a number of zeros alone.
            digits += "0123456789abcdef"[random() % static_cast<unsigned>(radix)];
        }
        const std::string text = Dress(digits, random, hex);
        SCOPED_TRACE("pasted: " + text);

        // The sign bit is off, so a 32-digit number that begins with 8 or more stays positive, as
        // it is for GMP.
        TestCalculator t(hex ? Word(4, 0, 16) : kDecimal);
        ASSERT_TRUE(PasteNumber(t.calculator, text));
        // Read from the bare digits, not from the dressed text, so the expected value does not
        // depend on how the paste is parsed.
        const mpz_class value(digits, radix);
        // Rows close a whole number with a point, which GMP does not write.
        std::string decimal = value.get_str(10) + ".";
        std::string hexText = value.get_str(16) + ".";
        // GMP writes the hexadecimal digits in small letters, the row in capitals.
        for (char& c : hexText) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        EXPECT_EQ(t.view.decimalRow, decimal);
        EXPECT_EQ(t.view.hexRow, hexText);
    }
}

// The digits that typing the text stores: all but the leading zeros of the integer part.
int TypedDigits(const std::string& text) {
    int count = 0;
    // True until the point or the first digit other than zero. In "0.00869" the zero before the
    // point is skipped, but the two after it count, which gives 5 digits.
    bool leading = true;
    for (const char c : text) {
        if (c == '.') {
            leading = false;
        } else if (std::isxdigit(static_cast<unsigned char>(c)) && !(leading && c == '0')) {
            leading = false;
            ++count;
        }
    }
    return count;
}

// What Ctrl+C copies from the row of the input radix pastes back to the same row.
TEST(Paste, CopiedRowsPasteBack) {
    std::mt19937 random(7);
    const char* operators = "+-*/";
    for (int i = 0; i < 200; ++i) {
        const Settings settings = i % 2 == 0 ? kDecimal : kHex;
        const bool hex = settings.radix == 16;
        std::string keys;
        for (int n = 0; n < 3; ++n) {
            if (n > 0) {
                keys += operators[random() % 4];
            }
            const int length = 1 + static_cast<int>(random() % 12);
            for (int d = 0; d < length; ++d) {
                keys += "0123456789abcdef"[random() % (hex ? 16 : 10)];
            }
        }
        keys += "{Enter}";
        if (random() % 3 == 0) {
            keys += "r";
        }
        SCOPED_TRACE("keys: " + keys);
        TestCalculator source(settings);
        const std::optional<std::string> copied = TypeThenCopy(source, keys);
        ASSERT_TRUE(copied.has_value());
        if (TypedDigits(*copied) > 40) {
            continue; // "0.00869..." with 40 significant digits: typing keeps only 40 digits
        }
        TestCalculator target(settings);
        ASSERT_TRUE(PasteNumber(target.calculator, *copied)) << "copied: " << *copied;
        const std::string& pastedRow = hex ? target.view.hexRow : target.view.decimalRow;
        EXPECT_EQ(pastedRow, hex ? source.view.hexRow : source.view.decimalRow);
    }
}

} // namespace
