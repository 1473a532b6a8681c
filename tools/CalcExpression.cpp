// The expressions of tavolin-calc: numbers, names and operators read from left to right, and
// the operators put in postfix order by their precedence with a stack of pending operators (no
// recursion, so that deep nesting cannot exhaust the C stack).
#include "CalcExpression.h"

#include "ErrorText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// Binding strength, loosest first, as C orders them; the unary operators bind tighter than
// any binary one.
enum Precedence : int {
    kOr = 1,
    kXor,
    kAnd,
    kShift,
    kAdditive,
    kMultiplicative,
    kUnary,
};

struct BinaryOperator {
    std::string_view text;
    CommandCode code;
    int precedence;
};

constexpr std::array<BinaryOperator, 10> kBinaryOperators = {{
    {"|", Command::Or, kOr},
    {"^", Command::Xor, kXor},
    {"&", Command::And, kAnd},
    {"<<", Command::ShiftLeft, kShift},
    {">>", Command::ShiftRight, kShift},
    {"+", Command::Add, kAdditive},
    {"-", Command::Subtract, kAdditive},
    {"*", Command::Multiply, kMultiplicative},
    {"/", Command::Divide, kMultiplicative},
    {"%", Command::Mod, kMultiplicative},
}};

// A function that needs a word (NeedsWord of its command) is an error at its name without one.
struct Function {
    const char* name;
    ExpressionStep::Kind kind; // Unary (one argument) or Binary (two)
    CommandCode code;
};

constexpr std::array<Function, 8> kFunctions = {{
    {"sqrt", ExpressionStep::Kind::Unary, Command::SquareRoot},
    {"rol", ExpressionStep::Kind::Binary, Command::RotateLeft},
    {"ror", ExpressionStep::Kind::Binary, Command::RotateRight},
    {"popcount", ExpressionStep::Kind::Unary, Command::BitCount},
    {"clz", ExpressionStep::Kind::Unary, Command::LeadingZeros},
    {"ctz", ExpressionStep::Kind::Unary, Command::TrailingZeros},
    {"bswap", ExpressionStep::Kind::Unary, Command::ByteSwap},
    {"bitrev", ExpressionStep::Kind::Unary, Command::BitReverse},
}};

// An operator waiting on the stack for its right operand, or an open parenthesis.
struct Pending {
    enum class Kind { Binary, Unary, Parenthesis, Call };
    Kind kind = Kind::Binary;
    CommandCode code = Command::Refresh;
    int precedence = 0;
    const Function* function = nullptr; // Call
    int arguments = 0;                  // Call: the arguments finished so far
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

int32_t DigitValue(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    const char lower = Lower(c);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// The length of a valid UTF-8 sequence at the start of text, or 0: no overlong forms, no
// surrogates, nothing beyond U+10FFFF. codePoint receives its value.
size_t Utf8Sequence(std::string_view text, uint32_t& codePoint) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(0);
    size_t length = 0;
    uint32_t lowest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
        lowest = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0u) != 0x80u) {
            return 0;
        }
        codePoint = (codePoint << 6) | (byte(i) & 0x3Fu);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return codePoint < lowest || surrogate || codePoint > 0x10FFFF ? 0 : length;
}

class Parser {
public:
    Parser(std::string_view line, WordFormat wordFormat) : m_line(line), m_format(wordFormat) {}

    ExpressionParse Run();

private:
    // What reading an operand's first token gave.
    enum class Read { Operand, Opened, Failed };

    // Each returns false (Read::Failed) after setting the error.
    bool ReadOperand();
    bool ReadOperator();
    Read ReadNumber();
    Read ReadName();
    bool Open(const Pending& pending);
    bool Close();
    bool NextArgument();
    bool Finish();

    bool Fail(size_t offset, std::string what);
    bool FailUnexpected(size_t offset);
    void SkipSpaces();
    bool AtEnd() const { return m_next >= m_line.size(); }
    // Moves the pending operators that bind at least as tightly as precedence to the steps.
    void Reduce(int precedence);
    // Moves every pending operator above the innermost parenthesis or call to the steps; that
    // one stays, and is returned (nothing when none is open).
    Pending* ReduceToParenthesis();
    void Emit(ExpressionStep::Kind kind, CommandCode code);

