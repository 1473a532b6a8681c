// The options that every terminal program takes: --width-mode N, --sign-bit, --sync-decimal,
// --round-floor and --hex, which set the number format as if read from the settings file, and
// --help (-h) and --version.
#pragma once

#include "Calculator.h"

#include <string>

struct CommonOptions {
    Settings settings;    // as if read from the settings file
    bool help = false;    // usage on standard output
    bool version = false; // name and version on standard output
};

enum class CommonOption {
    None,  // argv[i] is not one of them
    Taken, // taken into the options (with its value, which i has passed)
    Final, // --help or --version: the reading of the command line ends
    Bad,   // one of them with a missing or bad value: error says why
};

// Reads argv[i] (and the value of --width-mode, after which i stands on it).
CommonOption TakeCommonOption(int& i, int argc, const char* const* argv, CommonOptions& options,
                              std::string& error);
