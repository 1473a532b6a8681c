// Test helpers of the core: a fake window that records what the core did, a runner for
// compact key strings, and numbers written as text.
#pragma once

#include "Calculator.h"

#include <iosfwd>
#include <string>

// Records the last state of every window operation the core performs.
class FakeView : public CalculatorView {
public:
    void SetRowText(Row row, const char* text) override;
    void SetIndicatorText(const char* text) override { indicatorText = text; }
    void SetIndicatorVisible(bool visible) override { indicatorVisible = visible; }
    void SetMemoryRecallEnabled(bool enabled) override { memoryRecallEnabled = enabled; }
    void SetLetterButtonsEnabled(bool enabled) override { letterButtonsEnabled = enabled; }

    // "M" while the indicator is shown with that text, "-" while it is hidden.
    std::string Indicator() const { return indicatorVisible ? indicatorText : "-"; }

    std::string decimalRow;
    std::string hexRow;
    std::string indicatorText;
    bool indicatorVisible = true;     // the opposite of the start state, so Start must set it
    bool memoryRecallEnabled = true;  // likewise
    bool letterButtonsEnabled = true; // likewise
    int rowWrites = 0;
    size_t longestRowText = 0; // in bytes, without the terminator
};

// Settings in the order of the settings file: widthMode, signBit, syncDecimal,
// roundToMinusInf, radix.
constexpr Settings kDecimal{6, 0, 0, 0, 10};
constexpr Settings kHex{6, 0, 0, 0, 16};
constexpr Settings Word(int32_t widthMode, bool signBit, int32_t radix, bool sync = false,
                        bool floor = false) {
    return Settings{widthMode, signBit, sync, floor, radix};
}

// The word's rules of a width mode with the sign bit and the rounding toward minus infinity.
constexpr WordContext WordRules(int32_t widthMode, bool signBit, bool floor = false) {
    return WordContext{WordFormat(widthMode), signBit, floor};
}

// For the messages of EXPECT_EQ: "{widthMode signBit syncDecimal roundToMinusInf radix}", and
// the 32-bit values of the named state fields.
void PrintTo(const Settings& settings, std::ostream* out);
void PrintTo(EntryState state, std::ostream* out);
void PrintTo(Operator op, std::ostream* out);

// Runs a key script as tavolin-keys reads it ("12+3{Enter}", "{HEX}ff{BITS}") on the
// calculator; the script must parse.
void RunKeys(Calculator& calculator, const std::string& keys);

// A calculator with its fake window, started with the given settings.
struct TestCalculator {
    explicit TestCalculator(const Settings& settings);
    FakeView view;
    Calculator calculator;
};

// "123.45", "-0.0625", hexadecimal "1A.8" as a normalised number of the given radix, read by
// ParseNumberText; throws std::invalid_argument for a text that is not such a number.
DigitNumber ParseNumber(const std::string& text, int32_t radix);

// The number in plain digits with its exponent, for messages: "-1A8 e0" means -1.A8.
std::string DescribeNumber(const DigitNumber& number);

// s repeated count times.
std::string Repeat(const std::string& s, int count);
