// Key sequences through the core, as the window sends them: the rows and the indicator after
// each sequence. Keys are read by the window's key mapping, plus the brace tokens of
// tavolin-keys for the buttons that have no key.
#include "CoreTestSupport.h"

#include <gtest/gtest.h>

namespace {

// One key sequence with the state it starts from and the three texts it must end in. The texts are
// compared character by character, so a row fails on a missing trailing point or a lost fraction
// zero even when the number is right.
struct KeyRow {
    const char* id;
    // The settings before the first key. Keys such as {HEX} or {SETTINGS ...} can change them on
    // the way, so the expected texts belong to the settings at the end of the sequence.
    Settings settings;
    // Passed whole to RunKeys. A backslash is the memory recall key and has to be written twice in
    // the literal, so "5[{AC}\\" ends in a single key.
    const char* keys;
    const char* decimalRow;
    // Besides hexadecimal digits this row carries the binary pattern after {BITS}, "Error", and at
    // start-up the credit text.
    const char* hexRow;
    const char* indicator; // "M" or "-"
};

// Each row gets a calculator of its own, so no memory, pending operator or latched error passes
// from one row to the next, and rows can be added or reordered freely. The checks are EXPECT,
// which lets one run report each wrong text of each row.
void RunTable(const KeyRow* rows, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const KeyRow& row = rows[i];
        SCOPED_TRACE(row.id);
        TestCalculator t(row.settings);
        RunKeys(t.calculator, row.keys);
        EXPECT_EQ(t.view.decimalRow, row.decimalRow) << "keys: " << row.keys;
        EXPECT_EQ(t.view.hexRow, row.hexRow) << "keys: " << row.keys;
        EXPECT_EQ(t.view.Indicator(), row.indicator) << "keys: " << row.keys;
    }
}

// The count comes from sizeof, so the argument must be the array itself. Given a pointer the macro
// would still compile, but it would divide the pointer's size by the row's size and run the wrong
// number of rows.
#define RUN_TABLE(rows) RunTable(rows, sizeof(rows) / sizeof((rows)[0]))

// Rows marked "(kept, Kn)" pin down behaviour that is kept on purpose although it looks like a
// fault; docs/ODDITIES.md gives the reason of each.

const KeyRow kEntryRows[] = {
    {"two digits", kDecimal, "12", "12.", "C.", "-"},
    {"leading zeros are not stored", kDecimal, "000", "0.", "0.", "-"},
    {"leading zeros then a fraction", kDecimal, "000.5", "0.5", "0.8", "-"},
    {"fraction zeros stay while typing", kDecimal, "1.50", "1.50", "1.8", "-"},
    {"a second point changes nothing", kDecimal, "1..5", "1.5", "1.8", "-"},
    {"the point alone", kDecimal, ".", "0.", "0.", "-"},
    {"begun with the point", kDecimal, ".05", "0.05", "0.0CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCD",
     "-"},
    {"the forty-first digit is dropped", kDecimal, "11111111111111111111111111111111111111111",
     "1111111111111111111111111111111111111111.", "343E8374E9884154BF837B571C71C71C7.", "-"},
    {"forty digits with the fraction", kDecimal, "1.2345678901234567890123456789012345678901234",
     "1.234567890123456789012345678901234567890", "1.3C0CA428C59FB71A7BE16B6B6D5B143C48089D", "-"},
    {"letters are ignored in decimal", kDecimal, "1aF", "1.", "1.", "-"},
    {"hexadecimal letters", kHex, "1aF", "431.", "1AF.", "-"},
    {"hexadecimal forty digits", kHex, "11111111111111111111111111111111111111111",
     "9.74334424887268612135789888477522013104e+46", "1111111111111111111111111111111111111111.",
     "-"},
    {"2-digit word takes two digits", Word(0, 0, 16), "fff", "255.", "FF.", "-"},
    {"8-digit word takes eight digits", Word(2, 0, 16), "123456789", "305419896.", "12345678.",
     "-"},
    {"4-digit word takes four digits", Word(1, 0, 16), "123456", "4660.", "1234.", "-"},
    {"16-digit word takes sixteen digits", Word(3, 0, 16), "123456789abcdef01",
     "1311768467463790320.", "123456789ABCDEF0.", "-"},
    {"32-digit word takes thirty-two digits", Word(4, 0, 16), "111111111111111111111111111111111",
     "22685491128062564230891640495451214097.", "11111111111111111111111111111111.", "-"},
    {"hexadecimal forty digits with the fraction", kHex,
     "1.1111111111111111111111111111111111111111", "1.066666666666666666666666666666666666667",
     "1.111111111111111111111111111111111111111", "-"},
    {"integer word takes no fraction digit", Word(0, 0, 16), "f.1", "15.", "F.", "-"},
    {"4:4 word takes four and four", Word(5, 0, 16), "12345.67890", "4660.4044342041015625",
     "1234.6789", "-"},
    {"4:4 word, begun with the point", Word(5, 0, 16), ".00018", "1.52587890625e-5", "0.0001", "-"},
    {"C clears the entry", kDecimal, "12{Esc}", "0.", "0.", "-"},
    {"C keeps the calculation", kDecimal, "3+12{Esc}4{Enter}", "7.", "7.", "-"},
    {"AC drops the pending operator", kDecimal, "3+12{AC}4{Enter}", "4.", "4.", "-"},
};

// Entry is limited by digits, not by value. Floating input takes forty, the integer and fraction
// digits together, so one integer digit leaves room for 39 after the point. Words 0 to 4 take 2,
// 4, 8, 16 and 32 digits, and word 5 takes four on each side: ".00018" stops at 0.0001, which is
// 1/65536 or 1.52587890625e-5. C removes the entry but not the calculation, so 3+12{Esc}4 gives 7,
// while AC drops both and leaves 4.
TEST(KeySequence, NumberEntry) { RUN_TABLE(kEntryRows); }

// Backspace takes back the last digit or point typed, and nothing of a value not typed.
const KeyRow kBackspaceRows[] = {
    {"an integer digit", kDecimal, "123{BS}", "12.", "C.", "-"},
    {"a fraction digit", kDecimal, "1.55{BS}", "1.5", "1.8", "-"},
    {"0.05 back to 0.", kDecimal, "0.05{BS}{BS}", "0.", "0.", "-"},
    {"begun with the point, back to nothing", kDecimal, ".5{BS}{BS}7", "7.", "7.", "-"},
    {"the point", kDecimal, "12.{BS}3", "123.", "7B.", "-"},
    {"the point, the fraction digits kept", kDecimal, "1.50{BS}", "1.5", "1.8", "-"},
    {"nothing left is a typed zero", kDecimal, "5+7{BS}{Enter}", "5.", "5.", "-"},
    {"the last digit, then typing", kDecimal, "5{BS}{BS}3", "3.", "3.", "-"},
    {"a typed zero stays", kDecimal, "0{BS}", "0.", "0.", "-"},
    {"after an operator, nothing", kDecimal, "12+{BS}{Enter}", "24.", "18.", "-"},
    {"after a result, nothing", kDecimal, "2+3{Enter}{BS}", "5.", "5.", "-"},
    {"after a finished value, nothing", kDecimal, "9s{BS}", "3.", "3.", "-"},
    {"a word in hexadecimal input", Word(0, 1, 16), "ff{BS}", "15.", "F.", "-"},
    {"then room for another digit", Word(0, 1, 16), "ff{BS}e", "-2.", "FE.", "-"},
    {"the 4:4 word's fraction", Word(5, 0, 16), "1.8{BS}{BS}c", "28.", "1C.", "-"},
    {"after equals with nothing pending, the typing goes on", kDecimal, "15{Enter}{BS}", "1.", "1.",
     "-"},
};

// The rows separate a number emptied by Backspace from no number at all. In 5+7{BS}{Enter} the 7
// becomes a typed zero and 5+0 gives 5; in 12+{BS}{Enter} nothing was typed, so equals takes the
// accumulator as right operand and 12+12 gives 24. Removing a digit also frees its place: in the
// signed 2-digit word FF goes back to F, then e makes FE, which is -2.
TEST(KeySequence, Backspace) { RUN_TABLE(kBackspaceRows); }

