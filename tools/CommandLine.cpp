// Options of tavolin-keys: the five settings, the trace, the reading line by line, the panel's
// and the tape's lines, and the help and version texts.
#include "CommandLine.h"

#include "ErrorText.h"
#include "CommonOptions.h"

#include <string_view>

// Turns the arguments of tavolin-keys into a KeysOptions, and holds the texts for help and
// version. ParseCommandLine makes two passes over argv with one shared index: the first reads
// options until something ends them, the second copies what is left into the script. Each option
// is offered to TakeCommonOption first, and only one it does not know is compared with the flags
// of this tool. Failures come back as text in the error field, and nothing is printed here. The
// usage text is separate from the parser, so a new flag has to be added to both.
const char* const kKeysUsage =
    "Usage: tavolin-keys [OPTIONS] [SCRIPT ...]\n"
    "       tavolin-keys --lines [OPTIONS]\n"
    "Runs the calculator without a window: types the key script and prints the two display\n"
    "rows and the memory indicator. The SCRIPT arguments are joined into one script; with\n"
    "none, the script is read from standard input.\n"
    "\n"
    "Options (they come first; -- ends them):\n"
    "  --width-mode N  number format: 0 to 4 integer words of 2, 4, 8, 16, 32 hexadecimal\n"
    "                  digits, 5 the fixed-point word 4:4, 6 floating (default)\n"
    "  --sign-bit      read the words as two's complement\n"
    "  --sync-decimal  the decimal value follows the word\n"
    "  --round-floor   drop fraction digits toward negative infinity (only with\n"
    "                  --sign-bit)\n"
    "  --hex           start with hexadecimal input\n"
    "  --trace         print the state after every item\n"
    "  --lines         read standard input line by line (LF or CRLF): each line is a script\n"
    "                  run on the same calculator, and the rows are printed after each; a\n"
    "                  bad line, or one longer than 16 MiB, is reported with its number\n"
    "                  and runs nothing; no SCRIPT\n"
    "  --panel         after the three lines, the six of the bits panel: the word, its bits,\n"
    "                  its signed, unsigned and octal readings, and its float reading\n"
    "  --tape          after those, one line per tape entry, oldest first: \"tape: \", the\n"
    "                  calculation, \" = \", the decimal row, \" | \", the hexadecimal row\n"
    "  --version       print the name and version\n"
    "  -h, --help      print this text\n"
    "\n"
    "Script items:\n"
    "  a character     one typed key: 0-9 a-f A-F . + - * / = (equals) s (root) r (+/-)\n"
    "                  \\ (MR) [ (M+) ] (M-) ^ (MC); & (AND) | (OR) x X (XOR) < > (shifts)\n"
    "                  % (Mod) ~ (NOT), on the word, or without one on the values' integer\n"
    "                  parts (Mod on the values); on the word only: : ; (rotate left and\n"
    "                  right) # (bit count) l L (leading zeros) t T (trailing zeros)\n"
    "                  @ (byte swap) $ (bit reverse); any other character, space included,\n"
    "                  sends nothing\n"
    "  {Enter} {Esc}   the Enter key (equals) and the Esc key (C)\n"
    "  {BS}            the Backspace key: takes back the last digit or point typed\n"
    "  {AC} {DEC} {HEX} the AC button, the decimal and hexadecimal radio buttons\n"
    "  {REFRESH}       redraw the rows only\n"
    "  {CODE n}        run the command code n\n"
    "  {BITS} {RELEASE} mouse button down and up on the hexadecimal row\n"
    "  {BIT n}         a click on bit n (0 to 1000) of the bits panel: the word on display\n"
    "                  with that bit flipped; nothing beyond the word's bits\n"
    "  {FLOAT}         the bits panel's From float: in the 16-, 32- and 64-bit words, the\n"
    "                  value on display as the pattern of the nearest IEEE 754 float\n"
    "  {TAPE n}        a click on the n-th newest tape entry (1 to 1000, 1 the newest): its\n"
    "                  value entered as MR enters the memory; nothing beyond the tape\n"
    "  {SETTINGS w s y f} the settings dialog closed with OK\n"
    "  {PASTE text}    paste the text (Ctrl+V): everything after the space; a text that is\n"
    "                  not a number of the input radix changes nothing\n"
    "  {{              the typed key {\n"
    "\n"
    "Output: the lines \"dec: \", \"hex: \" and \"mem: \" (\"-\" while the indicator is hidden).\n"
    "Exit status: 0, or 2 for a command line or script that does not parse (with --lines:\n"
    "any line), or a failed read of standard input or write of standard output.\n";

// The three pieces join into one literal at compile time, so TAVOLIN_VERSION must expand to a
// string literal, not a number or a variable.
const char* const kKeysVersion = "tavolin-keys " TAVOLIN_VERSION "\n";

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
    ParsedCommandLine parsed;
    KeysOptions& options = parsed.options;
    // Declared outside the loops because the second one goes on where the first stops. It starts
    // at 1 to pass over the program's name; with no further arguments neither loop runs and the
    // script stays empty.
    int i = 1;
    for (; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") {
            // Steps past the "--" itself, since break skips the loop's own increment. With
            // "--trace -- -5=", i goes from 2 to 3 and the script gets "-5="; without this step
            // "--" would be typed as keys too.
            ++i;
            break;
        }
        // The empty test comes first because arg[0] may not be read on an empty view. An empty
        // argument therefore ends the options and counts as a script argument. The index stays on
        // this argument, so the second loop takes it.
        if (arg.empty() || arg[0] != '-') {
            break;
        }
        const CommonOption common = TakeCommonOption(i, argc, argv, options, parsed.error);
        if (common == CommonOption::Taken) {
            continue;
        }
        // Leaves before the script is collected and before the check on --lines, so "--lines
        // --help x" does not get the error about SCRIPT arguments.
        if (common != CommonOption::None) {
            return parsed; // --help, --version, or a bad value
        }
        if (arg == "--trace") {
            options.trace = true;
        } else if (arg == "--lines") {
            options.lines = true;
        } else if (arg == "--panel") {
            options.panel = true;
        } else if (arg == "--tape") {
            options.tape = true;
        } else {
            parsed.error = "unknown option " + QuoteInError(arg);
            return parsed;
        }
    }
    // No argument is examined here: in "12+ --trace" the second one is script text, not an option.
    for (; i < argc; ++i) {
        options.script.emplace_back(argv[i]);
    }
    // Tested only now because both facts are needed: the flag from the first loop and the
    // arguments from the second. It counts arguments, not characters, so even one empty argument
    // after --lines is refused.
    if (options.lines && !options.script.empty()) {
        parsed.error = "SCRIPT arguments are not allowed with --lines";
    }
    return parsed;
}
