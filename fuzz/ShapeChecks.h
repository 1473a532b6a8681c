// The ground of every fuzz check: how a failed check is reported, the view that checks each
// row text as the core writes it, the row-text rules, the state of a calculator at one moment,
// and the shape checks of its registers and state fields. The value checks and the command
// drivers build on it; it depends on neither.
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
// What the rows show is read from the calculator it draws (Watch), which keeps it.
class CheckingView : public CalculatorView {
public:
    void Watch(const Calculator& calculator) { m_calculator = &calculator; }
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
    std::string RowText(Row row) const { return m_calculator->Shown().RowText(row); }
    bool IndicatorVisible() const { return m_indicatorVisible; }
    size_t RowWrites() const { return m_rowWrites; }

    // What the last action was, for the messages ("code 23", "{SETTINGS 5 1 0 1}").
    void SetAction(std::string action) { m_action = std::move(action); }
    const std::string& Action() const { return m_action; }

private:
    const Calculator* m_calculator = nullptr;
    size_t m_rowWrites = 0;
    bool m_inBitView = false;
    int32_t m_bitViewSignBit = 0;
    bool m_indicatorVisible = false;
    std::string m_indicatorText;
    std::string m_action = "start-up";
};

// The settings, the state fields and the registers of a calculator at one moment.
struct CoreState {
    explicit CoreState(const Calculator& c);
    bool operator==(const CoreState& other) const = default;

    Settings settings;
    CalculatorState state;
};

// Whether each setting lies within its range: a width mode 0 to 6, the three flags 0 or 1,
// the input radix 10 or 16.
bool SettingsInRange(const Settings& settings);

// The registers within their records, the settings and the state fields within their ranges,
// and no word operator pending without a word.
void CheckShapes(const Calculator& calculator, const CheckingView& view);

// The row-text rules on their own. Each returns an empty string when the text passes,
// otherwise what is wrong with it.
std::string NumberTextProblem(const std::string& text, int32_t radix);
std::string BitTextProblem(const std::string& text, bool minusAllowed);

// A text for the messages: printable ASCII as it stands, other bytes as \xNN.
std::string Quote(const std::string& text);
