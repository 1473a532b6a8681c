// The clipboard: copied row texts and pasted numbers.
#include "Clipboard.h"

#include "CoreInternal.h"
#include "ExactConversion.h"

#include <vector>

namespace {

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsGroupSeparator(char c) { return c == ' ' || c == '_' || c == '\''; }

// The value of a digit character in any radix up to 16, or -1.
int32_t DigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhiteSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The radix of a whole number written with a prefix: "0o" octal in either input radix, "0b"
// binary in decimal input only (in hexadecimal input "0b11" is the hexadecimal B11).
std::optional<int32_t> WholeNumberBase(std::string_view text, int32_t radix) {
    if (text.size() < 2 || text[0] != '0') {
        return std::nullopt;
    }
    if (text[1] == 'o' || text[1] == 'O') {
        return 8;
    }
    if (radix == 10 && (text[1] == 'b' || text[1] == 'B')) {
        return 2;
    }
    return std::nullopt;
}

// The commands that type a whole number written in base 2 or 8 (the prefix taken off): C, its
// digits converted exactly to the input radix, +/- for a negative one. Single separators may
// stand between digits; a point, any other character, or more integer digits in the input radix
// than typing takes refuse it. The conversion stops there, so a long text costs little.
std::optional<std::vector<CommandCode>> WholeNumberCommands(std::string_view text, int32_t base,
                                                            int32_t radix,
                                                            int32_t integerDigitLimit,
                                                            bool negative) {
    WholeNumberDigits digits(base, radix, static_cast<size_t>(integerDigitLimit));
    bool lastWasDigit = false;
    bool anyDigit = false;
    for (const char c : text) {
        if (IsGroupSeparator(c) && lastWasDigit) {
            lastWasDigit = false;
            continue;
        }
        const int32_t digit = c >= '0' && c <= '9' ? c - '0' : -1;
        if (digit < 0 || digit >= base || !digits.Push(digit)) {
            return std::nullopt;
        }
        lastWasDigit = true;
        anyDigit = true;
    }
    if (!anyDigit || !lastWasDigit) {
        return std::nullopt;
    }
    const std::vector<int32_t>& converted = digits.LeastSignificantFirst();
    std::vector<CommandCode> commands{Command::Clear};
    if (converted.empty()) {
        commands.push_back(0);
    }
    commands.insert(commands.end(), converted.rbegin(), converted.rend());
    if (negative) {
        commands.push_back(Command::ChangeSign);
    }
    return commands;
}

// The commands that type the number of a pasted text in the given input radix, or nothing
// when the text is not a number that this radix can take, or has more integer digits (leading
// zeros aside) than typing takes. Fraction digits beyond the limit stay: typing drops them.
std::optional<std::vector<CommandCode>> PasteCommands(std::string_view text, int32_t radix,
                                                      int32_t integerDigitLimit) {
    text = Trim(text);
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    if (const std::optional<int32_t> base = WholeNumberBase(text, radix)) {
        text.remove_prefix(2);
        return WholeNumberCommands(text, *base, radix, integerDigitLimit, negative);
    }
    if (radix == 16) {
        const bool prefixed =
            text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
        if (prefixed) {
            text.remove_prefix(2);
        } else if (!text.empty() && (text.back() == 'h' || text.back() == 'H')) {
            text.remove_suffix(1);
        }
        // A prefix or a suffix, not both: the "h" of "0x1Fh" is no digit and is refused below.
    }

    enum class Last { Nothing, Digit, Separator, Point };
    std::vector<CommandCode> commands{Command::Clear};
    Last last = Last::Nothing;
    bool point = false;
    bool anyDigit = false;
    int32_t integerDigits = 0;
    for (const char c : text) {
        const int32_t digit = DigitValue(c);
        if (digit >= 0) {
            if (digit >= radix) {
                return std::nullopt; // a letter in decimal input
            }
            if (!point && (digit != 0 || integerDigits > 0)) {
                ++integerDigits; // leading zeros are not stored, so they do not count
                if (integerDigits > integerDigitLimit) {
                    return std::nullopt; // the first digits alone would be a far smaller number
                }
            }
            commands.push_back(digit);
            anyDigit = true;
            last = Last::Digit;
        } else if (c == '.') {
            if (point || last == Last::Separator) {
                return std::nullopt;
            }
            commands.push_back(Command::Point);
            point = true;
            last = Last::Point;
        } else if (IsGroupSeparator(c)) {
            if (last != Last::Digit) {
                return std::nullopt; // a separator stands only between two digits
            }
            last = Last::Separator;
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit || last == Last::Separator) {
        return std::nullopt;
    }
    if (negative) {
        commands.push_back(Command::ChangeSign);
    }
    return commands;
}

// A number in the scientific form of the rows, as Copy gives it ("1.e-5", "-1.25e+46", in
// hexadecimal "A.7C5Ae-5"): a mantissa of digits of the input radix with at most one point, then
// an exponent of decimal digits that counts powers of the radix. In decimal input the exponent
// may be written with "e" or "E" and its sign may be left out ("1.5e3"); in hexadecimal input,
// where "e" and "E" are digits, only "e" followed by its sign starts it. Surrounding white space
// and one leading sign are allowed, as for any paste. Digits beyond 40 significant ones are
// dropped, as typing drops them. The value, normalised in the input radix, or nothing for any
// other text and for a value whose exponent lies beyond the display range.
std::optional<DigitNumber> ScientificValue(std::string_view text, int32_t radix) {
    text = Trim(text);
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    // Where the exponent begins.
    size_t mark = std::string_view::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool signFollows = i + 1 < text.size() && (text[i + 1] == '-' || text[i + 1] == '+');
        if (text[i] == 'e' && (signFollows || radix == 10)) {
            mark = i;
            break;
        }
        if (text[i] == 'E' && radix == 10) {
            mark = i;
            break;
        }
    }
    if (mark == std::string_view::npos || mark == 0) {
        return std::nullopt;
    }
    std::string_view exponentText = text.substr(mark + 1);
    const bool exponentNegative = !exponentText.empty() && exponentText.front() == '-';
    if (!exponentText.empty() && (exponentText.front() == '-' || exponentText.front() == '+')) {
        exponentText.remove_prefix(1);
    }
    int32_t exponent = 0;
    if (exponentText.empty() || exponentText.size() > 4) {
        return std::nullopt; // no exponent, or one far beyond the display range
    }
    for (const char c : exponentText) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        exponent = exponent * 10 + (c - '0');
    }
    if (exponentNegative) {
        exponent = -exponent;
    }

