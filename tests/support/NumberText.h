// Numbers of the tests and benchmarks written as text: "123.45", "-0.0625", hexadecimal "1A.8".
#pragma once

#include "DigitNumber.h"

#include <optional>
#include <string_view>

// The normalised record of a text in the given radix (2 to 36): an optional "-", digits with
// at most one "." among them (letters in either case stand for 10 and up), and an optional
// "p" with a signed decimal power of the radix that scales the value ("1p-121" is 10^-121 in
// radix 10). A zero comes out as ClearNumber leaves it, whatever its sign and point. Nothing
// for a text that is not such a number or that needs more than MaxDigits significant digits.
std::optional<DigitNumber> ParseNumberText(std::string_view text, int32_t radix);