    std::string_view m_line;
    WordFormat m_format;
    size_t m_next = 0;
    size_t m_open = 0; // parentheses and calls open
    std::vector<Pending> m_pending;
    ExpressionParse m_result;
};

ExpressionParse Parser::Run() {
    if (m_line.size() > kLongestExpression) {
        Fail(0, "line longer than 64 KiB");
        return std::move(m_result);
    }
    // Operands and operators alternate: each turn reads one operand (after its unary
    // operators and opening parentheses), then the closing parentheses and the commas after
    // it, then the operator that follows, or the end.
    while (ReadOperand() && ReadOperator()) {
    }
    if (m_result.error) {
        m_result.expression = {};
    }
    return std::move(m_result);
}

bool Parser::Fail(size_t offset, std::string what) {
    m_result.error = ExpressionError{offset + 1, std::move(what)};
    return false;
}

// What stands at offset where it does not belong: a token quoted as written, a character
// outside ASCII by its code point, a byte that is no UTF-8 as such.
bool Parser::FailUnexpected(size_t offset) {
    const std::string_view rest = m_line.substr(offset);
    const auto c = static_cast<uint8_t>(rest[0]);
    if (c >= 0x80) {
        uint32_t codePoint = 0;
        if (Utf8Sequence(rest, codePoint) == 0) {
            return Fail(offset, "invalid UTF-8 byte " + QuoteInError(rest.substr(0, 1)));
        }
        char text[40];
        std::snprintf(text, sizeof text, "unexpected character U+%04X",
                      static_cast<unsigned>(codePoint));
        return Fail(offset, text);
    }
    if (c < 0x20 || c == 0x7F) {
        char text[40];
        std::snprintf(text, sizeof text, "unexpected character U+%04X", static_cast<unsigned>(c));
        return Fail(offset, text);
    }
    size_t length = 1;
    const auto inWord = [](char x) { return IsDigit(x) || IsLetter(x) || x == '_' || x == '.'; };
    if (inWord(rest[0])) {
        while (length < rest.size() && inWord(rest[length])) {
            ++length;
        }
    } else if (rest.substr(0, 2) == "<<" || rest.substr(0, 2) == ">>") {
        length = 2;
    }
    return Fail(offset, "unexpected '" + QuoteInError(rest.substr(0, length)) + "'");
}

void Parser::SkipSpaces() {
    while (!AtEnd() && (m_line[m_next] == ' ' || m_line[m_next] == '\t')) {
        ++m_next;
    }
}

void Parser::Emit(ExpressionStep::Kind kind, CommandCode code) {
    ExpressionStep step;
    step.kind = kind;
    step.code = code;
    m_result.expression.steps.push_back(step);
}

void Parser::Reduce(int precedence) {
    while (!m_pending.empty()) {
        const Pending& top = m_pending.back();
        const bool isOperator =
            top.kind == Pending::Kind::Binary || top.kind == Pending::Kind::Unary;
        if (!isOperator || top.precedence < precedence) {
            return;
        }
        Emit(top.kind == Pending::Kind::Binary ? ExpressionStep::Kind::Binary
                                               : ExpressionStep::Kind::Unary,
             top.code);
        m_pending.pop_back();
    }
}

Pending* Parser::ReduceToParenthesis() {
    Reduce(0);
    return m_pending.empty() ? nullptr : &m_pending.back();
}

bool Parser::Open(const Pending& pending) {
    if (m_open == kDeepestNesting) {
        return Fail(m_next, "nesting deeper than " + std::to_string(kDeepestNesting));
    }
    ++m_open;
    m_pending.push_back(pending);
    ++m_next;
    return true;
}

