/*
 * Strict field reading: malformed text is refused, never repaired.
 */
#include "TextFields.h"

#include <charconv>

bool SplitWords(std::string_view text, std::vector<std::string_view>& parts) {
    size_t start = 0;
    while (true) {
        const size_t space = text.find(' ', start);
        // After the last space, npos - start exceeds what is left, and substr stops at the end.
        const std::string_view part = text.substr(start, space - start);
        if (part.empty()) {
            // Parts already appended stay in parts.
            return false;
        }
        parts.push_back(part);
        if (space == std::string_view::npos) {
            return true;
        }
        start = space + 1;
    }
}

std::optional<int32_t> ParseInt32(std::string_view text) {
    int32_t value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // "12a" stops before end; 2147483648 sets error.
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}
