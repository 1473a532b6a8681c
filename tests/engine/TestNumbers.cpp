// Test helpers: records from text, raw records, comparison and the context guard.
#include "TestNumbers.h"

#include <cstdlib>
#include <sstream>

namespace {

int32_t DigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    return -1;
}

char DigitChar(int32_t d) {
    if (d >= 0 && d <= 9)
        return static_cast<char>('0' + d);
    if (d >= 10 && d <= 35)
        return static_cast<char>('A' + d - 10);
    return '?';
}

} // namespace

DigitNumber Num(std::string_view text, int32_t radix) {
    DigitNumber number;
    ClearNumber(number, radix);
    bool negative = false;
    size_t at = 0;
    if (at < text.size() && text[at] == '-') {
        negative = true;
        ++at;
    }
    std::vector<int32_t> digits;
    int64_t pointAfter = -1; // count of digits before the point
    for (; at < text.size() && text[at] != 'p'; ++at) {
        if (text[at] == '.') {
            pointAfter = static_cast<int64_t>(digits.size());
            continue;
        }
        const int32_t d = DigitValue(text[at]);
        if (d < 0 || d >= radix)
            ADD_FAILURE() << "bad digit in \"" << text << "\"";
        digits.push_back(d);
    }
    int64_t scale = 0;
    if (at < text.size())
        scale = std::strtoll(std::string(text.substr(at + 1)).c_str(), nullptr, 10);
    if (pointAfter < 0)
        pointAfter = static_cast<int64_t>(digits.size());

    size_t first = 0;
    while (first < digits.size() && digits[first] == 0)
        ++first;
    size_t last = digits.size();
    while (last > first && digits[last - 1] == 0)
        --last;
    if (first == last)
        return number;
    if (last - first > static_cast<size_t>(MaxDigits))
        ADD_FAILURE() << "more than 300 digits in \"" << text << "\"";
    for (size_t i = first; i < last; ++i)
        number.digits[i - first] = digits[i];
    number.length = static_cast<int32_t>(last - first);
    number.exponent = static_cast<int32_t>(pointAfter - 1 - static_cast<int64_t>(first) + scale);
    number.negative = negative ? 1 : 0;
    return number;
}

DigitNumber RawDigits(const std::vector<int32_t>& digits, int32_t exponent, int32_t negative,
                      int32_t radix) {
    DigitNumber number;
    ClearNumber(number, radix);
    if (digits.size() > static_cast<size_t>(MaxDigits))
        ADD_FAILURE() << "more than 300 digit words";
    for (size_t i = 0; i < digits.size() && i < static_cast<size_t>(MaxDigits); ++i)
        number.digits[i] = digits[i];
    number.length = static_cast<int32_t>(digits.size());
    number.exponent = exponent;
    number.negative = negative;
    return number;
}

DigitNumber Raw(std::initializer_list<int32_t> digits, int32_t exponent, int32_t negative,
                int32_t radix) {
    return RawDigits(std::vector<int32_t>(digits), exponent, negative, radix);
}

DigitNumber Zero(int32_t exponent, int32_t negative, int32_t radix) {
    DigitNumber number;
    ClearNumber(number, radix);
    number.exponent = exponent;
    number.negative = negative;
    return number;
}

DigitNumber Repeat(int32_t digit, int count, int32_t exponent, int32_t radix, int32_t negative) {
    return RawDigits(std::vector<int32_t>(static_cast<size_t>(count), digit), exponent, negative,
                     radix);
}

std::string Describe(const DigitNumber& number) {
    std::ostringstream out;
    out << "radix " << number.radix << ", negative " << number.negative << ", exponent "
        << number.exponent << ", length " << number.length;
    if (number.length > 0 && number.length <= MaxDigits) {
        out << ", digits";
        for (int32_t i = 0; i < number.length; ++i)
            out << ' ' << number.digits[i];
    }
    return out.str();
}

::testing::AssertionResult SameRecord(const char* actualText, const char* expectedText,
                                      const DigitNumber& actual, const DigitNumber& expected) {
    bool same = actual.negative == expected.negative && actual.length == expected.length &&
                actual.exponent == expected.exponent && actual.radix == expected.radix;
    for (int32_t i = 0; same && i < actual.length; ++i)
        same = actual.digits[i] == expected.digits[i];
    if (same)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actualText << " is not " << expectedText << "\n  actual:   " << Describe(actual)
           << "\n  expected: " << Describe(expected);
}

std::string DigitsText(const DigitNumber& number) {
    std::string text;
    if (number.negative != 0)
        text += '-';
    const int64_t e = number.exponent;
    if (number.length == 0)
        return "0.";
    if (e < 0) {
        text += "0.";
        text.append(static_cast<size_t>(-e - 1), '0');
    }
    for (int32_t i = 0; i < number.length; ++i) {
        text += DigitChar(number.digits[i]);
        if (i == e)
            text += '.';
    }
    if (number.length <= e) {
        text.append(static_cast<size_t>(e - number.length + 1), '0');
        text += '.';
    }
    return text;
}

RestingContext::RestingContext() { SetPrecision(50, 0, 40, 0, 0, 0); }

RestingContext::~RestingContext() { SetPrecision(50, 0, 40, 0, 0, 0); }