    DigitNumber value{};
    ClearNumber(value, radix);
    value.negative = negative ? 1 : 0;
    int32_t integerDigits = 0; // significant digits before the point
    int32_t leadingFractionZeros = 0;
    bool point = false;
    bool anyDigit = false;
    for (const char c : text.substr(0, mark)) {
        if (c == '.') {
            if (point) {
                return std::nullopt;
            }
            point = true;
            continue;
        }
        const int32_t digit = DigitValue(c);
        if (digit < 0 || digit >= radix) {
            return std::nullopt;
        }
        anyDigit = true;
        if (value.length == 0 && digit == 0) {
            leadingFractionZeros += point ? 1 : 0; // leading zeros are not stored
            continue;
        }
        if (!point) {
            ++integerDigits;
        }
        if (value.length < WordFormat::kFloatingDigits) {
            value.digits[value.length++] = digit;
        }
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    if (value.length == 0) {
        ClearNumber(value, radix);
        return value;
    }
    // The first stored digit stands at radix^(integerDigits - 1), or below the point after the
    // fraction's leading zeros.
    value.exponent = (integerDigits > 0 ? integerDigits - 1 : -1 - leadingFractionZeros) + exponent;
    NormalizeNumber(value);
    if (!IsDrawable(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<std::string> TextToCopy(std::string_view rowText) {
    if (rowText.empty() || rowText == kErrorText || rowText == kTitleText ||
        rowText == kCreditText) {
        return std::nullopt;
    }
    std::string text;
    for (const char c : rowText) {
        if (c != ' ') {
            text.push_back(c);
        }
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back(); // "12." is the whole number 12
    }
    return text;
}

bool PasteNumber(Calculator& calculator, std::string_view text) {
    // While an error is latched C would act as AC: the paste must not start at all. A text
    // longer than any number is refused before it is read.
    if (calculator.State().errorLatched || text.size() > kLongestPaste) {
        return false;
    }
    const int32_t radix = calculator.CurrentSettings().radix;
    if (const std::optional<std::vector<CommandCode>> commands =
            PasteCommands(text, radix, calculator.EntryIntegerDigits())) {
        calculator.ExecuteCommands(*commands); // one refresh, at the end
        return true;
    }
    if (const std::optional<DigitNumber> value = ScientificValue(text, radix)) {
        calculator.EnterValue(*value);
        return true;
    }
    return false;
}
