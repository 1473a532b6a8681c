// The value oracles: row texts and registers read as exact rationals and compared with what
// exact arithmetic gives.
//
// Each model below follows the rules of the calculator, not its code: sums, quotients, roots
// and conversions are cut toward zero after 50 significant digits (a conversion to
// hexadecimal never below 16^-100), a finished value is shown rounded half up to 40
// significant digits, and a word keeps its value modulo 16^intDigits, cut to its fraction
// digits, read as two's complement when signBit is 1.
#include "ValueChecks.h"

#include "Clipboard.h"
#include "GmpOracle.h"

#include <gmpxx.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>

namespace {

// Digits kept by sums, quotients, roots and conversions, and by the rounding for the rows.
constexpr int kWorkDigits = 50;
constexpr int kShownDigits = 40;
// The lowest power of 16 that a conversion to hexadecimal reaches.
constexpr long kLowestHexPower = -100;
// The exponents that the rows show; a value beyond them shows "Error".
constexpr long kDisplayExponent = 99;

// The words of widthMode 0 to 5 in hexadecimal digits: integer and fraction digits.
struct Word {
    int intDigits;
    int fracDigits;
};
constexpr Word kWords[] = {{2, 0}, {4, 0}, {8, 0}, {16, 0}, {32, 0}, {4, 4}};

std::optional<Word> WordOf(int32_t widthMode) {
    if (widthMode >= 0 && widthMode < static_cast<int32_t>(std::size(kWords))) {
        return kWords[widthMode];
    }
    return std::nullopt;
}

mpq_class Power(int radix, long exponent) {
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), static_cast<unsigned long>(radix),
                  static_cast<unsigned long>(std::labs(exponent)));
    return exponent >= 0 ? mpq_class(power) : mpq_class(mpz_class(1), power);
}

// The power of the leading digit of a value's magnitude; the value is not zero.
long LeadingPower(const mpq_class& value, int radix) {
    const mpq_class magnitude = abs(value);
    long p = static_cast<long>(mpz_sizeinbase(magnitude.get_num_mpz_t(), radix)) -
             static_cast<long>(mpz_sizeinbase(magnitude.get_den_mpz_t(), radix));
    while (Power(radix, p) > magnitude) {
        --p;
    }
    while (Power(radix, p + 1) <= magnitude) {
        ++p;
    }
    return p;
}

// The power of the last nonzero digit of a nonzero value with a finite form in the radix,
// or nothing when it has none.
std::optional<long> LastPower(const mpq_class& value, int radix) {
    mpz_class numerator = abs(value.get_num());
    mpz_class denominator = value.get_den();
    if (denominator == 1) {
        long zeros = 0;
        while (mpz_divisible_ui_p(numerator.get_mpz_t(), static_cast<unsigned long>(radix))) {
            numerator /= radix;
            ++zeros;
        }
        return zeros;
    }
    // The fewest places k with value * radix^k whole: then the digit at radix^-k is not 0.
    long twos = static_cast<long>(
        mpz_remove(denominator.get_mpz_t(), denominator.get_mpz_t(), mpz_class(2).get_mpz_t()));
    long fives = 0;
    if (radix == 10) {
        fives = static_cast<long>(
            mpz_remove(denominator.get_mpz_t(), denominator.get_mpz_t(), mpz_class(5).get_mpz_t()));
    }
    if (denominator != 1) {
        return std::nullopt;
    }
    const long places = radix == 10 ? std::max(twos, fives) : (twos + 3) / 4;
    return -places;
}

// The number of significant digits of a nonzero value in the radix (its last nonzero digit
// included), or nothing when it has no finite form.
std::optional<long> SignificantDigits(const mpq_class& value, int radix) {
    const std::optional<long> last = LastPower(value, radix);
    if (!last) {
        return std::nullopt;
    }
    return LeadingPower(value, radix) - *last + 1;
}

mpq_class ValueOf(const DigitNumber& number) {
    if (number.length == 0) {
        return 0;
    }
    BigInt numerator;
    BigInt denominator;
    MagnitudeAsRatio(number, numerator, denominator);
    mpq_class value{mpz_class(numerator.value), mpz_class(denominator.value)};
    value.canonicalize();
    return number.negative == 1 ? mpq_class(-value) : value;
}

// The value cut toward zero after `digits` significant digits, by the GMP oracle of the
// engine tests.
mpq_class Cut(const mpq_class& value, int radix, int digits) {
    if (value == 0) {
        return value;
    }
    const mpq_class magnitude = abs(value);
    const DigitNumber cut =
        CutRatio(magnitude.get_num_mpz_t(), magnitude.get_den_mpz_t(), radix, digits);
    const mpq_class result = ValueOf(cut);
    return value < 0 ? mpq_class(-result) : result;
}

// The value cut toward zero at the place of radix^lowest.
mpq_class CutAtPower(const mpq_class& value, int radix, long lowest) {
    const mpq_class units = value / Power(radix, lowest);
    mpz_class whole;
    mpz_tdiv_q(whole.get_mpz_t(), units.get_num_mpz_t(), units.get_den_mpz_t());
    return mpq_class(whole) * Power(radix, lowest);
}

// A decimal value converted to hexadecimal: cut after 50 digits, and never below 16^-100.
mpq_class ToHex(const mpq_class& value) {
    if (value == 0) {
        return value;
    }
    if (LeadingPower(value, 16) - (kWorkDigits - 1) < kLowestHexPower) {
        return CutAtPower(value, 16, kLowestHexPower);
    }
    return Cut(value, 16, kWorkDigits);
}

