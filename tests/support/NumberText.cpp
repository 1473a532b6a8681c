// The text-to-number parser of the tests and benchmarks.
#include "NumberText.h"

#include <charconv>
#include <cstddef>
#include <limits>

namespace {

int32_t DigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    return -1;
}

} // namespace

std::optional<DigitNumber> ParseNumberText(std::string_view text, int32_t radix) {
    if (radix < 2 || radix > 36)
        return std::nullopt;
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);

    int64_t scale = 0;
    if (const std::size_t p = text.find('p'); p != std::string_view::npos) {
        std::string_view power = text.substr(p + 1);
        if (!power.empty() && power.front() == '+')
            power.remove_prefix(1);
        const auto [end, error] = std::from_chars(power.data(), power.data() + power.size(), scale);
        if (error != std::errc{} || end != power.data() + power.size())
            return std::nullopt;
        text = text.substr(0, p);
    }

    // The digits as written; the point's place counted in digits before it.
    const std::size_t point = text.find('.');
    if (point != std::string_view::npos && text.find('.', point + 1) != std::string_view::npos)
        return std::nullopt;
    const std::size_t integerDigits = point == std::string_view::npos ? text.size() : point;
    if (text.empty() || text == ".")
        return std::nullopt;

    // The significant digits: from the first nonzero digit to the last one. Zeros are held
    // back until a nonzero digit follows them, so trailing zeros take no room.
    DigitNumber number;
    ClearNumber(number, radix);
    int64_t firstNonzero = -1; // the place of the first nonzero digit among all the digits
    int64_t place = 0;
    int32_t heldZeros = 0;
    for (const char c : text) {
        if (c == '.')
            continue;
        const int32_t digit = DigitValue(c);
        if (digit < 0 || digit >= radix)
            return std::nullopt;
        ++place;
        if (digit == 0) {
            heldZeros += firstNonzero >= 0 ? 1 : 0;
            continue;
        }
        if (firstNonzero < 0)
            firstNonzero = place - 1;
        if (number.length + heldZeros + 1 > MaxDigits)
            return std::nullopt;
        for (; heldZeros > 0; --heldZeros)
            number.digits[number.length++] = 0;
        number.digits[number.length++] = digit;
    }
    if (number.length == 0)
        return number;
    const int64_t exponent = static_cast<int64_t>(integerDigits) - 1 - firstNonzero + scale;
    if (exponent < std::numeric_limits<int32_t>::min() ||
        exponent > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    number.exponent = static_cast<int32_t>(exponent);
    number.negative = negative ? 1 : 0;
    return number;
}
