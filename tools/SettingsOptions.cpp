// The options that set the number format.
#include "SettingsOptions.h"

#include "ErrorText.h"

#include <string_view>

// Matches argv[i], which the caller keeps below argc, against each option in turn and writes to
// settings only once the option and its value have passed, so Bad leaves settings unchanged and
// None leaves error and i alone too.
SettingsOption TakeSettingsOption(int& i, int argc, const char* const* argv, Settings& settings,
                                  std::string& error) {
    const std::string_view arg = argv[i];
    if (arg == "--width-mode") {
        if (i + 1 >= argc) {
            error = "missing value for --width-mode";
            return SettingsOption::Bad;
        }
        // The next argument is the value whatever it looks like: "--width-mode --hex" refuses
        // "--hex" as a width mode.
        const std::string_view value = argv[++i];
        // One digit: "06" is refused.
        const bool digit = value.size() == 1 && value[0] >= '0' && value[0] <= '9';
        // The digit test comes first, so that an empty value is never indexed.
        if (!digit || !WordFormat(value[0] - '0').IsValid()) {
            error = "bad width mode '" + QuoteInError(value) + "' (0 to " +
                    std::to_string(WordFormat::kFloatingMode) + ")";
            return SettingsOption::Bad;
        }
        settings.widthMode = value[0] - '0';
    } else if (arg == "--sign-bit") {
        settings.signBit = 1;
    } else if (arg == "--sync-decimal") {
        settings.syncDecimal = 1;
    } else if (arg == "--round-floor") {
        settings.roundToMinusInf = 1;
    } else if (arg == "--hex") {
        settings.radix = 16;
    } else {
        return SettingsOption::None;
    }
    return SettingsOption::Taken;
}