// What a conversion of the decimal x to hexadecimal can give, from low to high. It subtracts
// exact powers of 16 from x, each subtraction keeping 50 places counted from the remainder's
// first digit; the powers above 16^40 and below 16^-18 are longer than that, so the result
// is x's exact value cut after 50 hexadecimal digits only up to an error in the last places
// (10^64 gives 184F03E93FF9F4DAA797ED6E38ED64BF6A1F010003429 times 16^8, where its exact
// hexadecimal form ends in zeros after A1F01). The range allows 10^-46 of x either way.
struct HexRange {
    mpq_class low;
    mpq_class high;
};
HexRange ToHexRange(const mpq_class& x) {
    const mpq_class slack = abs(x) * Power(10, -46);
    return {ToHex(x - slack), ToHex(x + slack)};
}

// The value rounded half up (away from zero on a tie) to 40 significant digits.
mpq_class Rounded(const mpq_class& value, int radix) {
    if (value == 0) {
        return value;
    }
    const long unitPower = LeadingPower(value, radix) - (kShownDigits - 1);
    const mpq_class units = abs(value) / Power(radix, unitPower);
    mpz_class whole;
    mpz_tdiv_q(whole.get_mpz_t(), units.get_num_mpz_t(), units.get_den_mpz_t());
    if (units - whole >= mpq_class(1, 2)) {
        whole += 1;
    }
    const mpq_class magnitude = mpq_class(whole) * Power(radix, unitPower);
    return value < 0 ? mpq_class(-magnitude) : magnitude;
}

// The square root of a positive value cut toward zero after 50 significant digits.
mpq_class CutRoot(const mpq_class& value, int radix) {
    // Scaled by radix^(2k), the root's integer part has more than 50 digits.
    const long k = kWorkDigits + 2 - LeadingPower(value, radix) / 2;
    const mpq_class scaled = value * Power(radix, 2 * k);
    mpz_class whole;
    mpz_tdiv_q(whole.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
    mpz_sqrt(whole.get_mpz_t(), whole.get_mpz_t());
    return Cut(mpq_class(whole) / Power(radix, k), radix, kWorkDigits);
}

// The value as the word keeps it: cut to the word's fraction digits (toward minus infinity
// with signBit and roundToMinusInf, else toward zero), then the integer part modulo 16^I,
// read as two's complement with signBit, with its sign kept without.
mpq_class Fit(const mpq_class& value, const Word& word, const Settings& settings) {
    const mpq_class unit = Power(16, -word.fracDigits);
    const mpq_class units = value / unit;
    mpz_class whole;
    if (settings.signBit == 1 && settings.roundToMinusInf == 1) {
        mpz_fdiv_q(whole.get_mpz_t(), units.get_num_mpz_t(), units.get_den_mpz_t());
    } else {
        mpz_tdiv_q(whole.get_mpz_t(), units.get_num_mpz_t(), units.get_den_mpz_t());
    }
    // Counted in units, the word holds 16^(I + F) of them.
    const int wordDigits = word.intDigits + word.fracDigits;
    mpz_class modulus;
    mpz_ui_pow_ui(modulus.get_mpz_t(), 16, static_cast<unsigned long>(wordDigits));
    mpz_class kept;
    if (settings.signBit == 1) {
        mpz_fdiv_r(kept.get_mpz_t(), whole.get_mpz_t(), modulus.get_mpz_t());
        if (kept * 2 >= modulus) {
            kept -= modulus;
        }
    } else {
        mpz_tdiv_r(kept.get_mpz_t(), whole.get_mpz_t(), modulus.get_mpz_t());
    }
    return mpq_class(kept) * unit;
}

// Whether v is the word of some value that converting x to hexadecimal can give. Where that
// range spans a unit of the word or more (a decimal value above about 10^45 in an integer
// word), the word is made of the conversion's inexact last places and anything passes.
bool IsWordOfConversion(const mpq_class& v, const mpq_class& x, const Word& word,
                        const Settings& settings) {
    const HexRange range = ToHexRange(x);
    if (range.high - range.low >= Power(16, -word.fracDigits)) {
        return true;
    }
    return v == Fit(range.low, word, settings) || v == Fit(range.high, word, settings);
}

// The value as the registers of the input radix keep it in the current settings: fitted to
// the word in hexadecimal input, as it is otherwise.
mpq_class AsWordOfInput(const mpq_class& value, const Settings& settings) {
    const std::optional<Word> word = WordOf(settings.widthMode);
    return settings.radix == 16 && word ? Fit(value, *word, settings) : value;
}

int DigitOf(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The value of a number text of a row ("-12.5", "1.e-4", "FFFE.8000" read as written), or
// nothing for any other text. The shape checks have already passed it.
std::optional<mpq_class> ReadRow(const std::string& text, int radix) {
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) {
        ++i;
    }
    mpz_class digits = 0;
    long fractionDigits = 0;
    bool point = false;
    bool any = false;
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] == '.') {
            point = true;
            continue;
        }
        const int digit = DigitOf(text[i]);
        if (digit < 0 || digit >= radix) {
            return std::nullopt;
        }
        digits = digits * radix + digit;
        fractionDigits += point ? 1 : 0;
        any = true;
    }
    if (!any || !point) {
        return std::nullopt;
    }
    long exponent = 0;
    if (i < text.size()) {
        exponent = std::strtol(text.c_str() + i + 1, nullptr, 10);
    }
    mpq_class value = mpq_class(digits) * Power(radix, exponent - fractionDigits);
    return negative ? mpq_class(-value) : value;
}

