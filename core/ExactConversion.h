// Numbers written in base 2, 8, 10 or 16 made into values of the radix the calculator computes
// in: whole numbers converted exactly digit by digit, as a paste of "0b1010" types them, and
// written numbers with a point or an exponent, exactly where the other radix can hold them.
#pragma once

#include "DigitNumber.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A whole number read one digit of its base at a time and kept exactly in the digits of
// another radix: value = value * base + digit at each digit. At most limit digits of the radix
// are kept; a digit that would need more is refused, and so is every later one.
class WholeNumberDigits {
public:
    // base and radix are 2 to 16.
    WholeNumberDigits(int32_t base, int32_t radix, size_t limit);

    // Takes the next digit (0 to base - 1); false once the value has more than limit digits.
    bool Push(int32_t digit);
    bool Overflowed() const { return m_overflowed; }
    // The digits in the radix, the least significant first; none for zero.
    const std::vector<int32_t>& LeastSignificantFirst() const { return m_digits; }

private:
    int32_t m_base;
    int32_t m_radix;
    size_t m_limit;
    bool m_overflowed = false;
    std::vector<int32_t> m_digits;
};

// A number as written: its digits in its base, most significant first, the point before the
// last fractionDigits of them, and in base 10 a power of ten after "e". The digits, as written,
// may begin or end with zeros.
struct WrittenNumber {
    int32_t base = 10;           // 2, 8, 10 or 16
    std::vector<uint8_t> digits; // each 0 to base - 1
    size_t fractionDigits = 0;   // 0 in base 2 and 8
    int64_t decimalExponent = 0; // base 10 only: the value is times 10^decimalExponent
};

// The written number as a value of radix (10 or 16), not negative, normalised, and cut toward
// zero at the working digits (50 significant digits), as every sum and conversion of the
// calculator is cut:
//  - in its own radix, the digits as written;
//  - a whole number of another base (0b1010, 0o17, 0xFF, 1e3), converted exactly;
//  - a hexadecimal fraction in decimal, exactly (0x1.8 is 1.5, 0x0.001 is 0.000244140625),
//    where its exact decimal digits fit the record, otherwise as a switch of input radix
//    converts it;
//  - a decimal fraction in hexadecimal, as a switch of input radix converts it (0.5 is 0.8
//    exactly, 0.1 is 0.1999... to the working digits).
// A value far beyond the range that the rows can show (more than a few hundred digits, or an
// exponent beyond a thousand either way) comes out as a one at a power of the radix far outside
// that range, above or below it, on which the calculator acts as on the value itself: it shows
// "Error", and a word keeps nothing of it.
DigitNumber WrittenNumberValue(const WrittenNumber& number, int32_t radix);
