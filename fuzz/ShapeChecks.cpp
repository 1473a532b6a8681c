// The shape checks and the row-text rules of the fuzz targets.
#include "ShapeChecks.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The longest text a row may show: the 50-byte buffers less the terminator.
constexpr size_t kLongestRowText = kRowBufferSize - 1;

// Arithmetic stores nothing beyond radix^999; a switch of input radix can turn 16^999 into
// about 10^1204, and no command makes more of it.
constexpr int32_t kExponentBound = 1210;

bool IsDigitOf(char c, int32_t radix) {
    int32_t value = -1;
    if (c >= '0' && c <= '9') {
        value = c - '0';
    } else if (c >= 'A' && c <= 'Z') {
        value = c - 'A' + 10;
    }
    return value >= 0 && value < radix;
}

std::string Describe(const char* name, const DigitNumber& number) {
    std::string text = std::string(name) + " {negative " + std::to_string(number.negative) +
                       ", length " + std::to_string(number.length) + ", exponent " +
                       std::to_string(number.exponent) + ", radix " + std::to_string(number.radix) +
                       ", digits";
    const int32_t shown = number.length < 0 ? 0 : (number.length > 60 ? 60 : number.length);
    for (int32_t i = 0; i < shown; ++i) {
        text += " " + std::to_string(number.digits[i]);
    }
    return text + (shown < number.length ? " ...}" : "}");
}

// The record as every register keeps it: a length within the record, radix 10 or 16, a sign
// flag of 0 or 1, digits of the radix and an exponent within the core's bound. With
// normalised, also no leading or trailing zero digit.
void CheckRegister(const char* name, const DigitNumber& number, bool normalised) {
    if (number.length < 0 || number.length > MaxDigits) {
        FailCheck("length outside 0 to 300 in " + Describe(name, number));
    }
    if (number.radix != 10 && number.radix != 16) {
        FailCheck("radix other than 10 or 16 in " + Describe(name, number));
    }
    if (number.negative != 0 && number.negative != 1) {
        FailCheck("sign flag other than 0 or 1 in " + Describe(name, number));
    }
    for (int32_t i = 0; i < number.length; ++i) {
        if (number.digits[i] < 0 || number.digits[i] >= number.radix) {
            FailCheck("digit outside the radix in " + Describe(name, number));
        }
    }
    if (number.exponent > kExponentBound || number.exponent < -kExponentBound) {
        FailCheck("exponent beyond the core's bound in " + Describe(name, number));
    }
    if (normalised && number.length > 0 &&
        (number.digits[0] == 0 || number.digits[number.length - 1] == 0)) {
        FailCheck("unnormalised " + Describe(name, number));
    }
}

bool InRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

} // namespace

std::string Quote(const std::string& text) {
    std::string quoted = "\"";
    for (const char character : text) {
        const auto c = static_cast<unsigned char>(character);
        if (c >= 32 && c < 127) {
            quoted += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            quoted += hex;
        }
    }
    return quoted + "\"";
}