// A value for the messages: its first 45 significant digits, "1.0101e+3 (radix 16)".
std::string Show(const mpq_class& value, int radix) {
    if (value == 0) {
        return "0";
    }
    const long p = LeadingPower(value, radix);
    const mpq_class scaled = abs(value) / Power(radix, p - 44);
    mpz_class digits;
    mpz_tdiv_q(digits.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
    std::string text = digits.get_str(radix);
    while (text.size() > 1 && text.back() == '0') {
        text.pop_back();
    }
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return std::string(value < 0 ? "-" : "") + text.substr(0, 1) + "." + text.substr(1) + "e" +
           std::to_string(p) + " (radix " + std::to_string(radix) + ")";
}

std::string Describe(const CheckingView& view) {
    return "rows \"" + view.RowText(Row::Decimal) + "\" / \"" + view.RowText(Row::Hex) +
           "\" after " + view.Action();
}

// The source of the rows: the accumulator after an operator or equals, otherwise the entry.
const DigitNumber& ValueOnDisplay(const Calculator& c) {
    return c.State().showAccumulator ? c.State().accumulator : c.State().entry;
}

bool Typing(const Calculator& c) {
    return !c.State().showAccumulator && c.State().entryState != EntryState::SetValue;
}

bool OutsideDisplayRange(const DigitNumber& number) {
    DigitNumber normalised = number;
    NormalizeNumber(normalised);
    return normalised.length > 0 &&
           (normalised.exponent > kDisplayExponent || normalised.exponent < -kDisplayExponent);
}

// The hexadecimal row of a finished value in a word with the sign bit is the word's fixed
// notation: no sign, no exponent, at most I integer digits, and in the 4:4 word exactly four
// fraction digits unless it is "0.".
std::string WordShapeProblem(const std::string& text, const Word& word) {
    if (text.find_first_of("-e") != std::string::npos) {
        return "a sign or an exponent";
    }
    const size_t point = text.find('.');
    const size_t fraction = text.size() - point - 1;
    if (point > static_cast<size_t>(word.intDigits)) {
        return "more integer digits than the word has";
    }
    if (word.fracDigits == 0 && fraction != 0) {
        return "fraction digits in an integer word";
    }
    if (word.fracDigits > 0 && text != "0." && fraction != static_cast<size_t>(word.fracDigits)) {
        return "not exactly four fraction digits";
    }
    return {};
}

// While the bit view covers the hexadecimal row in a word with the sign bit, its bits are the
// word of the value on display: in decimal input of that value rounded to 40 digits and
// converted, in hexadecimal input of the value itself. (Without the sign bit a negative value
// gives a text whose form is left open; only its shape is checked.)
void CheckBits(const Calculator& c, const CheckingView& view) {
    const Settings settings = c.CurrentSettings();
    const std::optional<Word> word = WordOf(settings.widthMode);
    if (!word || settings.signBit != 1) {
        return;
    }
    std::string bits;
    for (const char ch : view.RowText(Row::Hex)) {
        if (ch != ' ') {
            bits.push_back(ch);
        }
    }
    const std::optional<mpq_class> read = ReadRow(bits, 2);
    if (!read) {
        FailCheck("bits that do not read as a number: " + Describe(view));
    }
    // Four bits to a hexadecimal digit: the word's reading is the same in either radix.
    const mpq_class shown = Fit(*read, *word, settings);
    const mpq_class x = ValueOf(ValueOnDisplay(c));
    const bool right = settings.radix == 10
                           ? IsWordOfConversion(shown, Rounded(x, 10), *word, settings)
                           : shown == Fit(x, *word, settings);
    if (!right) {
        FailCheck("the bits are not the word of " + Show(x, settings.radix) + ": " +
                  Describe(view));
    }
}

} // namespace

void CheckRowValues(const Calculator& c, const CheckingView& view) {
    auto fail = [&](const std::string& problem) { FailCheck(problem + ": " + Describe(view)); };
    if (view.IndicatorVisible() != (c.State().memory.length > 0)) {
        fail(std::string("memory indicator ") + (view.IndicatorVisible() ? "lit" : "dark") +
             " with the memory " + Show(ValueOf(c.State().memory), c.State().memory.radix));
    }
    const std::string& decimalText = view.RowText(Row::Decimal);
    const std::string& hexText = view.RowText(Row::Hex);
    if (decimalText == kTitleText) {
        return;
    }
    if (c.State().binaryShown) {
        CheckBits(c, view);
        return;
    }
    if ((decimalText == kErrorText) != (hexText == kErrorText)) {
        fail("\"Error\" on one row only");
    }
    if (decimalText == kErrorText) {
        return;
    }
    const std::optional<mpq_class> decimalRow = ReadRow(decimalText, 10);
    const std::optional<mpq_class> hexRow = ReadRow(hexText, 16);
    if (!decimalRow || !hexRow) {
        fail("a row that does not read as a number");
    }
    const mpq_class& d = *decimalRow;
    const mpq_class& h = *hexRow;

    const DigitNumber& shown = ValueOnDisplay(c);
    if (OutsideDisplayRange(shown)) {
        fail("a value outside the display range drawn as a number");
    }
    const mpq_class x = ValueOf(shown);
    const bool typing = Typing(c);
    const Settings settings = c.CurrentSettings();
    const std::optional<Word> word = WordOf(settings.widthMode);

    // The row of the input radix shows the register: as typed, or rounded to 40 digits.
    if (settings.radix == 10 && d != (typing ? x : Rounded(x, 10))) {
        fail("the decimal row is not the register " + Show(x, 10));
    }
    if (!word) {
        if (settings.radix == 16 && h != (typing ? x : Rounded(x, 16))) {
            fail("the hexadecimal row is not the register " + Show(x, 16));
        }
        // Both rows show one value, each rounded to 40 digits of its radix after at most one
        // conversion cut after 50 digits.
        mpq_class tolerance = Power(16, kLowestHexPower);
        if (d != 0) {
            tolerance += Power(10, LeadingPower(d, 10) - (kShownDigits - 1)) * mpq_class(1, 2);
        }
        if (h != 0) {
            tolerance += Power(16, LeadingPower(h, 16) - (kShownDigits - 1)) * mpq_class(1, 2);
        }
        // The conversion of a register longer than 50 digits errs in its last places.
        tolerance += abs(x) * Power(10, -45);
        if (abs(d - h) > tolerance) {
            fail("the rows differ by more than their rounding");
        }
        return;
    }

    const mpq_class wordRead = Fit(h, *word, settings);
    if (settings.signBit == 1 && !(settings.radix == 16 && typing)) {
        if (const std::string problem = WordShapeProblem(hexText, *word); !problem.empty()) {
            fail("the hexadecimal row is not the word's fixed notation: " + problem);
        }
    }
    if (settings.radix == 16) {
        // The decimal row reads the word that the hexadecimal row shows, and that word is the
        // register (typed digits as typed, a finished value fitted).
        if (d != wordRead) {
            fail("the decimal row is not the reading of the word " + Show(wordRead, 16));
        }
        if (typing ? h != x : wordRead != Fit(x, *word, settings)) {
            fail("the hexadecimal row is not the register " + Show(x, 16));
        }
        const mpq_class accumulator = ValueOf(c.State().accumulator);
        if (Fit(accumulator, *word, settings) != accumulator) {
            fail("the accumulator " + Show(accumulator, 16) + " does not fit the word");
        }
        return;
    }
    // Decimal input: the hexadecimal row is the word of the decimal value, converted and
    // fitted. A number being typed, and a finished value without syncDecimal, may lie outside
    // the word; with syncDecimal a finished value is the word's reading.
    if (!IsWordOfConversion(wordRead, x, *word, settings)) {
        fail("the hexadecimal row is not the word of the register " + Show(x, 10));
    }
    if (!typing && settings.syncDecimal == 1 && d != wordRead) {
        fail("with syncDecimal the decimal row is not the reading of the word");
    }
}