// An operand, after any unary operators and opening parentheses: a number, ans, or a function
// call's name with its parenthesis (its first argument then follows as the operand).
bool Parser::ReadOperand() {
    while (true) {
        SkipSpaces();
        if (AtEnd()) {
            return Fail(m_next, "unexpected end of line");
        }
        const char c = m_line[m_next];
        Read read = Read::Failed;
        if (IsDigit(c) || c == '.') {
            read = ReadNumber();
        } else if (IsLetter(c) || c == '_') {
            read = ReadName();
        } else if (c == '(') {
            Pending parenthesis;
            parenthesis.kind = Pending::Kind::Parenthesis;
            read = Open(parenthesis) ? Read::Opened : Read::Failed;
        } else if (c == '+') {
            ++m_next; // a unary plus changes nothing
            read = Read::Opened;
        } else if (c == '-' || c == '~') {
            Pending unary;
            unary.kind = Pending::Kind::Unary;
            unary.code = c == '-' ? Command::ChangeSign : Command::Not;
            unary.precedence = kUnary;
            m_pending.push_back(unary);
            ++m_next;
            read = Read::Opened;
        } else {
            return FailUnexpected(m_next);
        }
        if (read != Read::Opened) {
            return read == Read::Operand;
        }
    }
}

// After an operand: closing parentheses and commas, then a binary operator (true: an operand
// follows) or the end of the line (false, with no error when the line is complete).
bool Parser::ReadOperator() {
    while (true) {
        SkipSpaces();
        if (AtEnd()) {
            Finish();
            return false;
        }
        const char c = m_line[m_next];
        if (c == ')') {
            if (!Close()) {
                return false;
            }
            continue;
        }
        if (c == ',') {
            return NextArgument();
        }
        const std::string_view rest = m_line.substr(m_next);
        const BinaryOperator* found = nullptr;
        for (const BinaryOperator& candidate : kBinaryOperators) {
            if (rest.substr(0, candidate.text.size()) == candidate.text) {
                found = &candidate;
                break;
            }
        }
        if (found == nullptr) {
            return FailUnexpected(m_next);
        }
        Pending binary;
        binary.kind = Pending::Kind::Binary;
        binary.code = found->code;
        binary.precedence = found->precedence;
        // Left to right within a level: what binds as tightly is computed first.
        Reduce(binary.precedence);
        m_pending.push_back(binary);
        m_next += found->text.size();
        return true;
    }
}

bool Parser::Close() {
    Pending* open = ReduceToParenthesis();
    if (open == nullptr) {
        return FailUnexpected(m_next);
    }
    if (open->kind == Pending::Kind::Call) {
        const Function& function = *open->function;
        const int arity = function.kind == ExpressionStep::Kind::Binary ? 2 : 1;
        if (open->arguments + 1 < arity) {
            return Fail(m_next, "',' expected");
        }
        Emit(function.kind, function.code);
    }
    m_pending.pop_back();
    --m_open;
    ++m_next;
    return true;
}

bool Parser::NextArgument() {
    Pending* open = ReduceToParenthesis();
    if (open == nullptr) {
        return FailUnexpected(m_next);
    }
    const bool takesMore = open->kind == Pending::Kind::Call &&
                           open->function->kind == ExpressionStep::Kind::Binary &&
                           open->arguments == 0;
    if (!takesMore) {
        return Fail(m_next, "')' expected");
    }
    ++open->arguments;
    ++m_next;
    return true;
}

bool Parser::Finish() {
    if (ReduceToParenthesis() != nullptr) {
        return Fail(m_next, "')' expected");
    }
    return true;
}

