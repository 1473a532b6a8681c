// The window of tavolin-keys: it draws nothing while the core works; the driver writes what the
// calculator shows as lines of text.
#pragma once

#include "Calculator.h"

#include <string>

class TextView : public CalculatorView {
public:
    void SetRowText(Row, const char*) override {}
    void SetIndicatorText(const char*) override {}
    void SetIndicatorVisible(bool) override {}
    void SetMemoryRecallEnabled(bool) override {}
    void SetLetterButtonsEnabled(bool) override {}
};

// The three lines of output: "dec: ...", "hex: ...", "mem: ..." ("-" while hidden).
inline std::string StateLines(const Calculator& calculator) {
    const DisplayState& shown = calculator.Shown();
    return std::string("dec: ") + shown.RowText(Row::Decimal) +
           "\nhex: " + shown.RowText(Row::Hex) + "\nmem: " + (shown.memoryShown ? "M" : "-") + "\n";
}