namespace {

// An operator, equals or square root as the design computes it from the state before the
// command, when its operands are exact: the value and whether it could be computed.
struct Expected {
    bool known = false;        // the exact result below is the one the engine must give
    bool latches = false;      // a division by zero or the root of a negative value
    bool unsure = false;       // nothing can be said (a fitted value whose sign flag is open)
    mpq_class value;           // the result, before any fitting
    bool onAccumulator = true; // the result goes to the accumulator (else the entry)
    bool onWord = false;       // a word operator's: the hexadecimal row shows its pattern
};

// The right operand of an operator or equals: the number entered, normalised and, in
// hexadecimal input, fitted to the word as the rows show it.
mpq_class Operand(const DigitNumber& number, const Settings& settings) {
    return AsWordOfInput(ValueOf(number), settings);
}

// left op right with the cut of the engine, or unknown where the operands are not exact
// enough for a model: a sum whose operands span more than 50 places (the engine cuts the
// operands there), a product beyond 300 digits, a quotient of operands longer than 50 and
// 49 digits.
Expected Combine(int32_t op, const mpq_class& left, const mpq_class& right, int radix) {
    Expected e;
    if (op == 3) {
        if (right == 0) {
            e.latches = true;
            return e;
        }
        const std::optional<long> leftDigits =
            left == 0 ? std::optional<long>(0) : SignificantDigits(left, radix);
        const std::optional<long> rightDigits = SignificantDigits(right, radix);
        if (leftDigits && rightDigits && *leftDigits <= kWorkDigits &&
            *rightDigits <= kWorkDigits - 1) {
            e.known = true;
            e.value = Cut(left / right, radix, kWorkDigits);
        }
        return e;
    }
    if (left == 0 || right == 0) {
        e.known = true;
        e.value = op == 0   ? mpq_class(left + right)
                  : op == 1 ? mpq_class(left - right)
                            : mpq_class(left * right);
        return e;
    }
    const std::optional<long> leftLast = LastPower(left, radix);
    const std::optional<long> rightLast = LastPower(right, radix);
    if (!leftLast || !rightLast) {
        return e;
    }
    const long leftLead = LeadingPower(left, radix);
    const long rightLead = LeadingPower(right, radix);
    if (op == 2) {
        e.known = (leftLead - *leftLast + 1) + (rightLead - *rightLast + 1) <= 300;
        e.value = left * right;
        return e;
    }
    e.known = std::max(leftLead, rightLead) - std::min(*leftLast, *rightLast) < kWorkDigits;
    e.value = op == 0 ? mpq_class(left + right) : mpq_class(left - right);
    return e;
}

// The programmer's operators, modelled on GMP integers: a word's bit pattern is its value in
// units of the word's last place, modulo 2^bits.
int BitsOf(const Word& word) { return 4 * (word.intDigits + word.fracDigits); }

mpz_class TwoTo(int bits) {
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 2, static_cast<unsigned long>(bits));
    return power;
}

// The word's value counted in units of its last place: a whole number.
mpz_class UnitsOf(const mpq_class& wordValue, const Word& word) {
    const mpq_class units = wordValue / Power(16, -word.fracDigits);
    return units.get_num() / units.get_den();
}

mpz_class PatternOf(const mpq_class& wordValue, const Word& word) {
    mpz_class pattern;
    mpz_fdiv_r(pattern.get_mpz_t(), UnitsOf(wordValue, word).get_mpz_t(),
               TwoTo(BitsOf(word)).get_mpz_t());
    return pattern;
}

// A pattern read back as the word's value: with signBit, a top bit set reads as negative.
mpq_class ValueOfPattern(const mpz_class& pattern, const Word& word, const Settings& settings) {
    return Fit(mpq_class(pattern) * Power(16, -word.fracDigits), word, settings);
}

// The word that an operator reads for a register: in hexadecimal its value fitted; a decimal
// value converted first, or nothing where the conversion's last places leave the word open.
std::optional<mpq_class> WordOperand(const DigitNumber& number, const Word& word,
                                     const Settings& settings) {
    const mpq_class x = ValueOf(number);
    if (number.radix == 16) {
        return Fit(x, word, settings);
    }
    const HexRange range = ToHexRange(x);
    if (range.high - range.low >= Power(16, -word.fracDigits)) {
        return std::nullopt;
    }
    const mpq_class low = Fit(range.low, word, settings);
    if (low != Fit(range.high, word, settings)) {
        return std::nullopt;
    }
    return low;
}

