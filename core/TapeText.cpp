// The tape as text: the copy line of an entry, and its line in the tape file, written and read.
#include "TapeText.h"

#include "Calculator.h"
#include "CoreInternal.h"
#include "TextFields.h"

#include <vector>

namespace {

constexpr char kDigitCharacters[] = "0123456789ABCDEF";

// The value of a digit character of the written form (capital letters only), or -1.
int32_t DigitOf(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::string DigitText(int32_t digit) {
    const bool known = digit >= 0 && digit < 16;
    return known ? std::string(1, kDigitCharacters[digit]) : std::to_string(digit);
}

// A number as a row shows it and Copy gives it, in the radix: an optional "-", digits, then
// perhaps a point with more digits, then perhaps "e", a sign and decimal digits ("-12",
// "0.25", "1.e-5", "FFFE.8000", "A.7C5Ae-5").
bool IsCopiedNumber(std::string_view text, int32_t radix) {
    if (text.size() >= kRowBufferSize) {
        return false;
    }
    size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        ++i;
    }
    const auto digitsFrom = [&](int32_t ofRadix) {
        const size_t start = i;
        while (i < text.size() && DigitOf(text[i]) >= 0 && DigitOf(text[i]) < ofRadix) {
            ++i;
        }
        return i - start;
    };
    if (digitsFrom(radix) == 0) {
        return false;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        digitsFrom(radix);
    }
    if (i < text.size() && text[i] == 'e') {
        ++i;
        if (i == text.size() || (text[i] != '+' && text[i] != '-')) {
            return false;
        }
        ++i;
        if (digitsFrom(10) == 0) {
            return false;
        }
    }
    return i == text.size();
}

bool IsOperatorText(std::string_view text) {
    for (int32_t op = static_cast<int32_t>(Operator::Add);
         op <= static_cast<int32_t>(Operator::RotateRight); ++op) {
        if (text == TapeOperatorText(static_cast<Operator>(op))) {
            return true;
        }
    }
    return false;
}

// A calculation as the tape writes it: operands and operators in turn, at least one operator,
// single spaces between them. An operand is a number of either radix, "Error" (a value beyond
// the display range) or "..." (operands dropped from a long chain).
bool IsCalculation(std::string_view text) {
    std::vector<std::string_view> tokens;
    if (!SplitWords(text, tokens) || tokens.size() < 3 || tokens.size() % 2 == 0) {
        return false;
    }
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::string_view token = tokens[i];
        const bool valid = i % 2 == 1 ? IsOperatorText(token)
                                      : IsCopiedNumber(token, 16) || token == kErrorText ||
                                            (token == "..." && i > 0);
        if (!valid) {
            return false;
        }
    }
    return true;
}

// The value in its written form, <radix>:<sign>:<digits>:<exponent>.
bool ReadValue(std::string_view text, DigitNumber& value, std::string& reason) {
    std::vector<std::string_view> fields;
    for (size_t start = 0;;) {
        const size_t colon = text.find(':', start);
        fields.push_back(text.substr(start, colon - start));
        if (colon == std::string_view::npos) {
            break;
        }
        start = colon + 1;
    }
    if (fields.size() != 4) {
        reason = "the value is not radix:sign:digits:exponent";
        return false;
    }
    const std::optional<int32_t> radix = ParseInt32(fields[0]);
    if (!radix || (*radix != 10 && *radix != 16)) {
        reason = "the value's radix is not 10 or 16";
        return false;
    }
    if (fields[1] != "+" && fields[1] != "-") {
        reason = "the value's sign is not + or -";
        return false;
    }
    if (fields[2].size() > static_cast<size_t>(MaxDigits)) {
        reason = "the value has more than " + std::to_string(MaxDigits) + " digits";
        return false;
    }
    const std::optional<int32_t> exponent = ParseInt32(fields[3]);
    // Only a value that the rows can show is recorded.
    if (!exponent || *exponent > kDisplayExponentLimit || *exponent < -kDisplayExponentLimit) {
        reason = "the value's exponent is not an integer from -99 to 99";
        return false;
    }
    ClearNumber(value, *radix);
    for (const char c : fields[2]) {
        const int32_t digit = DigitOf(c);
        if (digit < 0 || digit >= *radix) {
            reason = std::string("the value's digit ") + c + " is not of radix " +
                     std::to_string(*radix);
            return false;
        }
        value.digits[value.length++] = digit;
    }
    // As every result: no zero digit at either end, so that the exponent is that of the first
    // digit and the value within the range of the rows.
    if (value.length > 0 && (value.digits[0] == 0 || value.digits[value.length - 1] == 0)) {
        reason = "the value's digits begin or end with a zero";
        return false;
    }
    value.negative = fields[1] == "-" ? 1 : 0;
    value.exponent = *exponent;
    return true;
}

