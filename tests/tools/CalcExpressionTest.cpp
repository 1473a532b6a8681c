// The expressions of tavolin-calc: the precedence table as data, the numbers as written, the
// errors with their columns, and the limits of nesting and length.
#include "CalcExpression.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

namespace {

// The format decides which names parse: rol(0x81, 1) is read under kByte but is an error under
// kFloating, so the rows of word functions need kByte.
constexpr WordFormat kFloating(WordFormat::kFloatingMode);
constexpr WordFormat kByte(0);

// A number as the steps hold it: "12.5", "0x1F.8", "0b101", "0o17", "15e-1".
std::string NumberText(const WrittenNumber& number) {
    std::string text = number.base == 16  ? "0x"
                       : number.base == 2 ? "0b"
                       : number.base == 8 ? "0o"
                                          : "";
    // Digits are held as values, not characters, and index the table. Hexadecimal letters
    // therefore come out as capitals: 0Xff_ff prints as 0xFFFF.
    for (size_t i = 0; i < number.digits.size(); ++i) {
        // The point goes in when fractionDigits digits are left. 12.5 has three digits, one of
        // them a fraction digit, so the point is written at i = 2; for .5 it is at i = 0. Without
        // fraction digits i never reaches the size, so "5." prints as "5".
        if (i == number.digits.size() - number.fractionDigits) {
            text += '.';
        }
        text += "0123456789ABCDEF"[number.digits[i]];
    }
    // A zero exponent is left out, and std::to_string writes a minus but no plus, so 1E+3 comes
    // out as 1e3.
    if (number.decimalExponent != 0) {
        text += "e" + std::to_string(number.decimalExponent);
    }
    return text;
}

// Unary minus is spelled neg to keep it apart from subtraction: "2 - -3" gives "2 3 neg -".
// Functions have one spelling here, whatever case the expression used.
std::string CodeText(CommandCode code) {
    switch (code) {
    case Command::Add: return "+";
    case Command::Subtract: return "-";
    case Command::Multiply: return "*";
    case Command::Divide: return "/";
    case Command::Mod: return "%";
    case Command::And: return "&";
    case Command::Or: return "|";
    case Command::Xor: return "^";
    case Command::ShiftLeft: return "<<";
    case Command::ShiftRight: return ">>";
    case Command::ChangeSign: return "neg";
    case Command::Not: return "~";
    case Command::SquareRoot: return "sqrt";
    case Command::RotateLeft: return "rol";
    case Command::RotateRight: return "ror";
    case Command::BitCount: return "popcount";
    case Command::LeadingZeros: return "clz";
    case Command::TrailingZeros: return "ctz";
    case Command::ByteSwap: return "bswap";
    case Command::BitReverse: return "bitrev";
    // A code without a spelling shows its number, so a wrong step appears as a readable mismatch
    // in the failed comparison.
    default: return "?" + std::to_string(code);
    }
}

// The steps in postfix order, separated by spaces: "1 2 3 * +".
std::string Postfix(const ParsedExpression& expression) {
    std::string text;
    for (const ExpressionStep& step : expression.steps) {
        // Only the first step finds the text empty, so spaces stand between steps and not at the
        // ends; the rows are compared exactly.
        text += text.empty() ? "" : " ";
        switch (step.kind) {
        case ExpressionStep::Kind::Number:
            // A Number step holds an index into the expression's numbers, not the number itself.
            text += NumberText(expression.numbers[step.number]);
            break;
        case ExpressionStep::Kind::Ans: text += "ans"; break;
        default: text += CodeText(step.code); break;
        }
    }
    return text;
}

struct PrecedenceRow {
    const char* expression;
    const char* postfix;
};

// Each row's expression parses, in the format, to its steps in postfix order.
void ExpectPostfix(std::span<const PrecedenceRow> rows, WordFormat format) {
    for (const PrecedenceRow& row : rows) {
        SCOPED_TRACE(row.expression);
        const ExpressionParse parse = ParseExpression(row.expression, format);
        // This fatal check returns from the function, so rows after a failed parse are not tried.
        // The message reads parse.error only when the check fails, which is when there is an error
        // to read.
        ASSERT_FALSE(parse.error) << parse.error->what;
        EXPECT_EQ(Postfix(parse.expression), row.postfix);
    }
}

// Loosest first: | ^ & (<< >>) (+ -) (* / %), then unary - + ~, then parentheses; left to right
// within a level.
TEST(CalcExpression, PrecedenceTable) {
    // clang-format off
    const PrecedenceRow rows[] = {
        {"1 + 2 * 3", "1 2 3 * +"},
        {"(1 + 2) * 3", "1 2 + 3 *"},
        {"1 - 2 - 3", "1 2 - 3 -"},
        {"8 / 4 / 2", "8 4 / 2 /"},
        {"8 / 4 * 2", "8 4 / 2 *"},
        {"6 % 4 * 2", "6 4 % 2 *"},
        {"2 * 3 % 4", "2 3 * 4 %"},
        {"1 + 2 - 3 + 4", "1 2 + 3 - 4 +"},
        {"1 | 2 ^ 3 & 4", "1 2 3 4 & ^ |"},
        {"1 & 2 ^ 3 | 4", "1 2 & 3 ^ 4 |"},
        {"1 ^ 2 | 3 & 4 ^ 5", "1 2 ^ 3 4 & 5 ^ |"},
        {"0xFF & 0x0F << 2", "0xFF 0x0F 2 << &"},
        {"1 + 1 << 2", "1 1 + 2 <<"},
        {"1 << 2 + 3", "1 2 3 + <<"},
        {"1 << 2 >> 3", "1 2 << 3 >>"},
        {"1 >> 2 << 3", "1 2 >> 3 <<"},
        {"1 | 0 ^ 1", "1 0 1 ^ |"},
        {"-2 * 3", "2 neg 3 *"},
        {"2 * -3", "2 3 neg *"},
        {"-2 << 1", "2 neg 1 <<"},
        {"-7 % 3", "7 neg 3 %"},
        {"~1 + 2", "1 ~ 2 +"},
        {"- ~ 5", "5 ~ neg"},
        {"--5", "5 neg neg"},
        {"2 - -3", "2 3 neg -"},
        {"2--3", "2 3 neg -"},
        {"+5", "5"},
        {"1 + +2", "1 2 +"},
        {"-(1 + 2)", "1 2 + neg"},
        {"((1))", "1"},
        {"2 ^ -3 * 4", "2 3 neg 4 * ^"},
        {"sqrt(4) * 2", "4 sqrt 2 *"},
        {"SQRT(1 + 3)", "1 3 + sqrt"},
        {"-sqrt(4)", "4 sqrt neg"},
        {"ans * Ans", "ans ans *"},
        {"1+2*3-4/2", "1 2 3 * + 4 2 / -"},
        {"\t1\t+ 2 ", "1 2 +"},
    };
    // clang-format on
    ExpectPostfix(rows, kFloating);
}

// The arguments leave their steps from left to right, then comes the function, and the comma
// leaves none: "ror(1 + 2, 3 * 4)" becomes "1 2 + 3 4 * ror".
TEST(CalcExpression, WordFunctions) {
    // clang-format off
    const PrecedenceRow rows[] = {
        {"rol(0x81, 1)", "0x81 1 rol"},
        {"ror(1 + 2, 3 * 4) | 1", "1 2 + 3 4 * ror 1 |"},
        {"popcount(0xB5)", "0xB5 popcount"},
        {"Clz(1) + CTZ(2)", "1 clz 2 ctz +"},
        {"bswap(bitrev(1))", "1 bitrev bswap"},
        {"rol(rol(1, 2), (3))", "1 2 rol 3 rol"},
        {"-rol ( 1 , 2 )", "1 2 rol neg"},
    };
    // clang-format on
    ExpectPostfix(rows, kByte);
}

// The rows fix what a number keeps: leading zeros stay (007), underscores vanish, and a huge
// exponent is held at 1000000000 in either direction instead of being an error.
TEST(CalcExpression, Numbers) {
    // clang-format off
    const PrecedenceRow rows[] = {
        {"12", "12"},
        {"1.5", "1.5"},
        {".5", ".5"},
        {"5.", "5"},
        {"007", "007"},
        {"1.5e3", "1.5e3"},
        {"2.5e-3", "2.5e-3"},
        {"1E+3", "1e3"},
        {"1.e-5", "1e-5"},
        {"1_000_000", "1000000"},
        {"0x1F", "0x1F"},
        {"0Xff_ff", "0xFFFF"},
        {"0x1.8", "0x1.8"},
        {"0x.8", "0x.8"},
        {"0x1e", "0x1E"},
        {"0b1010", "0b1010"},
        {"0B1010_0101", "0b10100101"},
        {"0o17", "0o17"},
        {"0O7_7", "0o77"},
        {"1e1_0", "1e10"},
        {"1e99999999999999999999", "1e1000000000"},
        {"1e-99999999999999999999", "1e-1000000000"},
    };
    // clang-format on
    ExpectPostfix(rows, kFloating);
    // A hexadecimal e is a digit: the sign after it is the operator.
    const ExpressionParse hex = ParseExpression("0x1e-5", kFloating);
    ASSERT_FALSE(hex.error);
    EXPECT_EQ(Postfix(hex.expression), "0x1E 5 -");
}

struct ErrorRow {
    // A std::string, unlike the C strings of PrecedenceRow, can hold the NUL byte that one of the
    // rows puts in its line.
    std::string line;
    WordFormat format;
    // Counted from 1. A missing end is reported one past the last character, spaces included: "2
    // +" gives 4 and the same with three spaces after it gives 7. A bad number is reported at its
    // start, even when the wrong digit comes later, as in 0b102.
    size_t column;
    // The exact message without its position. A bad number is quoted up to 40 characters: the one
    // of 62 characters expects the 1, 39 zeros and an ellipsis.
    std::string what;
};

// In "1 <<< 2" the first two signs form the shift, so the error is at column 5. The UTF-8 rows
// include an overlong form (C0 80), a surrogate (ED A0 80), a value above U+10FFFF (F4 90 80 80)
// and a cut sequence (E2 88), each reported by its first byte. The literal before "2" is split
// because the hex escape would otherwise take the 2 as one more digit.
TEST(CalcExpression, Errors) {
    const std::string needsWord = " needs a word (--width-mode 0 to 5)";
    // clang-format off
    const ErrorRow rows[] = {
        {"2 +", kFloating, 4, "unexpected end of line"},
        {"2 +   ", kFloating, 7, "unexpected end of line"},
        {"", kFloating, 1, "unexpected end of line"},
        {"-", kFloating, 2, "unexpected end of line"},
        {"2 * (3", kFloating, 7, "')' expected"},
        {"((1)", kFloating, 5, "')' expected"},
        {"foo(1)", kFloating, 1, "unknown name 'foo'"},
        {"1 + pi", kFloating, 5, "unknown name 'pi'"},
        {"_1", kFloating, 1, "unknown name '_1'"},
        {"rol(0x81, 1)", kFloating, 1, "rol" + needsWord},
        {"1 + POPCOUNT(1)", kFloating, 5, "popcount" + needsWord},
        {"bswap(1)", kFloating, 1, "bswap" + needsWord},
        {"sqrt 2", kFloating, 6, "'(' expected"},
        {"sqrt", kFloating, 5, "'(' expected"},
        {"sqrt()", kFloating, 6, "unexpected ')'"},
        {"sqrt(1, 2)", kFloating, 7, "')' expected"},
        {"rol(1)", kByte, 6, "',' expected"},
        {"rol(1, 2, 3)", kByte, 9, "')' expected"},
        {"(1, 2)", kFloating, 3, "')' expected"},
        {"1, 2", kFloating, 2, "unexpected ','"},
        {"2 3", kFloating, 3, "unexpected '3'"},
        {"2 foo", kFloating, 3, "unexpected 'foo'"},
        {"2 (3)", kFloating, 3, "unexpected '('"},
        {"ans(1)", kFloating, 4, "unexpected '('"},
        {"(1))", kFloating, 4, "unexpected ')'"},
        {")", kFloating, 1, "unexpected ')'"},
        {"2 ~ 3", kFloating, 3, "unexpected '~'"},
        {"1 < 2", kFloating, 3, "unexpected '<'"},
        {"1 <<< 2", kFloating, 5, "unexpected '<'"},
        {"2 ** 3", kFloating, 4, "unexpected '*'"},
        {"1 + 2 =", kFloating, 7, "unexpected '='"},
        {"3 $ 4", kFloating, 3, "unexpected '$'"},
        {"* 2", kFloating, 1, "unexpected '*'"},
        {"12abc", kFloating, 1, "bad number '12abc'"},
        {"0b102", kFloating, 1, "bad number '0b102'"},
        {"0o8", kFloating, 1, "bad number '0o8'"},
        {"0x", kFloating, 1, "bad number '0x'"},
        {"0xG", kFloating, 1, "bad number '0xG'"},
        {"0b1.1", kFloating, 1, "bad number '0b1.1'"},
        {"1.2.3", kFloating, 1, "bad number '1.2.3'"},
        {".", kFloating, 1, "bad number '.'"},
        {"1__0", kFloating, 1, "bad number '1__0'"},
        {"1_", kFloating, 1, "bad number '1_'"},
        {"1_.5", kFloating, 1, "bad number '1_.5'"},
        {"0x_1", kFloating, 1, "bad number '0x_1'"},
        {"1e", kFloating, 1, "bad number '1e'"},
        {"2 * 1e+", kFloating, 5, "bad number '1e+'"},
        {"1.5e3.2", kFloating, 1, "bad number '1.5e3.2'"},
        {"1" + std::string(60, '0') + "x", kFloating, 1,
         "bad number '1" + std::string(39, '0') + "\u2026'"},
        {"1 + \xC3\x97 2", kFloating, 5, "unexpected character U+00D7"},
        {"\xE2\x88\x9A" "2", kFloating, 1, "unexpected character U+221A"},
        {"1 + \xFF", kFloating, 5, "invalid UTF-8 byte \\xFF"},
        {"\xC0\x80", kFloating, 1, "invalid UTF-8 byte \\xC0"},
        {"\xED\xA0\x80", kFloating, 1, "invalid UTF-8 byte \\xED"},
        {"\xF4\x90\x80\x80", kFloating, 1, "invalid UTF-8 byte \\xF4"},
        {"\xE2\x88", kFloating, 1, "invalid UTF-8 byte \\xE2"},
        {"1\x01", kFloating, 2, "unexpected character U+0001"},
        {"1\r", kFloating, 2, "unexpected character U+000D"},
        {std::string("1\0", 2), kFloating, 2, "unexpected character U+0000"},
        {"1\x7F", kFloating, 2, "unexpected character U+007F"},
    };
    // clang-format on
    for (const ErrorRow& row : rows) {
        SCOPED_TRACE(row.line);
        const ExpressionParse parse = ParseExpression(row.line, row.format);
        // The checks below read parse.error, so a line that parses after all must end the test
        // here.
        ASSERT_TRUE(parse.error);
        EXPECT_EQ(parse.error->column, row.column);
        EXPECT_EQ(parse.error->what, row.what);
        // Steps read before the error are not handed out: "2 3" fails after a good first number.
        EXPECT_TRUE(parse.expression.steps.empty());
    }
}

TEST(CalcExpression, NestingLimit) {
    // Puts depth copies of open before the 1 and as many ")" after it: nested(2, "sqrt(") is
    // "sqrt(sqrt(1))".
    const auto nested = [](size_t depth, const std::string& open) {
        std::string line;
        for (size_t i = 0; i < depth; ++i) {
            line += open;
        }
        line += "1";
        return line + std::string(depth, ')');
    };
    const ExpressionParse deepest = ParseExpression(nested(kDeepestNesting, "("), kFloating);
    ASSERT_FALSE(deepest.error);
    EXPECT_EQ(Postfix(deepest.expression), "1");

    const ExpressionParse deeper = ParseExpression(nested(kDeepestNesting + 1, "("), kFloating);
    ASSERT_TRUE(deeper.error);
    // Each parenthesis takes one column, so the first one over the limit stands at the limit plus
    // one.
    EXPECT_EQ(deeper.error->column, kDeepestNesting + 1);
    // The message spells the limit out, so a change of kDeepestNesting needs this text and the one
    // below changed too.
    EXPECT_EQ(deeper.error->what, "nesting deeper than 1000");

    // A call's parenthesis counts: the 1001st opens at its fifth character.
    const ExpressionParse calls = ParseExpression(nested(kDeepestNesting + 1, "sqrt("), kFloating);
    ASSERT_TRUE(calls.error);
    // The 1000 allowed calls take five characters each, columns 1 to 5000, which puts the next
    // parenthesis at 5005.
    EXPECT_EQ(calls.error->column, 5 * kDeepestNesting + 5);
    EXPECT_EQ(calls.error->what, "nesting deeper than 1000");

    // Unary operators do not nest: a chain as long as a line can be is read.
    const std::string chain = std::string(kLongestExpression - 1, '-') + "1";
    const ExpressionParse unary = ParseExpression(chain, kFloating);
    ASSERT_FALSE(unary.error);
    // Each minus gives one neg and the 1 gives a number, so there are as many steps as characters.
    EXPECT_EQ(unary.expression.steps.size(), kLongestExpression);
}

TEST(CalcExpression, LineLengthLimit) {
    // Spaces count towards the length although they leave no step, so this line is exactly at the
    // limit with a single number in it.
    const std::string longest = "1" + std::string(kLongestExpression - 1, ' ');
    EXPECT_FALSE(ParseExpression(longest, kFloating).error);
    const ExpressionParse longer = ParseExpression(longest + " ", kFloating);
    ASSERT_TRUE(longer.error);
    // The error concerns the line as a whole, so it is placed at column 1 and not where the excess
    // begins.
    EXPECT_EQ(longer.error->column, 1u);
    EXPECT_EQ(longer.error->what, "line longer than 64 KiB");
}

} // namespace
