// The 16-, 32- and 64-bit words read as IEEE 754 binary16, binary32 and binary64 values, and a
// value of the calculator rounded to the nearest such float, as its pattern.
#pragma once

#include "DigitNumber.h"
#include "WordBits.h"
#include "WordWidth.h"

#include <cstdint>
#include <optional>
#include <string>

// An IEEE 754 binary interchange format, named by its width in bits.
enum class FloatFormat : int32_t { Binary16 = 16, Binary32 = 32, Binary64 = 64 };

// The float format as wide as format's word: the 16-, 32- and 64-bit integer words; nothing
// for the other words (the 32-bit 4:4 word included) and for the floating format.
std::optional<FloatFormat> FloatFormatOf(WordFormat format);

// The low 16, 32 or 64 bits of pattern read as a float of format, written with the shortest
// decimal digits that read back to the same float (3DCCCCCD, exactly 0.100000001490116..., is
// "0.1"). Of two such strings of that length the nearer to the exact value, and of two equally
// near the one ending in an even digit (half 3300 is 0.21875: "0.2188"). Positional when the
// first digit stands at 10^-4 to 10^15, with ".0" after a whole number ("1.0",
// "4503599627370496.0"); otherwise the first digit, a point and the others if there are any,
// "e", the exponent's sign and at least two digits of it ("1e-45", "-9.223372036854776e+18").
// "inf", "-inf", "nan" for every NaN, "0.0" and "-0.0".
std::string FloatText(WordBits pattern, FloatFormat format);

// The pattern of the float of format nearest to value, as IEEE 754 rounds: to nearest, ties to
// even, subnormals below the least normal float, infinity beyond the greatest (in binary16
// 65519.99 gives 7BFF, 65520 infinity). Exact for every record of radix 10 or 16, whatever its
// length and exponent: the digits are read as integers, with no intermediate rounding. value
// may carry leading or trailing zero digits. A zero gives +0 whatever its sign flag; a negative
// value too small for the least subnormal float gives -0.
WordBits FloatPatternOf(const DigitNumber& value, FloatFormat format);
