// The calculator behind tavolin-calc: the steps of an expression as keypad operations.
#include "CalcSession.h"

#include "Clipboard.h"
#include "ExactConversion.h"

#include <cassert>

CalcSession::CalcSession(const Settings& settings) : m_calculator(m_view) {
    m_calculator.Start(settings);
    ClearNumber(m_ans, settings.radix);
}

bool CalcSession::ShowsError() const {
    return std::string_view(m_calculator.Shown().RowText(Row::Decimal)) == kErrorText;
}

bool CalcSession::Shows(CommandCode code) {
    m_calculator.ExecuteCommand(code);
    return !ShowsError();
}

bool CalcSession::Enter(const DigitNumber& value) {
    m_calculator.ExecuteCommand(Command::AllClear); // also ends an error latched before
    m_calculator.EnterValue(value);
    return !ShowsError();
}

bool CalcSession::RunUnary(CommandCode code, const DigitNumber& value) {
    return Enter(value) && Shows(code);
}

bool CalcSession::RunBinary(CommandCode code, const DigitNumber& left, const DigitNumber& right) {
    if (!Enter(left) || !Shows(code)) {
        return false;
    }
    m_calculator.EnterValue(right);
    return !ShowsError() && Shows(Command::Equals);
}

// The two rows as Copy gives them, the hexadecimal one behind "0x" (or "-0x").
std::string CalcSession::AnswerText() const {
    const std::optional<std::string> decimal =
        TextToCopy(m_calculator.Shown().RowText(Row::Decimal));
    const std::optional<std::string> hex = TextToCopy(m_calculator.Shown().RowText(Row::Hex));
    assert(decimal && hex);
    const bool negative = !hex->empty() && hex->front() == '-';
    return *decimal + "  " + (negative ? "-0x" + hex->substr(1) : "0x" + *hex);
}

CalcSession::Answer CalcSession::Compute(const ParsedExpression& expression) {
    const int32_t radix = m_calculator.CurrentSettings().radix;
    m_values.clear();
    // Whether the value on top is the one that the rows show: not after a number or ans, which
    // are only entered by the operation that takes them.
    bool shown = false;
    for (const ExpressionStep& step : expression.steps) {
        bool ok = true;
        switch (step.kind) {
        case ExpressionStep::Kind::Number:
            m_values.push_back(WrittenNumberValue(expression.numbers[step.number], radix));
            shown = false;
            continue;
        case ExpressionStep::Kind::Ans:
            m_values.push_back(m_ans);
            shown = false;
            continue;
        case ExpressionStep::Kind::Unary:
            assert(!m_values.empty());
            ok = RunUnary(step.code, m_values.back());
            m_values.pop_back();
            break;
        case ExpressionStep::Kind::Binary: {
            assert(m_values.size() >= 2);
            const DigitNumber& right = m_values.back();
            const DigitNumber& left = m_values[m_values.size() - 2];
            ok = RunBinary(step.code, left, right);
            m_values.resize(m_values.size() - 2);
            break;
        }
        }
        if (!ok) {
            return {true, kErrorText};
        }
        m_values.push_back(m_calculator.ShownValue());
        shown = true;
    }
    assert(m_values.size() == 1);
    if (!shown && !Enter(m_values.back())) {
        return {true, kErrorText};
    }
    m_ans = m_calculator.ShownValue();
    return {false, AnswerText()};
}
