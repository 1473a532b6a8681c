// The options that every terminal program takes.
#include "CommonOptions.h"

#include "ErrorText.h"

#include <string_view>

// Compares argv[i] with one option after another and writes a match straight into options, so
// settings from earlier calls stay and a repeated --width-mode takes its last value. The caller
// passes i below argc and steps past the argument itself; only --width-mode moves i here, by one.
CommonOption TakeCommonOption(int& i, int argc, const char* const* argv, CommonOptions& options,
                              std::string& error) {
    const std::string_view arg = argv[i];
    Settings& settings = options.settings;
    if (arg == "--width-mode") {
        if (i + 1 >= argc) {
            error = "missing value for --width-mode";
            return CommonOption::Bad;
        }
        const std::string_view value = argv[++i];
        // One digit: "06" is refused.
        const bool digit = value.size() == 1 && value[0] >= '0' && value[0] <= '9';
        // The digit test comes first, so value[0] is not read from an empty value; '3' - '0' gives
        // mode 3.
        if (!digit || !WordFormat(value[0] - '0').IsValid()) {
            error = "bad width mode '" + QuoteInError(value) + "' (0 to " +
                    std::to_string(WordFormat::kFloatingMode) + ")";
            return CommonOption::Bad;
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
    } else if (arg == "--help" || arg == "-h") {
        options.help = true;
        return CommonOption::Final;
    } else if (arg == "--version") {
        options.version = true;
        return CommonOption::Final;
    } else {
        // Here i, options and error are untouched, so the caller can still interpret the argument
        // itself.
        return CommonOption::None;
    }
    return CommonOption::Taken;
}
