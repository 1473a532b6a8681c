// What every fuzz target that drives the calculator core checks after each command: the row
// texts and the registers. A failed check aborts with a message, so
// that libFuzzer keeps the input as a finding.
#pragma once

#include "Calculator.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Reports a broken invariant on standard error and aborts.
[[noreturn]] void FailCheck(const std::string& what);

// A window that checks every text the core writes to a row when it is written: "Error", the
// title (decimal row), the credit line (hexadecimal row), or a number text in the row's
// radix; while the bit view is being called up, a grouped bit text on the hexadecimal row.
class CheckingView : public CalculatorView {
public:
    void SetRowText(Row row, const char* text) override;
    void SetIndicatorText(const char* text) override;
    void SetIndicatorVisible(bool visible) override { m_indicatorVisible = visible; }
    void SetMemoryRecallEnabled(bool) override {}
    void SetLetterButtonsEnabled(bool) override {}

    // The signBit in force while ShowBitView runs (it decides whether a bit text may
    // carry a "-"), and whether that handler is running.
    void BeginBitView(int32_t signBit) {
        m_inBitView = true;
        m_bitViewSignBit = signBit;
    }
    void EndBitView() { m_inBitView = false; }

    // The text a row shows now, and how many row texts have been written so far.
    const std::string& RowText(Row row) const { return m_rows[row == Row::Decimal ? 0 : 1]; }
    bool IndicatorVisible() const { return m_indicatorVisible; }
    size_t RowWrites() const { return m_rowWrites; }

    // What the last action was, for the messages ("code 23", "{SETTINGS 5 1 0 1}").
    void SetAction(std::string action) { m_action = std::move(action); }
    const std::string& Action() const { return m_action; }

private:
    std::string m_rows[2];
    size_t m_rowWrites = 0;
    bool m_inBitView = false;
    int32_t m_bitViewSignBit = 0;
    bool m_indicatorVisible = false;
    std::string m_indicatorText;
    std::string m_action = "start-up";
};

// Each runs one window action on the calculator, named for the messages, then the checks.
void CheckedStart(Calculator& calculator, CheckingView& view, const Settings& settings);
void CheckedCommand(Calculator& calculator, CheckingView& view, CommandCode code);
void CheckedBitsDown(Calculator& calculator, CheckingView& view);
void CheckedBitsUp(Calculator& calculator, CheckingView& view);
// The settings dialog closed with OK with chosen (its radix the calculator's own).
void CheckedSettings(Calculator& calculator, CheckingView& view, const Settings& chosen);
// A pasted text: a text that is refused must leave the calculator and both rows untouched.
// Then both rows are copied as the clipboard would copy them.
void CheckedPaste(Calculator& calculator, CheckingView& view, std::string_view text);

// Whether each setting lies within its range: a width mode 0 to 6, the three flags 0 or 1,
// the input radix 10 or 16.
bool SettingsInRange(const Settings& settings);

// The checks that follow every command: the registers within their records, the state fields
// within their ranges, and the values of the rows (CheckRowValues). A command is also checked
// against the state before it (CheckCommandValues).
void CheckCalculator(const Calculator& calculator, const CheckingView& view);

// The row-text rules on their own. Each returns an empty string when the text passes,
// otherwise what is wrong with it.
std::string NumberTextProblem(const std::string& text, int32_t radix);
std::string BitTextProblem(const std::string& text, bool minusAllowed);
