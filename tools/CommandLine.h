// The command line of tavolin-keys: options first, then the script arguments.
#pragma once

#include "CommonOptions.h"

#include <string>
#include <vector>

struct KeysOptions : CommonOptions {
    bool trace = false;              // the state after every item
    bool lines = false;              // standard input line by line, each line a script
    bool panel = false;              // the bits panel's lines after the three
    bool tape = false;               // the tape's lines after those
    std::vector<std::string> script; // the SCRIPT arguments; none: read standard input
};

struct ParsedCommandLine {
    KeysOptions options;
    std::string error; // empty when the command line parsed
};

// Reads argv[1] onwards. Options come first; "--" or the first argument that does not begin
// with "-" ends them, and every later argument is part of the script. --help (-h) and
// --version end the reading at once; SCRIPT arguments with --lines are an error.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

// The usage text that --help prints.
extern const char* const kKeysUsage;
// The line that --version prints: "tavolin-keys 1.0.3".
extern const char* const kKeysVersion;