// Operators run from left to right without precedence: 2+3*4 is 5*4 = 20. Equals remembers the
// operator and its right operand, so 2+3 gives 5, then 8, then 11 on further presses. With no
// right operand typed, the accumulator stands in for it, and 2*{Enter} gives 4. A second operator
// straight after the first replaces it, so 2+*3 is 6.
const KeyRow kOperatorRows[] = {
    {"operator shows the entry", kDecimal, "12+", "12.", "C.", "-"},
    {"right operand typed", kDecimal, "12+3", "3.", "3.", "-"},
    {"equals", kDecimal, "12+3{Enter}", "15.", "F.", "-"},
    {"equals repeats", kDecimal, "2+3{Enter}{Enter}", "8.", "8.", "-"},
    {"equals repeats again", kDecimal, "2+3{Enter}{Enter}{Enter}", "11.", "B.", "-"},
    {"times equals squares", kDecimal, "2*{Enter}", "4.", "4.", "-"},
    {"plus equals doubles", kDecimal, "2+{Enter}", "4.", "4.", "-"},
    {"a number after equals starts anew", kDecimal, "2+3{Enter}4+1{Enter}", "5.", "5.", "-"},
    {"an operator after equals goes on", kDecimal, "2+3{Enter}+1{Enter}", "6.", "6.", "-"},
    {"C then a new right operand", kDecimal, "12+3{Esc}4{Enter}", "16.", "10.", "-"},
    {"equals without an operator leaves the entry open (kept, K7)", kDecimal, "5{Enter}6", "56.",
     "38.", "-"},
    {"a quarter", kDecimal, "1/4{Enter}", "0.25", "0.4", "-"},
    {"a third to forty digits", kDecimal, "1/3{Enter}",
     "0.3333333333333333333333333333333333333333", "0.5555555555555555555555555555555555555555",
     "-"},
    {"immediate execution", kDecimal, "2+3*4{Enter}", "20.", "14.", "-"},
    {"a chain of four", kDecimal, "2+3*4-5/3{Enter}", "5.", "5.", "-"},
    {"a second operator replaces the first", kDecimal, "2+*3{Enter}", "6.", "6.", "-"},
    {"a negative difference", kDecimal, "3-5{Enter}", "-2.", "-2.", "-"},
    {"hexadecimal sum", kHex, "ff+1{Enter}", "256.", "100.", "-"},
    {"the word wraps", Word(0, 0, 16), "ff+1{Enter}", "0.", "0.", "-"},
    {"the signed word turns negative", Word(0, 1, 16), "7f+1{Enter}", "-128.", "80.", "-"},
    {"32-bit word", Word(2, 1, 16), "ffffffff", "-1.", "FFFFFFFF.", "-"},
    {"the root as right operand", kDecimal, "9+s{Enter}", "12.", "C.", "-"},
};

// The word rows check the wrap in both readings. In the unsigned 8-bit word ff+1 is 256, which
// leaves 0. In the signed one 7f+1 is 128, whose pattern 80 reads as -128. Without a word the same
// ff+1 stays 256.
TEST(KeySequence, OperatorsAndEquals) { RUN_TABLE(kOperatorRows); }

// Two states show the same text. Division by zero or the root of a negative value latches the
// error: digits, radix keys and refreshes are ignored until Esc or AC. A result out of range is
// merely drawn as "Error" and typing goes on. Here 10^39 multiplied by itself is 10^78, and the
// repeat makes it 10^117; a following 2 then shows 2.
const KeyRow kErrorRows[] = {
    {"division by zero", kDecimal, "5/0{Enter}", "Error", "Error", "-"},
    {"the gate ignores digits", kDecimal, "5/0{Enter}7", "Error", "Error", "-"},
    {"the gate ignores the refresh and the radix", kDecimal, "5/0{Enter}{REFRESH}{HEX}{CODE 7}",
     "Error", "Error", "-"},
    {"the radix stayed decimal", kDecimal, "5/0{Enter}{HEX}{AC}ff", "0.", "0.", "-"},
    {"Esc acts as AC", kDecimal, "5/0{Enter}7{Esc}", "0.", "0.", "-"},
    {"after AC nothing is pending", kDecimal, "5/0{Enter}{Esc}3{Enter}", "3.", "3.", "-"},
    {"division by zero at an operator", kDecimal, "5/0+", "Error", "Error", "-"},
    {"AC then typing", kDecimal, "5/0+{AC}7", "7.", "7.", "-"},
    {"division by a typed zero fraction", kDecimal, "5/0.0{Enter}", "Error", "Error", "-"},
    {"root of a negative", kDecimal, "4rs", "Error", "Error", "-"},
    {"root of a negative is latched", kDecimal, "4rs5+", "Error", "Error", "-"},
    {"root of a zero with the sign flag (kept, K1)", kDecimal, "0rs", "Error", "Error", "-"},
    {"memory survives the error", kDecimal, "5[0rs{Esc}", "0.", "0.", "M"},
    {"out of range is not latched (kept, K4)", kDecimal,
     "1000000000000000000000000000000000000000*{Enter}{Enter}", "Error", "Error", "-"},
    {"typing after out of range", kDecimal,
     "1000000000000000000000000000000000000000*{Enter}{Enter}2", "2.", "2.", "-"},
    {"a refresh does not draw the out-of-range result", kDecimal,
     "1000000000000000000000000000000000000000*{Enter}{Enter}{REFRESH}", "Error", "Error", "-"},
    {"the range test reads a cancelled exponent (kept, K2)", kDecimal,
     "0.0000000000000000000000000000000000000011*{Enter}*0.00000000000000000001{Enter}-{Enter}",
     "Error", "Error", "-"},
    {"the cancelled result is a zero", kDecimal,
     "0.0000000000000000000000000000000000000011*{Enter}*0.00000000000000000001{Enter}-{Enter}"
     "{REFRESH}",
     "0.", "0.", "-"},
};

// The radix row proves the gate indirectly: {HEX} pressed during the latched error had no effect,
// so after AC the keys ff are still ignored as decimal input and the rows show 0. In the two rows
// on the cancelled exponent a tiny value is subtracted from itself. The result is zero, yet it
// shows "Error" until a refresh draws it as 0, so the final {REFRESH} is what tells the two rows
// apart.
TEST(KeySequence, ErrorsAndTheGate) { RUN_TABLE(kErrorRows); }

// The indicator follows the memory's value, not the use of the key: 5[5] adds and subtracts 5, and
// the zero left over hides the M. A change of sign or a root finishes the value and ends the
// equals repeat, so 2+3{Enter}r{Enter} stays at -5. MR fits the memory to the word in hexadecimal
// input: 511 is 1FF and comes back as FF, or 255.
const KeyRow kUnaryAndMemoryRows[] = {
    {"M+ lights the indicator", kDecimal, "5[", "5.", "5.", "M"},
    {"AC keeps the memory", kDecimal, "5[{AC}", "0.", "0.", "M"},
    {"MR recalls", kDecimal, "5[{AC}\\", "5.", "5.", "M"},
    {"M- back to zero hides it", kDecimal, "5[5]", "5.", "5.", "-"},
    {"M+ after equals adds the accumulator", kDecimal, "2+3{Enter}[{AC}\\", "5.", "5.", "M"},
    {"MC clears, MR then does nothing", kDecimal, "5[^{AC}\\", "0.", "0.", "-"},
    {"M- of a positive value", kDecimal, "5]{AC}\\", "-5.", "-5.", "M"},
    {"M+ twice", kDecimal, "5[[{AC}\\", "10.", "A.", "M"},
    {"MR fits the memory to the word", Word(0, 0, 10), "511[{HEX}\\", "255.", "FF.", "M"},
    {"+/- of a result", kDecimal, "2+3{Enter}r", "-5.", "-5.", "-"},
    {"+/- drops the pending addition", kDecimal, "2+3{Enter}r{Enter}", "-5.", "-5.", "-"},
    {"typing after +/- starts anew", kDecimal, "12r3", "3.", "3.", "-"},
    {"+/- in a signed word", Word(0, 1, 16), "5r", "-5.", "FB.", "-"},
    {"root of nine", kDecimal, "9s", "3.", "3.", "-"},
    {"root of two to forty digits", kDecimal, "2s", "1.41421356237309504880168872420969807857",
     "1.6A09E667F3BCC908B2FB1366EA957D3E57742DE", "-"},
    {"root of the accumulator after C (kept, K10)", kDecimal, "9+{Esc}s", "3.", "3.", "-"},
    {"+/- of the result after C (kept, K10)", kDecimal, "5*2{Enter}{Esc}r", "-10.", "-A.", "-"},
    {"hexadecimal root", kHex, "10s", "4.", "4.", "-"},
    {"root after equals drops the repeat", kDecimal, "2+2{Enter}s{Enter}", "2.", "2.", "-"},
};

