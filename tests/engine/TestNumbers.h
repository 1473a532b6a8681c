// Test helpers: records written as text or as raw digit words, a field-by-field comparison
// with a readable message, and the precision contexts that the tests pass.
#pragma once

#include "DigitNumber.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The normalised record of a text such as "123.45", "-0.0625" or, in radix 16, "1A.8".
// A suffix "p" and a signed decimal power scales by the radix: "1p-121" is 10^-121 in radix
// 10, 16^-100 is "1p-100" in radix 16. Zero comes out as ClearNumber leaves it. Read by
// ParseNumberText; a text that is not such a number fails the test.
DigitNumber Num(std::string_view text, int32_t radix = 10);

// The record exactly as given, digit words not checked: for raw inputs and for expected
// results whose raw form is the point.
DigitNumber Raw(std::initializer_list<int32_t> digits, int32_t exponent, int32_t negative = 0,
                int32_t radix = 10);
DigitNumber RawDigits(const std::vector<int32_t>& digits, int32_t exponent, int32_t negative = 0,
                      int32_t radix = 10);

// A zero (length 0) with the given exponent and sign flag.
DigitNumber Zero(int32_t exponent, int32_t negative = 0, int32_t radix = 10);

// count copies of one digit, leading digit at radix^exponent.
DigitNumber Repeat(int32_t digit, int count, int32_t exponent, int32_t radix = 10,
                   int32_t negative = 0);

// "radix 10, negative 0, exponent 2, length 3, digits 1 2 3"
std::string Describe(const DigitNumber& number);

// For EXPECT_PRED_FORMAT2: equal sign flag, length, exponent, radix and used digit words.
::testing::AssertionResult SameRecord(const char* actualText, const char* expectedText,
                                      const DigitNumber& actual, const DigitNumber& expected);

#define EXPECT_RECORD(actual, expected) EXPECT_PRED_FORMAT2(SameRecord, actual, expected)

// The value's digits as a string in its radix with the point ("-1A.8", "0.001", "100."), for
// building the expected records of random checks.
std::string DigitsText(const DigitNumber& number);

// The calculator's resting context (arithmetic to 50 digits, floating values of 40 significant
// digits), which the engine's tests pass unless a case says otherwise.
constexpr PrecisionContext kResting = {50, FixedMode::Floating, 40, 0, SignMode::MinusSign, 0};

// The resting context with another digit cap.
constexpr PrecisionContext WithWorkDigits(int32_t workDigits) {
    PrecisionContext context = kResting;
    context.workDigits = workDigits;
    return context;
}
