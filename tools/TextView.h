// The window of tavolin-keys: it keeps the texts that the calculator core shows.
#pragma once

#include "Calculator.h"

#include <string>

class TextView : public CalculatorView {
public:
    void SetRowText(Row row, const char* text) override {
        (row == Row::Decimal ? m_decimalRow : m_hexRow) = text;
    }
    void SetIndicatorText(const char* text) override { m_indicatorText = text; }
    void SetIndicatorVisible(bool visible) override { m_indicatorVisible = visible; }
    void SetMemoryRecallEnabled(bool) override {}
    void SetLetterButtonsEnabled(bool) override {}

    // The three lines of output: "dec: ...", "hex: ...", "mem: ..." ("-" while hidden).
    std::string StateLines() const {
        return "dec: " + m_decimalRow + "\nhex: " + m_hexRow +
               "\nmem: " + (m_indicatorVisible ? m_indicatorText : std::string("-")) + "\n";
    }

private:
    std::string m_decimalRow;
    std::string m_hexRow;
    std::string m_indicatorText;
    bool m_indicatorVisible = false;
};
