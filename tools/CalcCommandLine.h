// The command line of tavolin-calc: options first, then the expression arguments.
#pragma once

#include "CommonOptions.h"

#include <string>

struct CalcOptions : CommonOptions {
    bool expressionGiven = false;
    std::string expression; // the EXPRESSION arguments joined with one space
};

struct ParsedCalcCommandLine {
    CalcOptions options;
    std::string error; // empty when the command line parsed
};

// Reads argv[1] onwards. Options come first; "--", or the first argument that does not begin
// with "-" or begins with "-" and then a digit, a point, "(" or a space, ends them, and that
// argument and every later one is part of the expression ("-7 % 3" is an expression). --help
// (-h) and --version end the reading at once.
ParsedCalcCommandLine ParseCalcCommandLine(int argc, const char* const* argv);

// The usage text that --help prints.
extern const char* const kCalcUsage;
// The line that --version prints: "tavolin-calc 1.0.3".
extern const char* const kCalcVersion;
