// fuzz_calc_expression: the expressions of tavolin-calc. Any bytes give, line by line, either
// an error with a column in the line or steps in a sound postfix order, which are then computed
// on one calculator, the answer checked for its form.
//
// Input: one settings byte, then lines separated by newlines. The settings byte gives the width
// mode (its value modulo 7), and with bit 3 the sign bit, bit 4 the decimal sync, bit 5 the
// rounding toward negative infinity and bit 6 hexadecimal computing.
#include "CalcExpression.h"
#include "CalcSession.h"
#include "ShapeChecks.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Longer computations are parsed but not run, so that each input stays short.
constexpr size_t kMaxSteps = 3000;

void CheckError(const ExpressionParse& parse, std::string_view line) {
    const ExpressionError& error = *parse.error;
    if (error.column < 1 || error.column > line.size() + 1) {
        FailCheck("error column " + std::to_string(error.column) + " outside the line");
    }
    if (error.what.empty() || error.what.find_first_of("\r\n") != std::string::npos) {
        FailCheck("error text empty or of more than one line: " + error.what);
    }
    for (size_t i = 0; i + 1 < error.column; ++i) {
        if (static_cast<uint8_t>(line[i]) >= 0x80) {
            FailCheck("a byte outside ASCII before the error's column");
        }
    }
    if (!parse.expression.steps.empty() || !parse.expression.numbers.empty()) {
        FailCheck("steps returned with the error " + error.what);
    }
}

void CheckSteps(const ParsedExpression& expression, const Settings& settings) {
    size_t depth = 0;
    for (const ExpressionStep& step : expression.steps) {
        switch (step.kind) {
        case ExpressionStep::Kind::Number: {
            if (step.number >= expression.numbers.size()) {
                FailCheck("a number step beyond the numbers");
            }
            const WrittenNumber& number = expression.numbers[step.number];
            const bool wholeBase = number.base == 2 || number.base == 8;
            if (number.digits.empty() || number.fractionDigits > number.digits.size() ||
                (wholeBase && number.fractionDigits != 0) ||
                (number.base != 10 && number.decimalExponent != 0)) {
                FailCheck("a number of an impossible shape");
            }
            for (const uint8_t digit : number.digits) {
                if (digit >= number.base) {
                    FailCheck("a digit beyond its base");
                }
            }
            ++depth;
            break;
        }
        case ExpressionStep::Kind::Ans: ++depth; break;
        case ExpressionStep::Kind::Unary:
            if (depth < 1) {
                FailCheck("a unary step without its operand");
            }
            break;
        case ExpressionStep::Kind::Binary:
            if (depth < 2) {
                FailCheck("a binary step without its operands");
            }
            --depth;
            break;
        }
        const bool wordCode = step.code >= Command::RotateLeft && step.code <= Command::BitReverse;
        if (wordCode && !settings.Format().HasWord()) {
            FailCheck("a word function without a word");
        }
    }
    if (depth != 1) {
        FailCheck("steps that leave " + std::to_string(depth) + " values");
    }
}

// "Error", or the decimal row, two spaces, "0x" or "-0x" and the hexadecimal row.
void CheckAnswer(const CalcSession::Answer& answer) {
    if (answer.error) {
        if (answer.text != "Error") {
            FailCheck("an error answered as " + answer.text);
        }
        return;
    }
    const size_t gap = answer.text.find("  ");
    const std::string_view decimal = std::string_view(answer.text).substr(0, gap);
    std::string_view hex =
        gap == std::string::npos ? "" : std::string_view(answer.text).substr(gap + 2);
    if (hex.substr(0, 3) == "-0x") {
        hex.remove_prefix(3);
    } else if (hex.substr(0, 2) == "0x") {
        hex.remove_prefix(2);
    } else {
        FailCheck("an answer without its hexadecimal row: " + answer.text);
    }
    if (decimal.empty() || hex.empty() ||
        decimal.find_first_not_of("0123456789.e+-") != std::string_view::npos ||
        hex.find_first_not_of("0123456789ABCDEF.e+-") != std::string_view::npos) {
        FailCheck("an answer of other characters: " + answer.text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    Settings settings;
    settings.widthMode = data[0] % 7;
    settings.signBit = (data[0] >> 3) & 1;
    settings.syncDecimal = (data[0] >> 4) & 1;
    settings.roundToMinusInf = (data[0] >> 5) & 1;
    settings.radix = (data[0] >> 6) & 1 ? 16 : 10;
    CalcSession session(settings);
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    while (true) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        const ExpressionParse parse = ParseExpression(line, settings.Format());
        if (parse.error) {
            CheckError(parse, line);
        } else {
            CheckSteps(parse.expression, settings);
            if (parse.expression.steps.size() <= kMaxSteps) {
                CheckAnswer(session.Compute(parse.expression));
            }
        }
        if (end == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(end + 1);
    }
    return 0;
}