// After C there is no entry, and the root and the sign change then work on the accumulator,
// although the rows show 0 at that moment. So 9+{Esc}s gives 3 from the 9 before the operator, and
// 5*2{Enter}{Esc}r gives -10.
TEST(KeySequence, UnaryAndMemory) { RUN_TABLE(kUnaryAndMemoryRows); }

// A real change of radix finishes the number on display, so 255{HEX}1 shows 1, not FF1. Pressing
// the key of the radix in use just refreshes, and 12{DEC}3 goes on to 123. A pending operator
// survives the change: 10+{HEX}5{Enter} is 15. Going to hexadecimal also fits the value to the
// word: 200 in the signed 2-digit word becomes 200 - 256 = -56.
const KeyRow kRadixRows[] = {
    {"switch with a number entered", kDecimal, "255{HEX}", "255.", "FF.", "-"},
    {"typing after the switch starts anew", kDecimal, "255{HEX}1", "1.", "1.", "-"},
    {"a pending addition goes on", kDecimal, "10+{HEX}5{Enter}", "15.", "F.", "-"},
    {"back to decimal", kDecimal, "{HEX}ff{DEC}", "255.", "FF.", "-"},
    {"a pending addition goes on in decimal", kDecimal, "{HEX}a+{DEC}5{Enter}", "15.", "F.", "-"},
    {"a fraction that has no finite form", kDecimal, "0.1{HEX}{DEC}", "0.1",
     "0.199999999999999999999999999999999999999A", "-"},
    {"the switch fits to the signed word", Word(0, 1, 10), "200{HEX}", "-56.", "C8.", "-"},
    {"the radix in use only refreshes", kDecimal, "12{DEC}3", "123.", "7B.", "-"},
    {"memory is converted", kDecimal, "255[{HEX}{AC}\\", "255.", "FF.", "M"},
    // On the way to hexadecimal the accumulator and the operand are fitted to the word (200 is
    // -56 in the signed 2-digit word, so -56 / -56 repeats as 1), the memory is not: MR fits
    // it, and without a word it comes back whole.
    {"the accumulator and the operand are fitted", Word(0, 1, 10), "200/{HEX}{Enter}", "1.", "1.",
     "-"},
    {"the accumulator is fitted", Word(0, 1, 10), "200+{HEX}", "-56.", "C8.", "-"},
    {"the memory is not fitted", Word(0, 1, 10), "511[{HEX}{SETTINGS 6 1 0 0}\\", "511.", "1FF.",
     "M"},
    // A typed hexadecimal entry changes radix as the word that the rows show.
    {"2 signed digits keep their word", Word(0, 1, 16), "80{DEC}", "-128.", "80.", "-"},
    {"2 signed digits, then on", Word(0, 1, 16), "80{DEC}*2{Enter}", "-256.", "0.", "-"},
    {"4 signed digits keep their word", Word(1, 1, 16), "8000{DEC}", "-32768.", "8000.", "-"},
    {"the signed 4:4 word keeps its word", Word(5, 1, 16), "8000.8{DEC}", "-32767.5", "8000.8000",
     "-"},
    {"2 unsigned digits", Word(0, 0, 16), "80{DEC}", "128.", "80.", "-"},
    {"4 unsigned digits", Word(1, 0, 16), "8000{DEC}", "32768.", "8000.", "-"},
    {"the unsigned 4:4 word", Word(5, 0, 16), "8000.8{DEC}", "32768.5", "8000.8", "-"},
    {"a typed value that fits", Word(0, 1, 16), "7f{DEC}", "127.", "7F.", "-"},
};

// The rows that leave hexadecimal come in signed and unsigned pairs, because the same digits must
// keep the value on display. 8000.8 is 32768.5 in the unsigned 4:4 word and 32768.5 - 65536 =
// -32767.5 in the signed one. After the switch to decimal the arithmetic is no longer wrapped:
// 80{DEC}*2{Enter} gives -256 in the decimal row, while the hexadecimal row shows the word's 8
// bits, which are 0.
TEST(KeySequence, RadixSwitches) { RUN_TABLE(kRadixRows); }

// The arguments of Word are the width mode, the sign bit, the input radix, then sync and rounding
// toward negative infinity, both off when left out. Sync decides whether decimal input keeps
// values beyond the word. With it, 200+ turns the accumulator into -56 and adding 1 gives -55;
// without it the sum is 201. The hexadecimal row is C9 both times, so the decimal row tells them
// apart. A number still being typed is not replaced.
const KeyRow kRefreshAndWordRows[] = {
    {"code 100 leaves the typing", kDecimal, "12{REFRESH}3", "123.", "7B.", "-"},
    {"an unknown code only refreshes", kDecimal, "12{CODE 18}{CODE -2147483648}{CODE 2147483647}3",
     "123.", "7B.", "-"},
    {"sync: typing is never replaced", Word(0, 1, 10, 1), "200", "200.", "C8.", "-"},
    {"sync: the operator wraps the accumulator", Word(0, 1, 10, 1), "200+", "-56.", "C8.", "-"},
    {"sync: later operations go on wrapped", Word(0, 1, 10, 1), "200+1{Enter}", "-55.", "C9.", "-"},
    {"no sync: the accumulator keeps 200", Word(0, 1, 10), "200+", "200.", "C8.", "-"},
    {"no sync: the sum", Word(0, 1, 10), "200+1{Enter}", "201.", "C9.", "-"},
    {"sync: a set value wraps", Word(0, 1, 10, 1), "200r", "56.", "38.", "-"},
    {"sync: the fraction of the 4:4 word", Word(5, 1, 10, 1), "1/3{Enter}", "0.3333282470703125",
     "0.5555", "-"},
    {"signed word while typing", Word(0, 1, 16), "ff", "-1.", "FF.", "-"},
    {"unsigned word keeps the sign", Word(0, 0, 10), "511r", "-511.", "-FF.", "-"},
    {"cut toward zero", Word(0, 1, 10), "2.5r", "-2.5", "FE.", "-"},
    {"cut toward negative infinity", Word(0, 1, 10, 0, 1), "2.5r", "-2.5", "FD.", "-"},
    {"4:4 word, a third", Word(5, 1, 10), "1/3{Enter}",
     "0.3333333333333333333333333333333333333333", "0.5555", "-"},
    {"4:4 word, minus a third", Word(5, 1, 10), "1/3{Enter}r",
     "-0.3333333333333333333333333333333333333333", "FFFF.AAAB", "-"},
    {"4:4 word, minus a third toward negative infinity", Word(5, 1, 10, 0, 1), "1/3{Enter}r",
     "-0.3333333333333333333333333333333333333333", "FFFF.AAAA", "-"},
    {"4:4 word in hexadecimal", Word(5, 1, 16), "1.8r", "-1.5", "FFFE.8000", "-"},
    {"16-digit word", Word(3, 1, 10), "12345678r", "-12345678.", "FFFFFFFFFF439EB2.", "-"},
};

// The rounding setting shows in the hexadecimal row of negative values. -2.5 cut toward zero is
// -2, or FE; toward negative infinity it is -3, or FD. In the 4:4 word a unit is 1/65536, so minus
// a third is -21845.33 units: cut to -21845 the fraction is AAAB, and to -21846 it is AAAA. An
// unsigned word keeps a minus sign instead of the complement: -511 shows as -FF.
TEST(KeySequence, RefreshAndWordWidth) { RUN_TABLE(kRefreshAndWordRows); }

// The numbers after SETTINGS are the width mode, sign bit, sync and rounding, in that order; mode
// 6 is the floating format. Confirming finishes the entry, so 12{SETTINGS 0 1 0 0}3 shows 3. In
// hexadecimal input the entry is fitted to the new word even without sync: 1FF becomes FF, read as
// -1. The decimal row of the kind turns sync on, and 300 becomes 300 - 256 = 44.
const KeyRow kSettingsRows[] = {
    {"OK makes the entry a finished value", kDecimal, "12{SETTINGS 0 1 0 0}3", "3.", "3.", "-"},
    {"OK fits the hexadecimal entry", kHex, "1ff{SETTINGS 0 1 0 0}", "-1.", "FF.", "-"},
    {"OK fits the accumulator", kHex, "1ff+{SETTINGS 0 0 0 0}", "255.", "FF.", "-"},
    {"OK while an error is latched", kDecimal, "5/0{Enter}{SETTINGS 0 1 0 0}", "Error", "Error",
     "-"},
    {"back to floating", Word(0, 1, 16), "ff{SETTINGS 6 1 0 0}", "255.", "FF.", "-"},
    {"OK with sync in decimal", kDecimal, "300{SETTINGS 0 1 1 0}", "44.", "2C.", "-"},
    {"the memory is not fitted (kept, K5)", kHex, "1ff[{SETTINGS 0 0 0 0}{SETTINGS 6 0 0 0}\\",
     "511.", "1FF.", "M"},
};

