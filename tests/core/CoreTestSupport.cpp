// Test helpers of the core.
#include "CoreTestSupport.h"

#include "KeyScript.h"
#include "NumberText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

// Drives a calculator with key strings and lets a test read back what it drew. TestCalculator
// hands its fake view to the calculator and starts it, RunKeys parses a script and runs the items
// in order, and the view keeps the latest text of both rows. The remaining helpers turn numbers
// into text and back, so that expected values and failure messages stay readable.
void FakeView::SetRowText(Row row, const char* text) {
    (row == Row::Decimal ? decimalRow : hexRow) = text;
    ++rowWrites;
    longestRowText = std::max(longestRowText, std::strlen(text));
}

void PrintTo(const Settings& settings, std::ostream* out) {
    *out << '{' << settings.widthMode << ' ' << settings.signBit << ' ' << settings.syncDecimal
         << ' ' << settings.roundToMinusInf << ' ' << settings.radix << '}';
}

void PrintTo(EntryState state, std::ostream* out) { *out << static_cast<int32_t>(state); }

void PrintTo(Operator op, std::ostream* out) { *out << static_cast<int32_t>(op); }

void RunKeys(Calculator& calculator, const std::string& keys) {
    const ParsedScript parsed = ParseScript(keys);
    // ASSERT_EQ returns from this function alone: none of the items run, but the calling test goes
    // on.
    ASSERT_EQ(parsed.error, "") << "keys: " << keys;
    for (const ScriptItem& item : parsed.items) {
        RunItem(calculator, item);
    }
}

// view is declared before calculator in the struct, so it is already built when it is passed here.
TestCalculator::TestCalculator(const Settings& settings) : calculator(view) {
    calculator.Start(settings);
}

DigitNumber ParseNumber(const std::string& text, int32_t radix) {
    if (const std::optional<DigitNumber> number = ParseNumberText(text, radix))
        return *number;
    throw std::invalid_argument("not a number of radix " + std::to_string(radix) + ": " + text);
}

std::string DescribeNumber(const DigitNumber& number) {
    std::string text = number.negative ? "-" : "";
    for (int32_t i = 0; i < number.length; ++i) {
        const int32_t d = number.digits[i];
        // Digits from 10 up become capital letters: 11 gives 'A' + 11 - 10, a B.
        text += static_cast<char>(d < 10 ? '0' + d : 'A' + d - 10);
    }
    // A zero may hold no digits; with the sign flag set it reads "-0".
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