// The pattern moved by the integer part of count, the other way for a negative count.
mpz_class Shifted(const mpz_class& pattern, const mpq_class& count, bool toLeft, const Word& word,
                  const Settings& settings) {
    const int bits = BitsOf(word);
    mpz_class n;
    mpz_tdiv_q(n.get_mpz_t(), count.get_num_mpz_t(), count.get_den_mpz_t());
    if (n < 0) {
        toLeft = !toLeft;
        n = -n;
    }
    const mpz_class modulus = TwoTo(bits);
    // The signed reading of the pattern, floor-divided, for an arithmetic shift.
    mpz_class value = pattern;
    if (!toLeft && settings.signBit == 1 && pattern * 2 >= modulus) {
        value -= modulus;
    }
    if (n >= bits) {
        return !toLeft && value < 0 ? mpz_class(modulus - 1) : mpz_class(0);
    }
    const auto places = static_cast<mp_bitcnt_t>(n.get_ui());
    mpz_class moved;
    if (toLeft) {
        mpz_mul_2exp(moved.get_mpz_t(), value.get_mpz_t(), places);
    } else {
        mpz_fdiv_q_2exp(moved.get_mpz_t(), value.get_mpz_t(), places);
    }
    mpz_class result;
    mpz_fdiv_r(result.get_mpz_t(), moved.get_mpz_t(), modulus.get_mpz_t());
    return result;
}

// The pattern turned left by n places (n from 0 to bits - 1).
mpz_class Rotated(const mpz_class& pattern, int n, int bits) {
    const mpz_class modulus = TwoTo(bits);
    mpz_class moved;
    mpz_mul_2exp(moved.get_mpz_t(), pattern.get_mpz_t(), static_cast<mp_bitcnt_t>(n));
    mpz_class high;
    mpz_fdiv_q_2exp(high.get_mpz_t(), moved.get_mpz_t(), static_cast<mp_bitcnt_t>(bits));
    mpz_class low;
    mpz_fdiv_r(low.get_mpz_t(), moved.get_mpz_t(), modulus.get_mpz_t());
    return low | high;
}

// The rotate's turn: the integer part of count modulo the bits, to the left (the other way
// for a negative count or a rotate right).
int TurnOf(const mpq_class& count, bool toLeft, int bits) {
    mpz_class n;
    mpz_tdiv_q(n.get_mpz_t(), count.get_num_mpz_t(), count.get_den_mpz_t());
    if (n < 0) {
        toLeft = !toLeft;
        n = -n;
    }
    mpz_class turn;
    mpz_fdiv_r_ui(turn.get_mpz_t(), n.get_mpz_t(), static_cast<unsigned long>(bits));
    const int left = static_cast<int>(turn.get_si());
    return toLeft ? left : (bits - left) % bits;
}

// left op right for the word operators And (4) to Mod (9) and the rotates (10, 11), from the
// words of the operands.
Expected CombineWords(int32_t op, const DigitNumber& left, const DigitNumber& right,
                      const Word& word, const Settings& settings) {
    Expected e;
    const std::optional<mpq_class> a = WordOperand(left, word, settings);
    const std::optional<mpq_class> b = WordOperand(right, word, settings);
    if (!a || !b) {
        // Whether Mod divides by a zero word is open with its divisor.
        e.unsure = op == 9 && !b;
        if (op == 9 && b && *b == 0) {
            e.unsure = false;
            e.latches = true;
        }
        return e;
    }
    const mpz_class p = PatternOf(*a, word);
    const mpz_class q = PatternOf(*b, word);
    mpz_class pattern;
    switch (op) {
    case 4: pattern = p & q; break;
    case 5: pattern = p | q; break;
    case 6: pattern = p ^ q; break;
    case 7:
    case 8: pattern = Shifted(p, *b, op == 7, word, settings); break;
    case 10:
    case 11: pattern = Rotated(p, TurnOf(*b, op == 10, BitsOf(word)), BitsOf(word)); break;
    default: {
        if (*b == 0) {
            e.latches = true;
            return e;
        }
        const mpq_class ratio = *a / *b;
        mpz_class quotient;
        if (settings.signBit == 1 && settings.roundToMinusInf == 1) {
            mpz_fdiv_q(quotient.get_mpz_t(), ratio.get_num_mpz_t(), ratio.get_den_mpz_t());
        } else {
            mpz_tdiv_q(quotient.get_mpz_t(), ratio.get_num_mpz_t(), ratio.get_den_mpz_t());
        }
        e.known = true;
        e.onWord = true;
        e.value = *a - *b * mpq_class(quotient);
        return e;
    }
    }
    e.known = true;
    e.onWord = true;
    e.value = ValueOfPattern(pattern, word, settings);
    return e;
}

// NOT of the value that the square root would take.
Expected InvertedWord(const DigitNumber& taken, const Word& word, const Settings& settings) {
    Expected e;
    e.onAccumulator = false;
    if (const std::optional<mpq_class> x = WordOperand(taken, word, settings)) {
        e.known = true;
        e.onWord = true;
        e.value = ValueOfPattern(PatternOf(*x, word) ^ (TwoTo(BitsOf(word)) - 1), word, settings);
    }
    return e;
}

// The integer part of a value, cut toward zero.
mpz_class IntegerPart(const mpq_class& value) {
    mpz_class part;
    mpz_tdiv_q(part.get_mpz_t(), value.get_num_mpz_t(), value.get_den_mpz_t());
    return part;
}

// Shifts without a word past this many places are not modelled: a left shift of a nonzero
// value is then beyond any register, a right shift gives 0 or -1.
constexpr long kModelledShift = 4000;