// What was lost in a narrow word does not return, but the memory never passed through it. 1FF
// stored with M+ is still 511 after a change to 8 bits and back to floating. A typed FF that read
// as -1 in the signed word becomes 255 on leaving it, unlike a radix switch, where 80 stays -128.
TEST(KeySequence, SettingsOk) { RUN_TABLE(kSettingsRows); }

// {BITS} replaces the hexadecimal row by the word in binary and leaves the decimal row as it was.
// Signed words show the two's complement, with all sixteen fraction bits in the 4:4 word: -1.5 is
// FFFE.8000. Unsigned words write a minus sign and drop trailing fraction zeros, so 1.5 ends in
// ".1". The 16-digit and 32-digit words and the floating format have no such view, and the row
// keeps its normal text.
const KeyRow kBitViewRows[] = {
    {"5 in 8 bits", Word(0, 0, 10), "5{BITS}", "5.", "00000101.", "-"},
    {"5 in 8 signed bits", Word(0, 1, 10), "5{BITS}", "5.", "00000101.", "-"},
    {"-1 in 8 signed bits", Word(0, 1, 10), "1r{BITS}", "-1.", "11111111.", "-"},
    {"255 in 8 signed bits", Word(0, 1, 10), "255{BITS}", "255.", "11111111.", "-"},
    {"the word cuts the fraction", Word(0, 1, 10), ".5{BITS}", "0.5", "00000000.", "-"},
    {"toward negative infinity", Word(0, 1, 10, 0, 1), ".5r{BITS}", "-0.5", "11111111.", "-"},
    {"300 in 16 bits", Word(1, 1, 10), "300{BITS}", "300.", "00000001 00101100.", "-"},
    {"65535 in 16 bits", Word(1, 0, 10), "65535{BITS}", "65535.", "11111111 11111111.", "-"},
    {"65535 in 16 signed bits", Word(1, 1, 10), "65535{BITS}", "65535.", "11111111 11111111.", "-"},
    {"-2 in 32 bits", Word(2, 1, 10), "2r{BITS}", "-2.", "11111111 11111111 11111111 11111110.",
     "-"},
    {"1.5 in the 4:4 word", Word(5, 1, 10), "1.5{BITS}", "1.5", "00000001.10000000 00000000", "-"},
    {"-1.5 in the 4:4 word", Word(5, 1, 10), "1.5r{BITS}", "-1.5",
     "11111111 11111110.10000000 00000000", "-"},
    {"1/16 in the 4:4 word", Word(5, 1, 10), "1/16{Enter}{BITS}", "0.0625",
     "00000000.00010000 00000000", "-"},
    {"1/3 in the 4:4 word", Word(5, 1, 10), "1/3{Enter}{BITS}",
     "0.3333333333333333333333333333333333333333", "00000000.01010101 01010101", "-"},
    {"1.5 in the unsigned 4:4 word", Word(5, 0, 10), "1.5{BITS}", "1.5", "00000001.1", "-"},
    {"hexadecimal AB", Word(0, 1, 16), "ab{BITS}", "-85.", "10101011.", "-"},
    {"hexadecimal -1", Word(0, 1, 16), "1r{BITS}", "-1.", "11111111.", "-"},
    {"unsigned -1 is written with a minus", Word(0, 0, 10), "1r{BITS}", "-1.", "-00000001.", "-"},
    {"unsigned 1/16 is written plainly", Word(5, 0, 10), "1/16{Enter}{BITS}", "0.0625",
     "00000000.0001", "-"},
    {"rounded before the conversion (kept, K3)", Word(0, 0, 10),
     "256-0.0000000000000000000000000000000000000001{Enter}{BITS}", "256.", "00000000.", "-"},
    {"the refresh converts first (kept, K3)", Word(0, 0, 10),
     "256-0.0000000000000000000000000000000000000001{Enter}", "256.", "FF.", "-"},
    {"the release shows the word again", Word(0, 1, 10), "255{BITS}{RELEASE}", "255.", "FF.", "-"},
    {"typing goes on after the release", Word(0, 1, 10), "25{BITS}{RELEASE}5", "255.", "FF.", "-"},
    {"a key while held redraws", Word(0, 1, 10), "5{BITS}6{RELEASE}", "56.", "38.", "-"},
    {"a zero register", Word(0, 1, 10), "0{BITS}", "0.", "0.", "-"},
    {"a typed zero is not a zero register", Word(0, 1, 10), "0.0{BITS}", "0.0", "00000000.", "-"},
    {"no bit view for 16 digits", Word(3, 1, 10), "5{BITS}", "5.", "5.", "-"},
    {"no bit view for 32 digits", Word(4, 1, 10), "5{BITS}", "5.", "5.", "-"},
    {"no bit view in floating", kDecimal, "5{BITS}", "5.", "5.", "-"},
    {"no bit view while latched", Word(0, 1, 10), "5/0{Enter}{BITS}", "Error", "Error", "-"},
    {"the release while latched", Word(0, 1, 10), "5/0{Enter}{BITS}{RELEASE}", "Error", "Error",
     "-"},
};

// 256 minus 10^-40 shows that the order of rounding and conversion matters. The bit view rounds
// first, gets 256, and the low 8 bits are all 0. The normal refresh converts first, cuts 255.99...
// to 255 and shows FF. Likewise an entry of "0" counts as a zero register and stays "0.", while
// "0.0" gives eight binary zeros.
TEST(KeySequence, BitView) { RUN_TABLE(kBitViewRows); }

// Edge cases where the obvious steps go wrong; each row shows the sound behaviour.
const KeyRow kMendedRows[] = {
    {"equals leaves the entry as typed", kDecimal, "100{Enter}5", "1005.", "3ED.", "-"},
    {"equals keeps the fraction zeros", kDecimal, "1.50{Enter}", "1.50", "1.8", "-"},
    {"equals then typing goes on", kDecimal, "5{Enter}6{Enter}+1{Enter}", "57.", "39.", "-"},
    {"equals then a fifth digit is refused", Word(1, 0, 16), "1000{Enter}555", "4096.", "1000.",
     "-"},
    {"equals fits the accumulator to the word", Word(0, 1, 16), "ff{Enter}{Esc}+", "-1.", "FF.",
     "-"},
    {"M+ of a typed zero", kDecimal, "0.0[", "0.", "0.", "-"},
    {"M+ of a typed zero in hexadecimal", kHex, "0.0[", "0.", "0.", "-"},
    {"M- of a typed zero, then MR and the root", kDecimal, "0.0]\\s", "0.", "0.", "-"},
    {"M- of a typed zero in hexadecimal, MR, root", kHex, "0.0]\\s", "0.", "0.", "-"},
    {"toward negative infinity only for a nonzero dropped digit", kHex, "1.0000r{SETTINGS 0 1 0 1}",
     "-1.", "FF.", "-"},
    {"toward negative infinity still rounds", kHex, "1.0001r{SETTINGS 0 1 0 1}", "-2.", "FE.", "-"},
    {"a zero with the sign flag is not complemented", Word(5, 1, 16), "0.0r", "0.", "0.", "-"},
    {"a zero with the sign flag stays zero across a switch", Word(5, 1, 16), "0.0r{DEC}", "0.",
     "0.", "-"},
    {"a zero with the sign flag is not rounded away", kHex, "0.0r{SETTINGS 0 1 0 1}", "0.", "0.",
     "-"},
    {"the root of a zero root", kDecimal, "0/5r{Enter}ss", "0.", "0.", "-"},
    {"the root of a value wrapped to zero", Word(0, 0, 10, 1), "256rs", "0.", "0.", "-"},
    {"typing after an out-of-range operator", kDecimal,
     "1000000000000000000000000000000000000000*{Enter}*10000000000000000000000+5",
     "100000000000000000000005.", "152D02C7E14AF6800005.", "-"},
};

