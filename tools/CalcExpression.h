// The expressions of tavolin-calc: one line read into the steps that compute it, each step
// an operation of the calculator's keypad, in the order that C's precedence gives.
#pragma once

#include "Calculator.h"
#include "ExactConversion.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The longest line read; a longer one is refused whole.
inline constexpr size_t kLongestExpression = size_t{64} * 1024;
// The deepest nesting of parentheses (a function's among them).
inline constexpr size_t kDeepestNesting = 1000;

// One step of a computation, in postfix order: a number or ans is put on the stack of values;
// a unary step takes the top value, a binary one the two top values (the left one first
// pushed), and each puts its result back.
struct ExpressionStep {
    enum class Kind { Number, Ans, Unary, Binary };
    Kind kind = Kind::Number;
    CommandCode code = Command::Refresh; // Unary and Binary: the keypad's command
    size_t number = 0;                   // Number: its index in ParsedExpression::numbers
};

struct ParsedExpression {
    std::vector<ExpressionStep> steps; // never empty once parsed
    std::vector<WrittenNumber> numbers;
};

struct ExpressionError {
    size_t column = 1; // counted from 1, in bytes (every byte before an error is ASCII)
    std::string what;  // "unexpected end of line", "')' expected", "unknown name 'foo'"
};

struct ExpressionParse {
    ParsedExpression expression; // empty when error is set
    std::optional<ExpressionError> error;
};

// Reads one line (without its line end). wordFormat decides whether the word functions (rol,
// popcount, ...) may be named: without a word they are an error at their name. Names are read
// in either case. No recursion: nesting costs heap memory, at most kDeepestNesting levels, and
// a line of kLongestExpression bytes at most a few megabytes.
ExpressionParse ParseExpression(std::string_view line, WordFormat wordFormat);