void FailCheck(const std::string& what) {
    std::fprintf(stderr, "\n*** fuzz check failed: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

// A number text of the row's radix: an optional "-", the integer digits ("0" alone or no
// leading zero), exactly one point, the fraction digits, and on a plain or scientific text an
// optional exponent "e+N" or "e-N" (a scientific mantissa has one digit before its point).
std::string NumberTextProblem(const std::string& text, int32_t radix) {
    size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        ++i;
    }
    const size_t intStart = i;
    while (i < text.size() && IsDigitOf(text[i], radix)) {
        ++i;
    }
    const size_t intCount = i - intStart;
    if (intCount == 0) {
        return "no digit before the point";
    }
    if (intCount > 1 && text[intStart] == '0') {
        return "a leading zero";
    }
    if (i == text.size() || text[i] != '.') {
        return "no point after the integer digits";
    }
    ++i;
    while (i < text.size() && IsDigitOf(text[i], radix)) {
        ++i;
    }
    if (i == text.size()) {
        return {};
    }
    if (text[i] != 'e') {
        return "a character that is not a digit of radix " + std::to_string(radix);
    }
    if (intCount != 1) {
        return "a scientific mantissa with more than one digit before the point";
    }
    ++i;
    if (i == text.size() || (text[i] != '+' && text[i] != '-')) {
        return "an exponent without its sign";
    }
    ++i;
    if (i == text.size() || text[i] == '0') {
        return "an exponent without digits, or with a leading zero";
    }
    while (i < text.size()) {
        if (text[i] < '0' || text[i] > '9') {
            return "a character that is not a decimal digit in the exponent";
        }
        ++i;
    }
    return {};
}

// A grouped bit text: groups of eight bits with one space between them on both sides of the
// one point, the integer part in whole groups, the last fraction group of one to eight bits;
// a "-" in front only where minusAllowed.
std::string BitTextProblem(const std::string& text, bool minusAllowed) {
    size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        if (!minusAllowed) {
            return "a \"-\" on a word read with the sign bit";
        }
        ++i;
    }
    const size_t point = text.find('.', i);
    if (point == std::string::npos || text.find('.', point + 1) != std::string::npos) {
        return "not exactly one point";
    }
    // Splits a run at single spaces and checks each group's bits and length.
    auto groupsProblem = [&](size_t from, size_t to, bool integerPart) -> std::string {
        if (from == to) {
            return integerPart ? "no integer bits" : std::string();
        }
        size_t start = from;
        while (true) {
            size_t end = text.find(' ', start);
            if (end == std::string::npos || end > to) {
                end = to;
            }
            const size_t size = end - start;
            for (size_t k = start; k < end; ++k) {
                if (text[k] != '0' && text[k] != '1') {
                    return "a character that is not a bit";
                }
            }
            const bool last = end == to;
            if (size == 0 || size > 8 || ((integerPart || !last) && size != 8)) {
                return "a group that is not eight bits";
            }
            if (last) {
                return {};
            }
            start = end + 1;
        }
    };
    if (std::string problem = groupsProblem(i, point, true); !problem.empty()) {
        return problem;
    }
    return groupsProblem(point + 1, text.size(), false);
}

void CheckingView::SetRowText(Row row, const char* text) {
    const std::string shown = text;
    ++m_rowWrites;
    const char* rowName = row == Row::Decimal ? "decimal row" : "hexadecimal row";
    auto fail = [&](const std::string& problem) {
        FailCheck(std::string(rowName) + " " + Quote(shown) + " after " + m_action + ": " +
                  problem);
    };
    if (shown.size() > kLongestRowText) {
        fail("longer than 49 characters");
    }
    if (shown == kErrorText) {
        return;
    }
    if (row == Row::Decimal && shown == kTitleText) {
        return;
    }
    if (row == Row::Hex && shown == kCreditText) {
        return;
    }
    std::string problem;
    if (row == Row::Hex && m_inBitView) {
        problem = BitTextProblem(shown, m_bitViewSignBit == 0);
    } else {
        problem = NumberTextProblem(shown, row == Row::Decimal ? 10 : 16);
    }
    if (!problem.empty()) {
        fail(problem);
    }
}

void CheckingView::SetIndicatorText(const char* text) {
    m_indicatorText = text;
    if (m_indicatorText != "M") {
        FailCheck("memory indicator " + Quote(m_indicatorText) + " after " + m_action);
    }
}

bool SettingsInRange(const Settings& s) {
    return InRange(s.widthMode, 0, 6) && InRange(s.signBit, 0, 1) && InRange(s.syncDecimal, 0, 1) &&
           InRange(s.roundToMinusInf, 0, 1) && (s.radix == 10 || s.radix == 16);
}

CoreState::CoreState(const Calculator& c) : settings(c.CurrentSettings()), state(c.State()) {}

void CheckShapes(const Calculator& c, const CheckingView& view) {
    auto fail = [&](const std::string& problem) { FailCheck(problem + " after " + view.Action()); };
    // The entry may be raw while it is typed (fraction zeros, a leading zero after the
    // point); the other registers are always normalised.
    CheckRegister("entry", c.State().entry, false);
    DigitNumber entry = c.State().entry;
    NormalizeNumber(entry);
    CheckRegister("normalised entry", entry, true);
    CheckRegister("accumulator", c.State().accumulator, true);
    CheckRegister("operand", c.State().operand, true);
    CheckRegister("memory", c.State().memory, true);

    if (!SettingsInRange(c.CurrentSettings())) {
        fail("a setting outside its range");
    }
    if (!InRange(static_cast<int32_t>(c.State().entryState), 0, 4) ||
        !InRange(static_cast<int32_t>(c.State().pendingOp), -1, 11)) {
        fail("a state field outside its range");
    }
    if (NeedsWord(c.State().pendingOp) && !c.CurrentSettings().Format().HasWord()) {
        fail("a rotate pending without a word");
    }
}
