// The calculator behind tavolin-calc: each step of an expression run on the core as the keypad
// runs it, and the answer read from the two rows.
#pragma once

#include "CalcExpression.h"
#include "Calculator.h"

#include <string>
#include <vector>

// One calculator for a whole run, and the previous line's result (ans).
//
// Each operation starts afresh, as "AC a op b =" on the keypad: AC, its operands entered as
// finished values in the computing radix (EnterValue, as MR enters the memory: fitted to the
// word in hexadecimal input), the operator's command, equals; a unary step is AC, its operand,
// its command. Its result is the value that the core then holds for the rows, the accumulator
// or the entry with every digit it keeps, and that goes on as the next operation's operand. A
// lone number is entered as a finished value. The first step that shows "Error" ends the
// computation.
class CalcSession {
public:
    explicit CalcSession(const Settings& settings);

    struct Answer {
        bool error = false; // "Error" showed
        std::string text;   // "2.5  0x2.8", or "Error"
    };

    // Computes a parsed expression; a result that does not show "Error" becomes ans.
    Answer Compute(const ParsedExpression& expression);

    const Settings& CurrentSettings() const { return m_calculator.CurrentSettings(); }

private:
    // Each runs one operation on the core and returns false when it showed "Error".
    bool Enter(const DigitNumber& value);
    bool RunUnary(CommandCode code, const DigitNumber& value);
    bool RunBinary(CommandCode code, const DigitNumber& left, const DigitNumber& right);
    bool Shows(CommandCode code);
    bool ShowsError() const;
    std::string AnswerText() const;

    HeadlessView m_view; // draws nothing: the answer is read from what the calculator shows
    Calculator m_calculator;
    DigitNumber m_ans{};
    std::vector<DigitNumber> m_values; // the stack of a computation, kept for the next one
};
