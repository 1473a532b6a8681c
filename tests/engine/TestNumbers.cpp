// Test helpers: records from text, raw records and comparison.
#include "TestNumbers.h"

#include "NumberText.h"

#include <optional>
#include <sstream>

namespace {

// Builds the records that the engine's tests use as inputs and expected values, and turns records
// back into text. Num parses and normalises a text, while Raw, Zero and Repeat give control over
// the fields themselves, Raw and Repeat through RawDigits. SameRecord decides whether two records
// match and uses Describe for its failure message. DigitsText writes a value with its point,
// taking its characters from DigitChar, which gives '?' for a word outside 0 to 35.
char DigitChar(int32_t d) {
    if (d >= 0 && d <= 9)
        return static_cast<char>('0' + d);
    if (d >= 10 && d <= 35)
        return static_cast<char>('A' + d - 10);
    return '?';
}

} // namespace

DigitNumber Num(std::string_view text, int32_t radix) {
    if (const std::optional<DigitNumber> number = ParseNumberText(text, radix))
        return *number;
    // ADD_FAILURE marks the test as failed but does not leave the function, so the caller still
    // gets a usable zero in the requested radix.
    ADD_FAILURE() << "not a number of radix " << radix << ": \"" << text << "\"";
    DigitNumber zero;
    ClearNumber(zero, radix);
    return zero;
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
    // A length outside the digit array is reported as a number, and no digit words are read for
    // it.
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
    // The digits are compared once the control words match, so one length bounds both records.
    // Words past that length do not count.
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
    // In 64 bits the zero counts below cannot overflow, even for an exponent at the limits of
    // int32_t.
    const int64_t e = number.exponent;
    if (number.length == 0)
        return "0.";
    // The leading digit stands at place -e after the point, so -e - 1 zeros come first: exponent
    // -3 with the digit 1 gives 0.001.
    if (e < 0) {
        text += "0.";
        text.append(static_cast<size_t>(-e - 1), '0');
    }
    for (int32_t i = 0; i < number.length; ++i) {
        text += DigitChar(number.digits[i]);
        // Digit i has the place e - i, so the point follows the digit with index e; 1A.8 has
        // exponent 1. With a negative e this does not match, as the point is already written.
        if (i == e)
            text += '.';
    }
    // The digits ended before the units place, so zeros fill the gap: a single 1 with exponent 2
    // gets two of them and becomes "100.".
    if (number.length <= e) {
        text.append(static_cast<size_t>(e - number.length + 1), '0');
        text += '.';
    }
    return text;
}
