// The options that set the number format, shared by the terminal programs: --width-mode N,
// --sign-bit, --sync-decimal, --round-floor and --hex, as if read from the settings file.
#pragma once

#include "Calculator.h"

#include <string>

enum class SettingsOption {
    None,  // argv[i] is not one of them
    Taken, // taken into settings (with its value, which i has passed)
    Bad,   // one of them with a missing or bad value: error says why
};

// Reads argv[i] (and the value of --width-mode, after which i stands on it).
SettingsOption TakeSettingsOption(int& i, int argc, const char* const* argv, Settings& settings,
                                  std::string& error);