// left op right for And (4) to Mod (9) without a word: the bit operations and the shifts on
// the integer parts as integers of unlimited width, Mod on the values with the quotient cut
// toward zero; every result cut after 50 digits of the radix.
Expected CombineValues(int32_t op, const mpq_class& left, const mpq_class& right, int radix) {
    Expected e;
    const mpz_class a = IntegerPart(left);
    const mpz_class b = IntegerPart(right);
    mpq_class exact;
    switch (op) {
    case 4: exact = mpq_class(mpz_class(a & b)); break;
    case 5: exact = mpq_class(mpz_class(a | b)); break;
    case 6: exact = mpq_class(mpz_class(a ^ b)); break;
    case 7:
    case 8: {
        const bool toLeft = (op == 7) != (b < 0);
        const mpz_class n = abs(b);
        mpz_class moved;
        if (n > kModelledShift) {
            if (toLeft && a != 0) {
                e.unsure = true;
                return e;
            }
            moved = toLeft || a >= 0 ? 0 : -1;
        } else if (toLeft) {
            mpz_mul_2exp(moved.get_mpz_t(), a.get_mpz_t(), static_cast<mp_bitcnt_t>(n.get_ui()));
        } else {
            mpz_fdiv_q_2exp(moved.get_mpz_t(), a.get_mpz_t(), static_cast<mp_bitcnt_t>(n.get_ui()));
        }
        exact = mpq_class(moved);
        break;
    }
    default:
        if (right == 0) {
            e.latches = true;
            return e;
        }
        exact = left - right * mpq_class(IntegerPart(left / right));
        break;
    }
    e.known = true;
    e.value = Cut(exact, radix, kWorkDigits);
    return e;
}

// NOT without a word: -x - 1 of the integer part x, cut after 50 digits; it becomes the entry.
Expected InvertedValue(const DigitNumber& taken, int radix) {
    Expected e;
    e.onAccumulator = false;
    e.known = true;
    e.value = Cut(mpq_class(mpz_class(-IntegerPart(ValueOf(taken)) - 1)), radix, kWorkDigits);
    return e;
}

// The counts of bits, the byte swap and the bit reverse, on the word of the value that the
// square root would take; a count is entered as the number it is.
Expected PatternStep(CommandCode code, const DigitNumber& taken, const Word& word,
                     const Settings& settings) {
    Expected e;
    e.onAccumulator = false;
    const std::optional<mpq_class> x = WordOperand(taken, word, settings);
    if (!x) {
        return e;
    }
    const int bits = BitsOf(word);
    const mpz_class p = PatternOf(*x, word);
    e.known = true;
    e.onWord = true;
    auto bit = [&p](int i) { return mpz_tstbit(p.get_mpz_t(), static_cast<mp_bitcnt_t>(i)) != 0; };
    int count = 0;
    mpz_class moved = 0;
    switch (code) {
    case Command::BitCount:
        for (int i = 0; i < bits; ++i) {
            count += bit(i) ? 1 : 0;
        }
        break;
    case Command::LeadingZeros:
        while (count < bits && !bit(bits - 1 - count)) {
            ++count;
        }
        break;
    case Command::TrailingZeros:
        while (count < bits && !bit(count)) {
            ++count;
        }
        break;
    case Command::ByteSwap:
        for (int i = 0; i < bits; ++i) {
            if (bit(i)) {
                const int target = (bits / 8 - 1 - i / 8) * 8 + i % 8; // the byte's mirror place
                mpz_setbit(moved.get_mpz_t(), static_cast<mp_bitcnt_t>(target));
            }
        }
        e.value = ValueOfPattern(moved, word, settings);
        return e;
    default:
        for (int i = 0; i < bits; ++i) {
            if (bit(i)) {
                mpz_setbit(moved.get_mpz_t(), static_cast<mp_bitcnt_t>(bits - 1 - i));
            }
        }
        e.value = ValueOfPattern(moved, word, settings);
        return e;
    }
    e.value = count;
    return e;
}

// The bits panel's flip of bit n, on the word of the value that NOT takes; nothing for a bit
// beyond the word's.
Expected FlippedBit(int bitIndex, const DigitNumber& taken, const Word& word,
                    const Settings& settings) {
    Expected e;
    e.onAccumulator = false;
    const std::optional<mpq_class> x = WordOperand(taken, word, settings);
    if (!x || bitIndex >= BitsOf(word)) {
        return e;
    }
    mpz_class pattern = PatternOf(*x, word);
    mpz_combit(pattern.get_mpz_t(), static_cast<mp_bitcnt_t>(bitIndex));
    e.known = true;
    e.onWord = true;
    e.value = ValueOfPattern(pattern, word, settings);
    return e;
}

// left op right for any pending operator.
Expected Apply(Operator op, const DigitNumber& left, const DigitNumber& right,
               const Settings& settings) {
    const auto code = static_cast<int32_t>(op);
    if (IsWordOperator(op)) {
        if (const std::optional<Word> word = WordOf(settings.widthMode)) {
            return CombineWords(code, left, right, *word, settings);
        }
        return CombineValues(code, ValueOf(left), Operand(right, settings), settings.radix);
    }
    return Combine(code, ValueOf(left), Operand(right, settings), settings.radix);
}