// Equals with nothing pending keeps the entry open with its digits and its limit: 100{Enter}5
// becomes 1005, but 1000{Enter}555 in the 4-digit word takes no fifth digit. Rounding toward
// negative infinity needs a nonzero dropped digit, so -1.0000 stays -1 and -1.0001 becomes -2. In
// the last row 10^78*10^22 is out of range at the plus, and the typed operand stays open: the 5
// extends 10^22 to 10^23 + 5.
TEST(KeySequence, MendedFaults) { RUN_TABLE(kMendedRows); }

// A typed hexadecimal entry takes part in arithmetic as the word that the rows show: FFF4
// typed in the signed 16-bit word reads -12, so it divides and roots as -12, not as 65524.
// Unsigned words and values that fit are not affected.
// clang-format off
const KeyRow kTypedWordRows[] = {
    {"16 bits: the typed divisor at equals", Word(1, 1, 16), "5a0/fff4{Enter}", "-120.", "FF88.", "-"},
    {"16 bits: the typed divisor at an operator", Word(1, 1, 16), "5a0/fff4+", "-120.", "FF88.", "-"},
    {"16 bits: the repeat divides by the word", Word(1, 1, 16), "5a0/fff4{Enter}{Enter}", "10.", "A.", "-"},
    {"16 bits: the root of a typed negative word", Word(1, 1, 16), "fff4s", "Error", "Error", "-"},
    {"2 digits: the typed divisor at equals", Word(0, 1, 16), "78/f4{Enter}", "-10.", "F6.", "-"},
    {"2 digits: the typed divisor at an operator", Word(0, 1, 16), "78/f4-", "-10.", "F6.", "-"},
    {"2 digits: the repeat divides by the word", Word(0, 1, 16), "f4/fe{Enter}{Enter}", "-3.", "FD.", "-"},
    {"2 digits: the root of a typed negative word", Word(0, 1, 16), "f4s", "Error", "Error", "-"},
    {"4:4: the typed divisor at equals", Word(5, 1, 16), "5a0/fff4{Enter}", "-120.", "FF88.0000", "-"},
    {"4:4: the typed divisor at an operator", Word(5, 1, 16), "5a0/fff4*", "-120.", "FF88.0000", "-"},
    {"4:4: the repeat divides by the word", Word(5, 1, 16), "5a0/fff4{Enter}{Enter}", "10.", "A.0000", "-"},
    {"4:4: the root of a typed negative word", Word(5, 1, 16), "fff4s", "Error", "Error", "-"},
    {"4:4: a typed fraction", Word(5, 1, 16), "1/ffff.8{Enter}", "-2.", "FFFE.0000", "-"},
    {"4:4: the root of a typed negative fraction", Word(5, 1, 16), "ffff.8s", "Error", "Error", "-"},
    {"16 bits: a typed point, the fraction digit dropped", Word(1, 1, 16), "5a0/fff4.8{Enter}", "-120.", "FF88.", "-"},
    {"16 bits: the typed left operand", Word(1, 1, 16), "fff4/2{Enter}", "-6.", "FFFA.", "-"},
    {"unsigned 16 bits divide as typed", Word(1, 0, 16), "fff4/5a0{Enter}", "45.", "2D.", "-"},
    {"unsigned 16 bits root as typed", Word(1, 0, 16), "fff4s", "255.", "FF.", "-"},
};
// clang-format on

TEST(KeySequence, TypedHexadecimalEntryAsTheWord) { RUN_TABLE(kTypedWordRows); }

// A value whose exponent lies beyond 99 either way is never drawn as a number: every refresh
// shows "Error" instead, unlatched, and the value stays for a later division or root. M+ and
// M- refuse such a value and a memory that would become one.
// E40 is 10^39 (16^39 in hexadecimal input); BIG squares 2 nine times: 2^512, about 1.34e+154.
#define E40 "1000000000000000000000000000000000000000"
// A macro, so that it can be joined to the neighbouring string literals in the rows. Each squaring
// needs its own * before {Enter}; a bare second {Enter} would repeat the last right operand, and
// 2*{Enter}{Enter} gives 8 instead of 16. The final * leaves the big value in the accumulator with
// a multiplication pending, ready for the r, s or {Esc} that follows.
#define BIG "2*{Enter}*{Enter}*{Enter}*{Enter}*{Enter}*{Enter}*{Enter}*{Enter}*{Enter}*"
// clang-format off
const KeyRow kDisplayRangeRows[] = {
    {"an operator after an out-of-range result", kDecimal, E40 "*{Enter}{Enter}/", "Error", "Error", "-"},
    {"a typed divisor shows as typed", kDecimal, E40 "*{Enter}{Enter}/1000", "1000.", "3E8.", "-"},
    {"division brings it back", kDecimal, E40 "*{Enter}{Enter}/" E40 "{Enter}", "1.e+78", "8.A2DBF142DFCC7AB6E3569326C7843372A9F4D25e+64", "-"},
    {"squaring nine times", kDecimal, BIG, "Error", "Error", "-"},
    {"+/- of it", kDecimal, BIG "r", "Error", "Error", "-"},
    {"the root brings it back", kDecimal, BIG "s", "1.157920892373161954235709850086879078533e+77", "1.000000000000000000000000000000001694BE4e+64", "-"},
    {"C and typing", kDecimal, BIG "{Esc}7", "7.", "7.", "-"},
    {"M+ refuses it", kDecimal, BIG "[", "Error", "Error", "-"},
    {"the refused M+ leaves no memory across a switch", kDecimal, BIG "[{HEX}{AC}\\", "0.", "0.", "-"},
    {"M- refuses it, the memory stays", kDecimal, "5[{AC}" BIG "]{AC}\\", "5.", "5.", "M"},
    {"M+ refuses a memory beyond the range", kDecimal, "1000000000000000000000000000000000*{Enter}{Enter}[[[[[[[[[[", "Error", "Error", "M"},
    {"the memory before the refused M+", kDecimal, "1000000000000000000000000000000000*{Enter}{Enter}[[[[[[[[[[{AC}\\", "9.e+99", "1.075823B6C498A06BD3D2AB11FD78E63533A1984e+83", "M"},
    {"no bits of it", Word(0, 1, 10), E40 "*{Enter}{Enter}/{BITS}", "Error", "Error", "-"},
    {"in hexadecimal input", kHex, E40 "*{Enter}{Enter}/", "Error", "Error", "-"},
    {"division brings it back in hexadecimal", kHex, E40 "*{Enter}{Enter}/" E40 "{Enter}", "8.343699359066055009355553539724812947667e+93", "1.e+78", "-"},
};
// clang-format on
#undef E40
#undef BIG

// Being undrawable does not destroy a value. 10^117 divided by 10^39 returns as 10^78, and the
// root of 2^512 is 2^256, about 1.16e+77. The memory rows build 10^99, the largest power of ten in
// range, from 10^33 and two equals. Nine presses of M+ make 9e+99; the tenth would make 10^100 and
// is refused, so MR still brings back 9e+99.
TEST(KeySequence, AValueOutsideTheRangeIsNeverDrawn) { RUN_TABLE(kDisplayRangeRows); }

// 0.0625 multiplied by itself again and again: 16^-100 after 99 equals, far below the range.
TEST(KeySequence, ATinyValueIsNeverDrawn) {
    // 0.0625 is 1/16 and becomes the repeated operand. The first equals gives 16^-2 and each later
    // one divides by 16 again, so the count of equals is one less than the exponent reached. In
    // decimal the result is about 10^-120.
    TestCalculator t(kDecimal);
    RunKeys(t.calculator, "0.0625*" + Repeat("{Enter}", 99) + "+");
    EXPECT_EQ(t.view.decimalRow, kErrorText);
    EXPECT_EQ(t.view.hexRow, kErrorText);
    // The text alone cannot tell a latched error from an undrawable value, and the Esc below would
    // clear either one, so the flag is read directly and before that key.
    EXPECT_FALSE(t.calculator.State().errorLatched);
    RunKeys(t.calculator, "{Esc}5");
    EXPECT_EQ(t.view.decimalRow, "5.");
}

