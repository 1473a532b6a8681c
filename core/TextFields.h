// The fields of a line of text as the driver's tokens and the tape file write them: words
// between single spaces, and decimal integers.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Appends the parts of text between single spaces ("NAME a b c") to parts. False for an empty
// part (two spaces in a row, or a space at either end, or an empty text).
bool SplitWords(std::string_view text, std::vector<std::string_view>& parts);

// A decimal integer with an optional leading "-", within the signed 32-bit range, and nothing
// else: no "+", no white space.
std::optional<int32_t> ParseInt32(std::string_view text);
