// How an error line of tavolin-keys quotes what the user wrote.
#include "ErrorText.h"

#include <cstdio>

// Builds the quote byte by byte after cutting the input, so 40 escaped bytes can yield 160
// characters before the ellipsis.
std::string QuoteInError(std::string_view text) {
    std::string quoted;
    for (const char c : text.substr(0, kQuotedCharacters)) {
        // Where char is signed, 0xE9 would otherwise widen to 0xFFFFFFE9 instead of printing as
        // \xE9.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 32 && byte <= 126) {
            quoted += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(byte));
            quoted += escaped;
        }
    }
    if (text.size() > kQuotedCharacters) {
        quoted += kEllipsis;
    }
    return quoted;
}