// A number: the longest run of digits, letters, "_" and "." (and the sign of a decimal
// exponent), which must then be one number as a whole: "12abc" and "0b102" are bad numbers,
// not a number and a name.
Parser::Read Parser::ReadNumber() {
    const size_t start = m_next;
    WrittenNumber number;
    size_t end = start;
    const auto inRun = [&](size_t i) {
        const char x = m_line[i];
        return IsDigit(x) || IsLetter(x) || x == '_' || x == '.';
    };
    const bool prefixed = m_line.size() - start >= 2 && m_line[start] == '0' &&
                          (Lower(m_line[start + 1]) == 'x' || Lower(m_line[start + 1]) == 'b' ||
                           Lower(m_line[start + 1]) == 'o');
    while (end < m_line.size() && inRun(end)) {
        // The sign of a decimal exponent belongs to the number: 2.5e-3.
        const bool exponentSign = !prefixed && end + 1 < m_line.size() &&
                                  Lower(m_line[end]) == 'e' &&
                                  (m_line[end + 1] == '+' || m_line[end + 1] == '-');
        end += exponentSign ? 2 : 1;
    }
    const std::string_view text = m_line.substr(start, end - start);
    m_next = end;
    const auto bad = [&]() {
        Fail(start, "bad number '" + QuoteInError(text) + "'");
        return Read::Failed;
    };

    size_t i = 0;
    if (prefixed) {
        const char letter = Lower(text[1]);
        number.base = letter == 'x' ? 16 : letter == 'b' ? 2 : 8;
        i = 2;
    }
    // The digits, with single separators between two of them and, but in base 2 and 8, one
    // point.
    bool point = false;
    bool lastWasDigit = false;
    for (; i < text.size(); ++i) {
        const char x = text[i];
        const int32_t digit = DigitValue(x);
        if (digit >= 0 && digit < number.base && !(number.base == 10 && Lower(x) == 'e')) {
            number.digits.push_back(static_cast<uint8_t>(digit));
            number.fractionDigits += point ? 1 : 0;
            lastWasDigit = true;
        } else if (x == '_' && lastWasDigit && i + 1 < text.size() &&
                   DigitValue(text[i + 1]) >= 0 && DigitValue(text[i + 1]) < number.base) {
            lastWasDigit = false;
        } else if (x == '.' && !point && number.base >= 10) {
            point = true;
            lastWasDigit = false;
        } else {
            break;
        }
    }
    if (number.digits.empty()) {
        return bad();
    }
    if (i < text.size()) {
        // Only a decimal exponent may follow: e or E, a sign, digits with single separators.
        if (number.base != 10 || Lower(text[i]) != 'e') {
            return bad();
        }
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negative = text[i] == '-';
            ++i;
        }
        constexpr int64_t kExponentCeiling = 1'000'000'000;
        int64_t exponent = 0;
        bool anyDigit = false;
        lastWasDigit = false;
        for (; i < text.size(); ++i) {
            if (IsDigit(text[i])) {
                exponent = std::min(exponent * 10 + (text[i] - '0'), kExponentCeiling);
                anyDigit = true;
                lastWasDigit = true;
            } else if (text[i] == '_' && lastWasDigit && i + 1 < text.size() &&
                       IsDigit(text[i + 1])) {
                lastWasDigit = false;
            } else {
                return bad();
            }
        }
        if (!anyDigit) {
            return bad();
        }
        number.decimalExponent = negative ? -exponent : exponent;
    }
    ExpressionStep step;
    step.kind = ExpressionStep::Kind::Number;
    step.number = m_result.expression.numbers.size();
    m_result.expression.numbers.push_back(std::move(number));
    m_result.expression.steps.push_back(step);
    return Read::Operand;
}

// A name: ans, or a function followed by its opening parenthesis.
Parser::Read Parser::ReadName() {
    const size_t start = m_next;
    while (!AtEnd() &&
           (IsLetter(m_line[m_next]) || IsDigit(m_line[m_next]) || m_line[m_next] == '_')) {
        ++m_next;
    }
    const std::string_view name = m_line.substr(start, m_next - start);
    std::string lower;
    for (const char c : name) {
        lower.push_back(Lower(c));
    }
    if (lower == "ans") {
        Emit(ExpressionStep::Kind::Ans, Command::Refresh);
        return Read::Operand;
    }
    const Function* function = nullptr;
    for (const Function& candidate : kFunctions) {
        if (lower == candidate.name) {
            function = &candidate;
        }
    }
    if (function == nullptr) {
        Fail(start, "unknown name '" + QuoteInError(name) + "'");
        return Read::Failed;
    }
    if (NeedsWord(function->code) && !m_format.HasWord()) {
        Fail(start, std::string(function->name) + " needs a word (--width-mode 0 to " +
                        std::to_string(WordFormat::kFloatingMode - 1) + ")");
        return Read::Failed;
    }
    SkipSpaces();
    if (AtEnd() || m_line[m_next] != '(') {
        Fail(m_next, "'(' expected");
        return Read::Failed;
    }
    Pending call;
    call.kind = Pending::Kind::Call;
    call.function = function;
    return Open(call) ? Read::Opened : Read::Failed;
}

} // namespace

ExpressionParse ParseExpression(std::string_view line, WordFormat wordFormat) {
    return Parser(line, wordFormat).Run();
}
