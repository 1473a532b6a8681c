// Errors of the command line quote the offending argument on one line, whatever bytes it holds.
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each row is turned into an argv array and parsed in-process, and the resulting error text is
// compared whole with the expected one.
struct ErrorRow {
    const char* id;
    std::vector<std::string> arguments;
    std::string error;
};

// The cut counts characters before escaping: two dashes, 37 x and the newline make 40, so the
// newline still appears, as the four characters \x0A, and the ellipsis replaces the y's.
TEST(CommandLineError, ArgumentsWithControlBytesStayOnOneLine) {
    const ErrorRow rows[] = {
        {"newline in an unknown option",
         {"--01+2{Enter}h\ne"},
         "unknown option --01+2{Enter}h\\x0Ae"},
        {"carriage return in a width mode",
         {"--width-mode", "2\r"},
         "bad width mode '2\\x0D' (0 to 6)"},
        {"byte above ASCII", {"-\xE9"}, "unknown option -\\xE9"},
        {"a long option is cut after 40 characters",
         {"--" + std::string(37, 'x') + "\n" + std::string(20, 'y')},
         "unknown option --" + std::string(37, 'x') + "\\x0A\u2026"},
    };
    for (const ErrorRow& row : rows) {
        SCOPED_TRACE(row.id);
        std::vector<const char*> argv{"tavolin-keys"};
        for (const std::string& argument : row.arguments) {
            // The pointer borrows from the row's own string, so the loop must take its argument by
            // reference; a copy would be gone before the parse.
            argv.push_back(argument.c_str());
        }
        const ParsedCommandLine parsed =
            ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(parsed.error, row.error);
    }
}

} // namespace
