// Options of tavolin-calc: the five settings, and the help and version texts.
#include "CalcCommandLine.h"

#include "ErrorText.h"
#include "CommonOptions.h"

#include <string_view>

// Turns the arguments of tavolin-calc into settings and one expression string, and holds the texts
// for --help and --version. Parsing makes two passes over one shared index: the first takes
// options until something ends them, the second joins whatever is left. A bad option or a request
// for help or the version returns from the first pass, so the second never runs.
const char* const kCalcUsage =
    "Usage: tavolin-calc [OPTIONS] [EXPRESSION ...]\n"
    "Computes expressions on the calculator of tavolin: each operation as the keypad computes\n"
    "it, and each answer as the two rows show it, decimal and hexadecimal. The EXPRESSION\n"
    "arguments are joined with spaces into one expression; with none, standard input is read\n"
    "line by line (LF or CRLF), one expression a line, or typed at a prompt with line editing\n"
    "and a history when it is a terminal.\n"
    "\n"
    "Options (they come first; -- ends them, and so does an argument of a minus sign followed\n"
    "by a digit, a point, ( or a space, which is an expression):\n"
    "  --width-mode N  number format: 0 to 4 integer words of 2, 4, 8, 16, 32 hexadecimal\n"
    "                  digits, 5 the fixed-point word 4:4, 6 floating (default)\n"
    "  --sign-bit      read the words as two's complement\n"
    "  --sync-decimal  the decimal value follows the word\n"
    "  --round-floor   drop fraction digits toward negative infinity (only with\n"
    "                  --sign-bit)\n"
    "  --hex           compute in hexadecimal, as hexadecimal input does\n"
    "  --version       print the name and version\n"
    "  -h, --help      print this text\n"
    "\n"
    "Expressions:\n"
    "  numbers         12  1.5  .5  1.5e3  2.5e-3 (decimal, also with --hex)\n"
    "                  0x1F  0x1.8 (hexadecimal)  0b1010 (binary)  0o17 (octal)\n"
    "                  with single _ between digits: 1_000_000  0xFFFF_FFFF\n"
    "  ans             the previous line's result (0 at first)\n"
    "  operators       loosest first, left to right within a level:\n"
    "                  |  ^ (XOR)  &  << >>  + -  * / % (Mod)  then unary - + ~ (NOT)\n"
    "  ( )             grouping\n"
    "  sqrt(x)         the square root\n"
    "  with a word:    rol(x, n)  ror(x, n)  popcount(x)  clz(x)  ctz(x)  bswap(x)\n"
    "                  bitrev(x)\n"
    "  Names are read in either case.\n"
    "\n"
    "Output: one line per expression, the decimal row and the hexadecimal row two spaces\n"
    "apart (\"2.5  0x2.8\"), or \"Error\". A line that does not parse prints its error on\n"
    "standard error (\"tavolin-calc: line 1, column 4: unexpected end of line\") and the next\n"
    "lines still run.\n"
    "Exit status: 0; 1 if a line showed Error; 2 if a line did not parse, for a bad command\n"
    "line, or a failed read of standard input or write of standard output.\n";

// The compiler joins adjacent literals, so TAVOLIN_VERSION must expand to a string literal.
const char* const kCalcVersion = "tavolin-calc " TAVOLIN_VERSION "\n";

namespace {

// "-7 % 3", "-.5", "-(1)" and "- 1" are expressions, not options.
bool BeginsExpression(std::string_view arg) {
    // The length test comes first so that arg[1] exists; a lone "-" is therefore no expression.
    if (arg.size() < 2 || arg[0] != '-') {
        return false;
    }
    const char c = arg[1];
    // A minus sign before a name does not match: "-ans" is read as an option unless "--" comes
    // before it.
    return (c >= '0' && c <= '9') || c == '.' || c == '(' || c == ' ';
}

} // namespace

ParsedCalcCommandLine ParseCalcCommandLine(int argc, const char* const* argv) {
    ParsedCalcCommandLine parsed;
    CalcOptions& options = parsed.options;
    // Declared outside the loop because the second pass starts where the first one stops.
    int i = 1;
    for (; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") {
            // The break skips the loop's own increment, so "--" is stepped over here and stays out
            // of the expression.
            ++i;
            break;
        }
        // The empty test guards arg[0]. The index stays on this argument, which becomes the first
        // piece of the expression.
        if (arg.empty() || arg[0] != '-' || BeginsExpression(arg)) {
            break;
        }
        const CommonOption common = TakeCommonOption(i, argc, argv, options, parsed.error);
        if (common == CommonOption::Taken) {
            continue;
        }
        if (common != CommonOption::None) {
            return parsed; // --help, --version, or a bad value
        }
        parsed.error = "unknown option " + QuoteInError(arg);
        return parsed;
    }
    for (; i < argc; ++i) {
        // The flag, not the text's length, decides on the space, so an empty argument still counts
        // as given: "1" "+" "2" gives "1 + 2", and "" "1" gives " 1".
        if (options.expressionGiven) {
            options.expression += ' ';
        }
        options.expression += argv[i];
        options.expressionGiven = true;
    }
    return parsed;
}