// The programmer's operators on the word: AND, OR, XOR, the shifts and Mod, and NOT. Each acts
// on the word of its operands as the hexadecimal row shows it: its bit pattern, or for Mod its
// value.
constexpr Settings kU8 = Word(0, 0, 10);
// In radix 16 the keys a to f are digits, so f0&3c can be typed here; in radix 10 those letters
// would be ignored.
constexpr Settings kU8Hex = Word(0, 0, 16);
// Fractions are cut before the bits are inverted: -7.5 becomes -7, or F9, and NOT gives 06. With
// rounding toward negative infinity it is -8, or F8, and NOT gives 07.
constexpr Settings kS8 = Word(0, 1, 10);
// The sign bit makes the right shift arithmetic. 80>1 is C0, or -64, here and 40 in the unsigned
// word; F9, which is -7, goes to -4 and not to -3.
constexpr Settings kS8Hex = Word(0, 1, 16);
// The last argument also decides Mod. F9%2 is -7 modulo 2: 1 with this setting, -1 without it.
constexpr Settings kS8HexFloor = Word(0, 1, 16, 0, 1);
// Shift counts lose their fraction, and a negative count turns the direction round: 1<2.9 is 4 and
// 8<1r is 4. An unsigned word shifts zeros in, so -1 shifted right by 16 is 0.
constexpr Settings kU16 = Word(1, 0, 10);
// Cut toward zero, the remainder has the sign of the left operand: -7%2 is -1 and 7%-2 is 1. A
// right shift by the full width leaves copies of the sign bit, so -1 stays -1.
constexpr Settings kS16 = Word(1, 1, 10);
// Here the remainder takes the sign of the right operand, the reverse of the constant above: -7%2
// is 1 and 7%-2 is -1.
constexpr Settings kS16Floor = Word(1, 1, 10, 0, 1);
constexpr Settings kS32 = Word(2, 1, 10);
constexpr Settings kU32Hex = Word(2, 0, 16);
// -1 counts as 64 one bits, so a right shift by 60 leaves four of them, or 15.
constexpr Settings kU64 = Word(3, 0, 10);
constexpr Settings kS64 = Word(3, 1, 10);
constexpr Settings kU128 = Word(4, 0, 10);
// With the sign bit, NOT of zero is -1; in the unsigned word the same 128 one bits read as 2^128 -
// 1.
constexpr Settings kS128 = Word(4, 1, 10);
constexpr Settings kS128Hex = Word(4, 1, 16);
// Operators treat the 4:4 word as 32 bits with the point in the middle, so a shift carries bits
// across it: 1.8 shifted right by one is 0.C, or 0.75.
constexpr Settings kFixedHex = Word(5, 0, 16);
constexpr Settings kSignedFixedHex = Word(5, 1, 16);
// NOT lowers the negated value by one unit of 1/65536: for 1.5 it gives -1.5 - 0.0000152587890625.
constexpr Settings kSignedFixed = Word(5, 1, 10);
// clang-format off
const KeyRow kWordOperatorRows[] = {
    {"AND", kU8Hex, "f0&3c{Enter}", "48.", "30.", "-"},
    {"XOR", kU8Hex, "5x3{Enter}", "6.", "6.", "-"},
    {"XOR with the capital key", kU8Hex, "5X3{Enter}", "6.", "6.", "-"},
    {"OR replaces AND typed before it", kU8Hex, "6&|3{Enter}", "7.", "7.", "-"},
    {"NOT of zero", kU8Hex, "0~", "255.", "FF.", "-"},
    {"NOT of zero, signed", kS8, "0~", "-1.", "FF.", "-"},
    {"NOT of a result", kS16, "53&83{Enter}~", "-18.", "FFEE.", "-"},
    {"a decimal value beyond the word", kU8, "300&255{Enter}", "44.", "2C.", "-"},
    {"an unsigned word keeps -1: its pattern is FF", kU8, "1r&240{Enter}", "240.", "F0.", "-"},
    {"NOT of a value cut toward zero", kS8, "7.5r~", "6.", "6.", "-"},
    {"NOT of a value cut toward negative infinity", Word(0, 1, 10, 0, 1), "7.5r~", "7.", "7.", "-"},
    {"NOT of the typed right operand", kU8Hex, "3+5~{Enter}", "253.", "FD.", "-"},
    {"NOT reads a typed entry as its word", Word(1, 1, 16), "fff4~", "11.", "B.", "-"},
    {"shift left", kS32, "5<1{Enter}", "10.", "A.", "-"},
    {"arithmetic shift right", kS8Hex, "80>1{Enter}", "-64.", "C0.", "-"},
    {"logical shift right", kU8Hex, "80>1{Enter}", "64.", "40.", "-"},
    {"arithmetic shift right rounds down", kS8Hex, "f9>1{Enter}", "-4.", "FC.", "-"},
    {"shift left by the width", kU8Hex, "1<8{Enter}", "0.", "0.", "-"},
    {"arithmetic shift right beyond the width", kS8Hex, "80>9{Enter}", "-1.", "FF.", "-"},
    {"a negative count shifts the other way", kU16, "8<1r{Enter}", "4.", "4.", "-"},
    {"a negative count to the left", kU8Hex, "1>1r{Enter}", "2.", "2.", "-"},
    {"a fractional count is cut", kU16, "1<2.9{Enter}", "4.", "4.", "-"},
    {"a fractional count in the 4:4 word", kSignedFixedHex, "1<1.8{Enter}", "2.", "2.0000", "-"},
    {"shift left by 16 in 16 bits", kS16, "1<16{Enter}", "0.", "0.", "-"},
    {"logical shift right by 16 in 16 bits", kU16, "1r>16{Enter}", "0.", "0.", "-"},
    {"arithmetic shift right by 16 in 16 bits", kS16, "1r>16{Enter}", "-1.", "FFFF.", "-"},
    {"a count far beyond the width", kU16, "1<100{Enter}", "0.", "0.", "-"},
    {"a count far beyond the width, the other way", kU16, "1>100r{Enter}", "0.", "0.", "-"},
    {"logical shift of an unsigned -1", kU16, "1r>1{Enter}", "32767.", "7FFF.", "-"},
    {"the bits cross the point", kFixedHex, "1.8>1{Enter}", "0.75", "0.C", "-"},
    {"NOT of zero in the signed 4:4 word", kSignedFixedHex, "0~", "-1.52587890625e-5", "FFFF.FFFF", "-"},
    {"NOT of 1.5 in the signed 4:4 word", kSignedFixed, "1.5~", "-1.5000152587890625", "FFFE.7FFF", "-"},
    {"Mod of a negative fraction", kSignedFixedHex, "1.8r%1{Enter}", "-0.5", "FFFF.8000", "-"},
    {"Mod cut toward zero", kS8Hex, "f9%2{Enter}", "-1.", "FF.", "-"},
    {"Mod toward negative infinity", kS8HexFloor, "f9%2{Enter}", "1.", "1.", "-"},
    {"Mod of a negative decimal", kS16, "7r%2{Enter}", "-1.", "FFFF.", "-"},
    {"Mod of a negative decimal toward negative infinity", kS16Floor, "7r%2{Enter}", "1.", "1.", "-"},
    {"Mod by a negative value", kS16, "7%2r{Enter}", "1.", "1.", "-"},
    {"Mod by a negative value toward negative infinity", kS16Floor, "7%2r{Enter}", "-1.", "FFFF.", "-"},
    {"Mod in an unsigned word keeps the sign", kU16, "7r%2{Enter}", "-1.", "-1.", "-"},
    {"Mod by zero latches", kU8Hex, "5%0{Enter}1", "Error", "Error", "-"},
    {"Mod by a value whose word is zero", kU8, "5%256{Enter}", "Error", "Error", "-"},
    {"Mod by a fraction below the 4:4 word's unit", Word(5, 0, 10), "5%0.00001{Enter}", "Error", "Error", "-"},
    {"Mod at an operator", kU8Hex, "5%0+", "Error", "Error", "-"},
    {"floating: AND of the values", kDecimal, "6&2{Enter}", "2.", "2.", "-"},
    {"floating: the last operator of a run, after NOT of the accumulator", kDecimal, "6&|x<>%~2{Enter}", "0.", "0.", "-"},
    {"a sum, then a shift", kU16, "1+2<3{Enter}", "24.", "18.", "-"},
    {"AND, then a sum", kU8Hex, "6&3+1{Enter}", "3.", "3.", "-"},
    {"equals repeats a shift", kU16, "1<1{Enter}{Enter}{Enter}", "8.", "8.", "-"},
    {"equals takes the accumulator as the count", kU16, "3<{Enter}", "24.", "18.", "-"},
    {"the top bit of 128 bits", kS128Hex, "1<7f{Enter}", "-170141183460469231731687303715884105728.", "80000000000000000000000000000000.", "-"},
    {"the top bit of 128 unsigned bits", kU128, "1<127{Enter}", "170141183460469231731687303715884105728.", "80000000000000000000000000000000.", "-"},
    {"NOT of zero in 128 bits", kS128, "0~", "-1.", "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF.", "-"},
    {"NOT of zero in 128 unsigned bits", kU128, "0~", "340282366920938463463374607431768211455.", "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF.", "-"},
    {"64 bits: arithmetic shift of -1", kS64, "1r>4{Enter}", "-1.", "FFFFFFFFFFFFFFFF.", "-"},
    {"64 bits: logical shift of -1", kU64, "1r>60{Enter}", "15.", "F.", "-"},
    {"32 bits: AND", kU32Hex, "ffffffff&f0f0f0f0{Enter}", "4042322160.", "F0F0F0F0.", "-"},
    {"the pending AND kept by the floating format", kU8Hex, "5&{SETTINGS 6 0 0 0}3{Enter}", "1.", "1.", "-"},
    {"the pending rotate dropped by the floating format", kU8Hex, "5:{SETTINGS 6 0 0 0}3{Enter}", "3.", "3.", "-"},
    {"the pending operator kept by another word", kU8Hex, "5&{SETTINGS 1 0 0 0}3{Enter}", "1.", "1.", "-"},
    {"a converted fraction keeps its word", Word(5, 1, 16, 1, 1), "fffe.8+1{Enter}{DEC}", "-0.5", "FFFF.8000", "-"},
};

