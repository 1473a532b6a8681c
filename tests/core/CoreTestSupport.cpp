// Test helpers of the core.
#include "CoreTestSupport.h"

#include "KeyScript.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

void FakeView::SetRowText(Row row, const char* text) {
    (row == Row::Decimal ? decimalRow : hexRow) = text;
    ++rowWrites;
    longestRowText = std::max(longestRowText, std::strlen(text));
}

void RunKeys(Calculator& calculator, const std::string& keys) {
    const ParsedScript parsed = ParseScript(keys);
    ASSERT_EQ(parsed.error, "") << "keys: " << keys;
    for (const ScriptItem& item : parsed.items) {
        RunItem(calculator, item);
    }
}

TestCalculator::TestCalculator(const Settings& settings) : calculator(view) {
    calculator.Start(settings);
}

DigitNumber ParseNumber(const std::string& text, int32_t radix) {
    DigitNumber number{};
    ClearNumber(number, radix);
    size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        number.negative = 1;
        ++i;
    }
    int32_t integerDigits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            point = true;
            continue;
        }
        int32_t digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        if (digit < 0 || digit >= radix) {
            throw std::invalid_argument("bad digit in " + text);
        }
        number.digits[number.length++] = digit;
        if (!point) {
            ++integerDigits;
        }
    }
    number.exponent = integerDigits - 1;
    NormalizeNumber(number);
    return number;
}

std::string DescribeNumber(const DigitNumber& number) {
    std::string text = number.negative ? "-" : "";
    for (int32_t i = 0; i < number.length; ++i) {
        const int32_t d = number.digits[i];
        text += static_cast<char>(d < 10 ? '0' + d : 'A' + d - 10);
    }
    if (number.length == 0) {
        text += "0";
    }
    return text + " e" + std::to_string(number.exponent) + " r" + std::to_string(number.radix);
}

std::string Repeat(const std::string& s, int count) {
    std::string result;
    for (int i = 0; i < count; ++i) {
        result += s;
    }
    return result;
}