Expected ExpectedResult(const CoreState& b, CommandCode code) {
    const Settings& s = b.settings;
    Expected e;
    const DigitNumber& unaryTaken =
        b.state.entryState == EntryState::Nothing ? b.state.accumulator : b.state.entry;
    const std::optional<Word> word = WordOf(s.widthMode);
    if (code == Command::Not) {
        return word ? InvertedWord(unaryTaken, *word, s) : InvertedValue(unaryTaken, s.radix);
    }
    if (IsPatternStep(code)) {
        return PatternStep(code, unaryTaken, *word, s);
    }
    if (code >= Command::FlipBit && code <= Command::LastFlipBit) {
        return FlippedBit(code - Command::FlipBit, unaryTaken, *word, s);
    }
    if (code == Command::FromFloat) {
        e.unsure = true; // checked against MPFR by the core's tests
        return e;
    }
    if (code == Command::SquareRoot) {
        e.onAccumulator = false;
        const DigitNumber& taken =
            b.state.entryState == EntryState::Nothing ? b.state.accumulator : b.state.entry;
        const mpq_class raw = ValueOf(taken);
        const mpq_class value = AsWordOfInput(raw, s);
        if (value == 0 && raw != 0) {
            e.unsure = true; // the word cut it to a zero whose sign flag the design leaves open
        } else if (value < 0 || (value == 0 && taken.negative == 1)) {
            e.latches = true;
        } else if (value == 0) {
            e.known = true;
            e.value = 0;
        } else if (const std::optional<long> digits = SignificantDigits(value, s.radix);
                   digits && *digits <= kWorkDigits) {
            e.known = true;
            e.value = CutRoot(value, s.radix);
        }
        return e;
    }
    const bool entered = b.state.entryState != EntryState::Nothing;
    if (code != Command::Equals) {
        if (!entered) {
            return e; // a second operator only replaces the pending one
        }
        const mpq_class right = Operand(b.state.entry, s);
        if (b.state.afterEquals || b.state.pendingOp == Operator::None) {
            e.known = true;
            e.value = right;
            return e;
        }
        return Apply(b.state.pendingOp, b.state.accumulator, b.state.entry, s);
    }
    if (b.state.pendingOp == Operator::None) {
        if (entered) {
            e.known = true;
            e.value = Operand(b.state.entry, s);
        }
        return e;
    }
    return Apply(b.state.pendingOp, b.state.accumulator, entered ? b.state.entry : b.state.operand,
                 s);
}

// The state as a command that only refreshes leaves it.
CalculatorState WithoutBitView(CalculatorState state) {
    state.binaryShown = false;
    return state;
}

void CheckArithmetic(const CoreState& before, CommandCode code, const Calculator& c,
                     const CheckingView& view) {
    auto fail = [&](const std::string& problem) { FailCheck(problem + ": " + Describe(view)); };
    const Expected e = ExpectedResult(before, code);
    if (e.unsure) {
        return;
    }
    if (e.latches != c.State().errorLatched) {
        fail(e.latches ? "no error latched for a division by zero or a root of a negative value"
                       : "an error latched without a division by zero or a root of a negative "
                         "value");
    }
    if (!e.known) {
        return;
    }
    const Settings& s = before.settings;
    const std::optional<Word> word = WordOf(s.widthMode);
    // A unary step's result is the entry, rounded to 40 digits as a finished value is.
    mpq_class result =
        !e.onAccumulator ? Rounded(AsWordOfInput(e.value, s), s.radix) : AsWordOfInput(e.value, s);
    const bool error = view.RowText(Row::Decimal) == kErrorText;
    const bool outside = result != 0 && std::labs(LeadingPower(result, s.radix)) > kDisplayExponent;
    if (outside != error && !(error && result == 0)) {
        fail(outside ? "a result outside the display range " + Show(result, s.radix) +
                           " shown as a number"
                     : "\"Error\" for the result " + Show(result, s.radix));
    }
    if (error) {
        return;
    }
    if (e.onWord) {
        // The hexadecimal row, read as written (the word's fixed notation, or a signed value),
        // gives the result's bit pattern.
        const mpz_class shown = PatternOf(*ReadRow(view.RowText(Row::Hex), 16), *word);
        if (shown != PatternOf(result, *word)) {
            fail("the hexadecimal row is not the pattern " +
                 mpz_class(PatternOf(result, *word)).get_str(16));
        }
    }
    const DigitNumber& target = e.onAccumulator ? c.State().accumulator : c.State().entry;
    if (s.radix == 10 && word && s.syncDecimal == 1) {
        // The refresh has replaced a finished value with the reading of its word; the
        // hexadecimal row shows that word.
        if (code == Command::Equals && before.state.pendingOp == Operator::None) {
            return; // the entry stays on display as typed; the accumulator is not redrawn
        }
        const mpq_class shownWord = Fit(*ReadRow(view.RowText(Row::Hex), 16), *word, s);
        if (!IsWordOfConversion(shownWord, result, *word, s)) {
            fail("the word of the result " + Show(result, 10) + " is not on the hexadecimal row");
        }
        return;
    }
    if (ValueOf(target) != result) {
        fail(std::string(e.onAccumulator ? "accumulator " : "entry ") +
             Show(ValueOf(target), s.radix) + " is not the exact result " + Show(result, s.radix));
    }
}

// A switch of input radix converts each register (the entry only when a number is entered):
// to hexadecimal cut after 50 digits and never below 16^-100, and fitted to the word (all
// but the memory); to decimal within the conversion's last places. Nothing nonzero in the
// display range becomes zero unless it lies below 16^-100.
void CheckRadixSwitch(const CoreState& before, const Calculator& c, const CheckingView& view) {
    const int target = c.CurrentSettings().radix;
    if (before.settings.radix == target) {
        return;
    }
    const std::optional<Word> word = WordOf(c.CurrentSettings().widthMode);
    struct Pair {
        const char* name;
        const DigitNumber& before;
        const DigitNumber& after;
        bool fitted;
    };
    const Pair pairs[] = {
        {"memory", before.state.memory, c.State().memory, false},
        {"accumulator", before.state.accumulator, c.State().accumulator, true},
        {"operand", before.state.operand, c.State().operand, true},
        {"entry", before.state.entry, c.State().entry, true},
    };
    for (const Pair& pair : pairs) {
        if (&pair.before == &before.state.entry && before.state.entryState == EntryState::Nothing) {
            continue; // cleared, not converted
        }
        if (OutsideDisplayRange(pair.before)) {
            continue;
        }
        // A typed hexadecimal entry changes radix as the word that the rows show.
        const bool enteredWord = &pair.before == &before.state.entry && target == 10;
        const mpq_class value = enteredWord ? AsWordOfInput(ValueOf(pair.before), before.settings)
                                            : ValueOf(pair.before);
        const mpq_class after = ValueOf(pair.after);
        auto fail = [&](const std::string& problem) {
            FailCheck(std::string(pair.name) + " " + Show(value, before.settings.radix) +
                      " became " + Show(after, target) + ": " + problem + ": " + Describe(view));
        };
        if (target == 16 && pair.fitted && word) {
            if (!IsWordOfConversion(after, value, *word, c.CurrentSettings())) {
                fail("not the word of the value cut after 50 hexadecimal digits");
            }
        } else if (target == 16) {
            const HexRange range = ToHexRange(value);
            if (after < std::min(range.low, range.high) ||
                after > std::max(range.low, range.high)) {
                fail("not the value cut after 50 hexadecimal digits");
            }
        } else {
            // With syncDecimal the refresh that ends the switch replaces the value on display
            // by the reading of its word.
            const bool synced = word && c.CurrentSettings().syncDecimal == 1 &&
                                &pair.after == &ValueOnDisplay(c) && !Typing(c);
            const mpq_class expected = synced ? Fit(value, *word, c.CurrentSettings()) : value;
            if (abs(after - expected) > abs(expected) * Power(10, -kShownDigits)) {
                fail(synced ? "not the reading of the value's word"
                            : "not the value within its last decimal places");
            }
        }
        const bool wordMayZero =
            pair.fitted && word && (target == 16 || c.CurrentSettings().syncDecimal == 1);
        if (value != 0 && after == 0 && abs(value) >= Power(16, kLowestHexPower) && !wordMayZero) {
            fail("a nonzero value became zero");
        }
    }
}

} // namespace