// Each operator right after equals takes the result as its left operand; NOT ends the repeat.
const KeyRow kWordOperatorAfterEqualsRows[] = {
    {"AND", kU8, "2+3{Enter}&6{Enter}", "4.", "4.", "-"},
    {"OR", kU8, "2+3{Enter}|8{Enter}", "13.", "D.", "-"},
    {"XOR", kU8, "2+3{Enter}x1{Enter}", "4.", "4.", "-"},
    {"shift left", kU8, "2+3{Enter}<1{Enter}", "10.", "A.", "-"},
    {"shift right", kU8, "2+3{Enter}>1{Enter}", "2.", "2.", "-"},
    {"Mod", kU8, "2+3{Enter}%3{Enter}", "2.", "2.", "-"},
    {"NOT", kU8, "2+3{Enter}~", "250.", "FA.", "-"},
    {"NOT drops the repeat", kU8, "2+3{Enter}~{Enter}", "250.", "FA.", "-"},
};
// The rows of the new operations and of the operators without a word, as tavolin-keys runs
// them: --width-mode w, --sign-bit, --hex, and the script.
const KeyRow kEveryOperationRows[] = {
    {"--width-mode 0 --hex 81:1=", Word(0, 0, 16), "81:1=", "3.", "3.", "-"},
    {"--width-mode 0 --hex 81;1=", Word(0, 0, 16), "81;1=", "192.", "C0.", "-"},
    {"--width-mode 0 --sign-bit --hex 81:1=", Word(0, 1, 16), "81:1=", "3.", "3.", "-"},
    {"--width-mode 0 --hex 81:9=", Word(0, 0, 16), "81:9=", "3.", "3.", "-"},
    {"--width-mode 0 --hex 81:1r=", Word(0, 0, 16), "81:1r=", "192.", "C0.", "-"},
    {"--width-mode 0 --hex 1:1===", Word(0, 0, 16), "1:1===", "8.", "8.", "-"},
    {"--width-mode 1 --hex 8001;4=", Word(1, 0, 16), "8001;4=", "6144.", "1800.", "-"},
    {"--width-mode 5 --hex 1.8:4=", Word(5, 0, 16), "1.8:4=", "24.", "18.", "-"},
    {"--width-mode 0 --hex B5#", Word(0, 0, 16), "B5#", "5.", "5.", "-"},
    {"--width-mode 0 --hex FF#", Word(0, 0, 16), "FF#", "8.", "8.", "-"},
    {"--width-mode 4 --sign-bit 1r#", Word(4, 1, 10), "1r#", "128.", "80.", "-"},
    {"--width-mode 0 --hex 28l", Word(0, 0, 16), "28l", "2.", "2.", "-"},
    {"--width-mode 0 --hex 28t", Word(0, 0, 16), "28t", "3.", "3.", "-"},
    {"--width-mode 0 --hex 0l", Word(0, 0, 16), "0l", "8.", "8.", "-"},
    {"--width-mode 0 --hex 0t", Word(0, 0, 16), "0t", "8.", "8.", "-"},
    {"--width-mode 4 --hex 1l", Word(4, 0, 16), "1l", "127.", "7F.", "-"},
    {"--width-mode 1 --hex 1234@", Word(1, 0, 16), "1234@", "13330.", "3412.", "-"},
    {"--width-mode 0 --hex 12@", Word(0, 0, 16), "12@", "18.", "12.", "-"},
    {"--width-mode 2 --hex 12345678@", Word(2, 0, 16), "12345678@", "2018915346.", "78563412.", "-"},
    {"--width-mode 5 --hex 1.8@", Word(5, 0, 16), "1.8@", "128.00390625", "80.01", "-"},
    {"--width-mode 0 --hex 28$", Word(0, 0, 16), "28$", "20.", "14.", "-"},
    {"--width-mode 1 --hex 1$", Word(1, 0, 16), "1$", "32768.", "8000.", "-"},
    {"--width-mode 2 --sign-bit --hex 1$", Word(2, 1, 16), "1$", "-2147483648.", "80000000.", "-"},
    {"floating 5&3=", kDecimal, "5&3=", "1.", "1.", "-"},
    {"floating 5&3{Enter}", kDecimal, "5&3{Enter}", "1.", "1.", "-"},
    {"floating 1r&255=", kDecimal, "1r&255=", "255.", "FF.", "-"},
    {"floating 6r|1=", kDecimal, "6r|1=", "-5.", "-5.", "-"},
    {"floating 5x3=", kDecimal, "5x3=", "6.", "6.", "-"},
    {"floating 5~", kDecimal, "5~", "-6.", "-6.", "-"},
    {"floating 1r~", kDecimal, "1r~", "0.", "0.", "-"},
    {"floating 2.9~", kDecimal, "2.9~", "-3.", "-3.", "-"},
    {"floating 2.9r~", kDecimal, "2.9r~", "1.", "1.", "-"},
    {"floating 5<3=", kDecimal, "5<3=", "40.", "28.", "-"},
    {"floating 7r>1=", kDecimal, "7r>1=", "-4.", "-4.", "-"},
    {"floating 7>1=", kDecimal, "7>1=", "3.", "3.", "-"},
    {"floating 1<400=", kDecimal, "1<400=", "Error", "Error", "-"},
    {"floating 3<2===", kDecimal, "3<2===", "192.", "C0.", "-"},
    {"floating 7.5%2=", kDecimal, "7.5%2=", "1.5", "1.8", "-"},
    {"floating 7r%3=", kDecimal, "7r%3=", "-1.", "-1.", "-"},
    {"floating 7%3r=", kDecimal, "7%3r=", "1.", "1.", "-"},
    {"floating 1%0=", kDecimal, "1%0=", "Error", "Error", "-"},
    {"floating 1.5&1=", kDecimal, "1.5&1=", "1.", "1.", "-"},
    {"--hex FF&F=", kHex, "FF&F=", "15.", "F.", "-"},
    {"--hex A.8%3=", kHex, "A.8%3=", "1.5", "1.8", "-"},
    {"floating ff:1=", kDecimal, "ff:1=", "1.", "1.", "-"},
    {"floating 12:3=", kDecimal, "12:3=", "3.", "3.", "-"},
    {"floating 25#+3=", kDecimal, "25#+3=", "28.", "1C.", "-"},
    {"floating 12=3", kDecimal, "12=3", "123.", "7B.", "-"},
    {"floating 2+3=", kDecimal, "2+3=", "5.", "5.", "-"},
    {"floating 2+12:3=", kDecimal, "2+12:3=", "5.", "5.", "-"},
    {"floating 2+:3=", kDecimal, "2+:3=", "5.", "5.", "-"},
};

