// How an error line of tavolin-keys quotes what the user wrote.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// An error line quotes at most this many characters of the faulty item or argument.
inline constexpr size_t kQuotedCharacters = 40;

// What follows a text cut short.
inline constexpr const char* kEllipsis = "\u2026";

// The text as an error line quotes it: bytes outside printable ASCII become \xNN, so that the
// line stays one line whatever the text holds, and a text longer than kQuotedCharacters is cut
// there and followed by kEllipsis ("{PASTE 1234…" for a long paste).
std::string QuoteInError(std::string_view text);