bool IsPrintableAscii(std::string_view text) {
    for (const char c : text) {
        if (c < 32 || c > 126) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string TapeCopyLine(const TapeEntry& entry) {
    return entry.calculation + " = " + entry.decimalRow + " | " + entry.hexRow;
}

std::string TapeFileLine(const TapeEntry& entry) {
    const DigitNumber& value = entry.value;
    const TapeFormat& format = entry.format;
    std::string line = std::to_string(format.word.format.WidthMode()) + ' ' +
                       (format.word.signBit ? '1' : '0') + ' ' + (format.syncDecimal ? '1' : '0') +
                       ' ' + (format.word.roundToMinusInf ? '1' : '0') + ' ' +
                       std::to_string(format.radix) + ' ' + std::to_string(value.radix) + ':' +
                       (value.negative == 1 ? '-' : '+') + ':';
    for (int32_t i = 0; i < value.length; ++i) {
        line += DigitText(value.digits[i]);
    }
    line += ':' + std::to_string(value.exponent) + ' ' + TapeCopyLine(entry);
    return line;
}

std::optional<TapeEntry> ParseTapeFileLine(std::string_view line, std::string& reason) {
    if (line.size() > kLongestTapeLine) {
        reason = "the line is longer than " + std::to_string(kLongestTapeLine) + " characters";
        return std::nullopt;
    }
    if (!IsPrintableAscii(line)) {
        reason = "the line holds a character outside printable ASCII";
        return std::nullopt;
    }
    // Six fields, then the copy line.
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (fields.size() < 6) {
        const size_t space = line.find(' ', start);
        if (space == std::string_view::npos) {
            reason = "the line is not an entry: it has fewer than seven fields";
            return std::nullopt;
        }
        fields.push_back(line.substr(start, space - start));
        start = space + 1;
    }
    TapeEntry entry;
    std::optional<int32_t> settings[5];
    for (size_t i = 0; i < 5; ++i) {
        settings[i] = ParseInt32(fields[i]);
    }
    if (!settings[0] || !WordFormat(*settings[0]).IsValid()) {
        reason = "the width mode is not 0 to 6";
        return std::nullopt;
    }
    for (size_t i = 1; i < 4; ++i) {
        if (!settings[i] || (*settings[i] != 0 && *settings[i] != 1)) {
            reason = "a format option is not 0 or 1";
            return std::nullopt;
        }
    }
    if (!settings[4] || (*settings[4] != 10 && *settings[4] != 16)) {
        reason = "the input radix is not 10 or 16";
        return std::nullopt;
    }
    entry.format.radix = *settings[4];
    entry.format.word = WordContext{WordFormat(*settings[0]), *settings[1] == 1, *settings[3] == 1};
    entry.format.syncDecimal = *settings[2] == 1;
    if (!ReadValue(fields[5], entry.value, reason)) {
        return std::nullopt;
    }

    const std::string_view copied = line.substr(start);
    const size_t equals = copied.find(" = ");
    const size_t bar = copied.rfind(" | ");
    if (equals == std::string_view::npos || bar == std::string_view::npos || bar < equals) {
        reason = "the line has no \"calculation = decimal | hexadecimal\"";
        return std::nullopt;
    }
    const std::string_view calculation = copied.substr(0, equals);
    const std::string_view decimalRow = copied.substr(equals + 3, bar - equals - 3);
    const std::string_view hexRow = copied.substr(bar + 3);
    if (!IsCalculation(calculation)) {
        reason = "the calculation is not operands and operators";
        return std::nullopt;
    }
    if (!IsCopiedNumber(decimalRow, 10)) {
        reason = "the decimal row is not a decimal number";
        return std::nullopt;
    }
    if (!IsCopiedNumber(hexRow, 16)) {
        reason = "the hexadecimal row is not a hexadecimal number";
        return std::nullopt;
    }
    entry.calculation = calculation;
    entry.decimalRow = decimalRow;
    entry.hexRow = hexRow;
    return entry;
}