// Around those rows: each new operation in every word, counts of zero and beyond the word,
// the 4:4 word's fraction bits, chains that mix them with the other operators, and the
// floating format in hexadecimal input.
const KeyRow kEveryOperationAroundRows[] = {
    {"rotate left in 16 bits", Word(1, 0, 16), "8001:1=", "3.", "3.", "-"},
    {"rotate left in 32 bits", Word(2, 0, 16), "80000001:4=", "24.", "18.", "-"},
    {"rotate right in 64 bits", Word(3, 0, 16), "1;1=", "9223372036854775808.", "8000000000000000.", "-"},
    {"rotate right in 128 bits, signed", Word(4, 1, 16), "1;1=", "-170141183460469231731687303715884105728.", "80000000000000000000000000000000.", "-"},
    {"rotate by zero", Word(0, 0, 16), "81:0=", "129.", "81.", "-"},
    {"rotate by the width", Word(1, 0, 16), "1234:10=", "4660.", "1234.", "-"},
    {"rotate by far beyond the width", Word(0, 0, 10), "129:1000=", "129.", "81.", "-"},
    {"rotate a negative value of an unsigned word", Word(0, 0, 10), "1r:1=", "255.", "FF.", "-"},
    {"rotate the 4:4 word across the point", Word(5, 0, 16), "0.0001;1=", "32768.", "8000.", "-"},
    {"rotate by a fractional count", Word(0, 0, 16), "81:1.8=", "3.", "3.", "-"},
    {"bit count of zero", Word(2, 0, 16), "0#", "0.", "0.", "-"},
    {"bit count of -1 in 64 bits", Word(3, 1, 10), "1r#", "64.", "40.", "-"},
    {"bit count of the 4:4 word counts the fraction bits", Word(5, 0, 16), "1.8#", "2.", "2.", "-"},
    {"leading zeros of 1 in 16 bits", Word(1, 0, 16), "1l", "15.", "F.", "-"},
    {"leading zeros of a negative value", Word(2, 1, 10), "1rl", "0.", "0.", "-"},
    {"leading zeros of the 4:4 word", Word(5, 0, 16), "0.0001l", "31.", "1F.", "-"},
    {"trailing zeros of the top bit of 128", Word(4, 0, 16), "80000000000000000000000000000000t", "127.", "7F.", "-"},
    {"trailing zeros of zero in 128 bits", Word(4, 0, 16), "0t", "128.", "80.", "-"},
    {"trailing zeros of the 4:4 word's unit", Word(5, 0, 16), "0.0001t", "0.", "0.", "-"},
    {"byte swap of 64 bits", Word(3, 0, 16), "123456789ABCDEF0@", "17356517385562371090.", "F0DEBC9A78563412.", "-"},
    {"byte swap of a signed 16-bit word", Word(1, 1, 16), "80@", "-32768.", "8000.", "-"},
    {"bit reverse of 128 bits", Word(4, 0, 16), "1$", "170141183460469231731687303715884105728.", "80000000000000000000000000000000.", "-"},
    {"bit reverse of the 4:4 word", Word(5, 0, 16), "1$", "0.5", "0.8", "-"},
    {"a count after equals ends the repeat", Word(0, 0, 16), "3+4={Enter}#{Enter}", "3.", "3.", "-"},
    {"a rotate then a sum", Word(0, 0, 16), "81:1+1=", "4.", "4.", "-"},
    {"a sum then a rotate", Word(0, 0, 16), "80+1:1=", "3.", "3.", "-"},
    {"AND, a count, then a shift", Word(1, 0, 16), "FF&F0=#<1=", "8.", "8.", "-"},
    {"the rotate replaced by another operator", Word(0, 0, 16), "81:+1=", "130.", "82.", "-"},
    {"another operator replaced by the rotate", Word(0, 0, 16), "81+:1=", "3.", "3.", "-"},
    {"the pending rotate kept by another word", Word(0, 0, 16), "81:{SETTINGS 1 0 0 0}1=", "258.", "102.", "-"},
    {"floating: NOT in hexadecimal input", kHex, "FF~", "-256.", "-100.", "-"},
    {"floating: Mod in hexadecimal input", kHex, "1Fr%7=", "-3.", "-3.", "-"},
    {"floating: a shift by a negative count", kDecimal, "40<3r=", "5.", "5.", "-"},
    {"floating: AND of fractions cut toward zero", kDecimal, "7.9&3.9=", "3.", "3.", "-"},
    {"floating: OR of 1e60 and 1 keeps 50 digits", kDecimal, "1000000000000000000000000000000000000000*1000000000000000000000=|1=", "1.e+60", "9.F4F2726179A224501D762422C946590D91e+49", "-"},
    {"floating: a shift chains and repeats", kDecimal, "1<1+1=", "3.", "3.", "-"},
    {"floating: a count beeps and finishes the typed 12", kDecimal, "12#3=", "3.", "3.", "-"},
    {"floating: a rotate of nothing typed leaves the result", kDecimal, "2+3=:", "5.", "5.", "-"},
};
// clang-format on

TEST(KeySequence, WordOperators) { RUN_TABLE(kWordOperatorRows); }
// Rotate counts wrap at the width: 81 rotated left by 1 or by 9 is 03 in 8 bits, and a count of -1
// goes right to C0. For 28, binary 00101000, there are two leading and three trailing zeros, and
// reversing gives 14; a zero counts the whole width. The floating format has no width, so rotates
// and counts there merely finish the entry: 12:3= shows 3, and 25#+3= is 25+3 = 28. NOT still
// works there, as -n-1: 5 gives -6. 1<400 is 2^400, beyond 99 decimal digits, hence "Error".
TEST(KeySequence, EveryOperation) { RUN_TABLE(kEveryOperationRows); }
// In hexadecimal input the count is hexadecimal too, so 1234:10 rotates by 16 and changes nothing
// in 16 bits. The 4:4 word is rotated as one 32-bit unit: 0.0001;1 moves the lowest bit to the top
// and gives 8000. A pending rotate uses the width at the time it runs: 81 is 03 in 8 bits, but
// after the change to 16 bits it becomes 102, or 258. A negative floating shift reverses, so 40<3r
// is 5.
TEST(KeySequence, EveryOperationAround) { RUN_TABLE(kEveryOperationAroundRows); }
// The left operand is the 5 from 2+3: 5&6 is 4, 5|8 is 13, 5 XOR 1 is 4, and 5%3 is 2. NOT 5 in 8
// bits is 250, and the extra {Enter} in the last row must not add the remembered 3, which would
// show 253.
TEST(KeySequence, WordOperatorsAfterEquals) { RUN_TABLE(kWordOperatorAfterEqualsRows); }

// AC in hexadecimal input leaves a zero of radix 10 in the accumulator (kept, K6); as the left
// operand of the next operation it must still give the right result.
const KeyRow kRadix10ZeroRows[] = {
    {"zero times", kHex, "{AC}*5{Enter}", "0.", "0.", "-"},
    {"zero divided", kHex, "{AC}/5{Enter}", "0.", "0.", "-"},
    {"zero plus", kHex, "{AC}+a{Enter}", "10.", "A.", "-"},
    {"zero minus", kHex, "{AC}-a{Enter}", "-10.", "-A.", "-"},
};

// All four operations are covered because a zero on the left acts differently in them: it vanishes
// in a sum, decides a product or quotient, and in 0-A must still negate the hexadecimal operand,
// giving -10 and -A.
TEST(KeySequence, Radix10ZeroAsLeftOperand) { RUN_TABLE(kRadix10ZeroRows); }

// An empty key string compares the rows as they stand after construction, before any refresh: the
// title takes the decimal row and the credit the hexadecimal one. The next two rows check that the
// stored radix and word hold from the first key, without {HEX}: in the signed 8-bit word 80 reads
// at once as -128.
const KeyRow kStartRows[] = {
    {"title and credit", kDecimal, "", kTitleText, kCreditText, "-"},
    {"title and credit in hexadecimal", kHex, "", kTitleText, kCreditText, "-"},
    {"typing in the stored radix 16", kHex, "ff", "255.", "FF.", "-"},
    {"the stored word", Word(0, 1, 16), "80", "-128.", "80.", "-"},
    {"a refresh replaces the title", kDecimal, "{REFRESH}", "0.", "0.", "-"},
};

// These rows depend on the new calculator that RunTable makes for each of them. On a shared one
// the title would already be gone after the first typed digit or refresh.
TEST(KeySequence, StartUp) { RUN_TABLE(kStartRows); }

} // namespace