// Without a word, a rotate or a step on the pattern changes no value: a number being typed is
// finished (normalised, entry state 4), and everything else stays.
void CheckRefusedWithoutWord(const CoreState& before, const Calculator& c,
                             const CheckingView& view) {
    CalculatorState expected = WithoutBitView(before.state);
    if (expected.entryState != EntryState::Nothing && expected.entryState != EntryState::SetValue) {
        NormalizeNumber(expected.entry);
        expected.entryState = EntryState::SetValue;
    }
    if (!(c.State() == expected)) {
        FailCheck("an operation that needs a word changed more than the typed number's end: " +
                  Describe(view));
    }
}

void CheckCommandValues(const CoreState& before, CommandCode code, const Calculator& c,
                        const CheckingView& view) {
    if (before.state.errorLatched) {
        return; // the gate: the commands but AC are ignored
    }
    const bool hasWord = WordOf(before.settings.widthMode).has_value();
    if (NeedsWord(code) && !hasWord) {
        CheckRefusedWithoutWord(before, c, view);
        return;
    }
    const bool panelCommand =
        code == Command::FromFloat || (code >= Command::FlipBit && code <= Command::LastFlipBit);
    if (panelCommand && !hasWord) {
        if (!(c.State() == WithoutBitView(before.state))) {
            FailCheck("a command of the bits panel changed the calculator without a word: " +
                      Describe(view));
        }
        return;
    }
    if (OperatorOf(code) || code == Command::Not || IsPatternStep(code) || panelCommand) {
        CheckArithmetic(before, code, c, view);
        return;
    }
    switch (code) {
    case Command::Add:
    case Command::Subtract:
    case Command::Multiply:
    case Command::Divide:
    case Command::Equals:
    case Command::SquareRoot: CheckArithmetic(before, code, c, view); break;
    case Command::DecimalInput:
    case Command::HexInput: CheckRadixSwitch(before, c, view); break;
    default: break;
    }
}

void CheckCopyThenPaste(const Calculator& c, const CheckingView& view) {
    if (c.State().binaryShown) {
        return;
    }
    const Row row = c.CurrentSettings().radix == 10 ? Row::Decimal : Row::Hex;
    const std::string& shown = view.RowText(row);
    const std::optional<std::string> copied = TextToCopy(shown);
    if (!copied) {
        return; // no number
    }
    // The digits that typing would store: the integer digits but a lone "0", the fraction.
    const std::string digits = copied->substr(copied->front() == '-' ? 1 : 0);
    const size_t point = digits.find('.');
    const size_t integerDigits =
        digits.substr(0, point) == "0" ? 0 : std::min(point, digits.size());
    const size_t fractionDigits = point == std::string::npos ? 0 : digits.size() - point - 1;
    const std::optional<Word> word = WordOf(c.CurrentSettings().widthMode);
    const size_t integerLimit = static_cast<size_t>(
        c.CurrentSettings().radix == 16 && word ? word->intDigits : kShownDigits);

    CheckingView pasteView;
    Calculator pasted(pasteView);
    pasteView.Watch(pasted);
    pasted.Start(c.CurrentSettings());
    pasteView.SetAction("paste of the copied " + *copied);
    const bool accepted = PasteNumber(pasted, *copied);
    CheckShapes(pasted, pasteView);
    CheckRowValues(pasted, pasteView);
    const std::string& back = pasteView.RowText(row);
    auto fail = [&](const std::string& problem) {
        FailCheck("copied \"" + *copied + "\" pasted back as \"" + back + "\": " + problem + ": " +
                  Describe(view));
    };
    if (copied->find('e') != std::string::npos) {
        // The scientific form is entered as a finished value, with the value the row showed.
        if (!accepted) {
            fail("refused");
        } else if (back != shown) {
            fail("not the row");
        }
        return;
    }
    // A number whose integer digits typing could not all take is refused, not cut.
    const bool fits = integerDigits <= integerLimit;
    if (accepted != fits) {
        fail(fits ? "refused" : "accepted with more integer digits than typing takes");
    }
    if (!accepted) {
        return;
    }
    if (integerDigits + fractionDigits <= kShownDigits ||
        (c.CurrentSettings().radix == 16 && word)) {
        if (back != shown) {
            fail("not the row");
        }
    } else if (shown.compare(0, back.size(), back) != 0) {
        fail("not the row cut to the digits that the entry takes");
    }
}
