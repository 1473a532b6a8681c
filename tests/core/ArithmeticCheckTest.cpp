// Seeded random calculations through the keys, checked against exact arithmetic (GMP).
#include "CoreTestSupport.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// radix^exponent, exactly.
mpq_class PowerOf(int radix, int exponent) {
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), static_cast<unsigned long>(radix),
                  static_cast<unsigned long>(std::abs(exponent)));
    return exponent >= 0 ? mpq_class(power) : mpq_class(mpz_class(1), power);
}

// The power of the leading digit of a nonzero magnitude.
int LeadingPower(const mpq_class& magnitude, int radix) {
    int p = 0;
    while (PowerOf(radix, p) > magnitude) {
        --p;
    }
    while (PowerOf(radix, p + 1) <= magnitude) {
        ++p;
    }
    return p;
}

// The number as the rows write it when it is rounded half up to 40 significant digits in
// the radix: plain for leading powers -3 to 41, scientific beyond, capitals, "0." for zero.
std::string RoundedText(const mpq_class& value, int radix) {
    if (value == 0) {
        return "0.";
    }
    const mpq_class magnitude = abs(value);
    int p = LeadingPower(magnitude, radix);
    // The first 41 digits, cut; the 41st decides the rounding.
    const mpq_class scaled = magnitude * PowerOf(radix, 40 - p);
    mpz_class digits41 = scaled.get_num() / scaled.get_den();
    mpz_class digits40 = digits41 / radix;
    if (digits41 % radix >= radix / 2) {
        digits40 += 1;
    }
    std::string digits = digits40.get_str(radix);
    if (digits.size() > 40) {
        ++p; // the rounding carried into a new leading digit
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    for (char& c : digits) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    std::string text = value < 0 ? "-" : "";
    if (p > 41 || p < -3) {
        return text + digits.substr(0, 1) + "." + digits.substr(1) + "e" + (p < 0 ? "-" : "+") +
               std::to_string(std::abs(p));
    }
    if (p < 0) {
        return text + "0." + std::string(static_cast<size_t>(-p - 1), '0') + digits;
    }
    const size_t point = static_cast<size_t>(p) + 1; // the digits before the point
    if (digits.size() < point) {
        digits += std::string(point - digits.size(), '0');
    }
    return text + digits.substr(0, point) + "." + digits.substr(point);
}

// The value cut toward zero after count significant digits in the radix.
mpq_class Cut(const mpq_class& value, int radix, int count) {
    if (value == 0) {
        return value;
    }
    const mpq_class magnitude = abs(value);
    const int p = LeadingPower(magnitude, radix);
    const mpq_class unit = PowerOf(radix, p - count + 1);
    const mpq_class units = magnitude / unit;
    const mpq_class cut = mpq_class(mpz_class(units.get_num() / units.get_den())) * unit;
    return value < 0 ? mpq_class(-cut) : cut;
}

// A random integer of 1 to maxDigits digits in the radix, written as typed.
std::string RandomDigits(std::mt19937& random, int radix, int maxDigits) {
    const int count = 1 + static_cast<int>(random() % static_cast<unsigned>(maxDigits));
    std::string text(1, "123456789ABCDEF"[random() % static_cast<unsigned>(radix - 1)]);
    for (int i = 1; i < count; ++i) {
        text += "0123456789ABCDEF"[random() % static_cast<unsigned>(radix)];
    }
    return text;
}

std::string Lower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// Types a, op, b, Enter with random signs (by +/-) and compares the two rows with the exact
// result: sums, differences and products of integers are exact; quotients are cut after 50
// digits, converted (cut again after 50 digits of the other radix) and rounded to 40.
TEST(ArithmeticCheck, RandomCalculations) {
    std::mt19937 random(7031);
    const char kOperators[] = {'+', '-', '*', '/'};
    for (int iteration = 0; iteration < 600; ++iteration) {
        const int radix = random() % 2 == 0 ? 10 : 16;
        const int other = radix == 10 ? 16 : 10;
        const char op = kOperators[random() % 4];
        const std::string a = RandomDigits(random, radix, radix == 10 ? 20 : 16);
        const std::string b = RandomDigits(random, radix, radix == 10 ? 20 : 16);
        const bool negativeA = random() % 3 == 0;
        const bool negativeB = random() % 3 == 0;
        const std::string keys =
            Lower(a) + (negativeA ? "r" : "") + op + Lower(b) + (negativeB ? "r" : "") + "{Enter}";
        SCOPED_TRACE(keys + " in radix " + std::to_string(radix));

        const mpq_class x(mpz_class(a, radix) * (negativeA ? -1 : 1));
        const mpq_class y(mpz_class(b, radix) * (negativeB ? -1 : 1));
        mpq_class exact;
        switch (op) {
        case '+': exact = x + y; break;
        case '-': exact = x - y; break;
        case '*': exact = x * y; break;
        default: exact = x / y; break;
        }
        const mpq_class stored = op == '/' ? Cut(exact, radix, 50) : exact;
        const mpq_class converted = op == '/' ? Cut(stored, other, 50) : stored;

        TestCalculator t(radix == 10 ? kDecimal : kHex);
        RunKeys(t.calculator, keys);
        const std::string& ownRow = radix == 10 ? t.view.decimalRow : t.view.hexRow;
        const std::string& otherRow = radix == 10 ? t.view.hexRow : t.view.decimalRow;
        EXPECT_EQ(ownRow, RoundedText(stored, radix));
        EXPECT_EQ(otherRow, RoundedText(radix == 10 ? converted : stored, other));
    }
}

// Products in the signed 32-digit (128-bit) word, typed in hexadecimal: the word is the
// product modulo 2^128, read as two's complement on the decimal row.
TEST(ArithmeticCheck, RandomProductsIn128BitWord) {
    std::mt19937 random(1288);
    const mpz_class modulus = mpz_class(1) << 128;
    for (int iteration = 0; iteration < 300; ++iteration) {
        const std::string a = RandomDigits(random, 16, 32);
        const std::string b = RandomDigits(random, 16, 32);
        const std::string keys = Lower(a) + "*" + Lower(b) + "{Enter}";
        SCOPED_TRACE(keys);
        mpz_class word = (mpz_class(a, 16) * mpz_class(b, 16)) % modulus;
        std::string hex = word.get_str(16);
        for (char& c : hex) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        if (word >= modulus / 2) {
            word -= modulus;
        }
        TestCalculator t(Word(4, 1, 16));
        RunKeys(t.calculator, keys);
        EXPECT_EQ(t.view.hexRow, (word == 0 ? "0" : hex) + ".");
        EXPECT_EQ(t.view.decimalRow, word.get_str(10) + ".");
    }
}

// Sums in the signed 8-digit (32-bit) word typed in decimal with the synchronised decimal
// value: both rows follow the wrapped word.
TEST(ArithmeticCheck, RandomSumsIn32BitWordWithSync) {
    std::mt19937 random(3232);
    const mpz_class modulus = mpz_class(1) << 32;
    for (int iteration = 0; iteration < 300; ++iteration) {
        const std::string a = RandomDigits(random, 10, 11);
        const std::string b = RandomDigits(random, 10, 11);
        const bool negativeA = random() % 2 == 0;
        const bool subtract = random() % 2 == 0;
        const std::string keys =
            a + (negativeA ? "r" : "") + (subtract ? "-" : "+") + b + "{Enter}";
        SCOPED_TRACE(keys);
        const mpz_class x = mpz_class(a) * (negativeA ? -1 : 1);
        const mpz_class y(b);
        mpz_class word = subtract ? mpz_class(x - y) : mpz_class(x + y);
        word %= modulus;
        if (word < 0) {
            word += modulus;
        }
        std::string hex = word.get_str(16);
        for (char& c : hex) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        if (word >= modulus / 2) {
            word -= modulus;
        }
        TestCalculator t(Word(2, 1, 10, 1));
        RunKeys(t.calculator, keys);
        EXPECT_EQ(t.view.hexRow, (word == 0 ? "0" : hex) + ".");
        EXPECT_EQ(t.view.decimalRow, word.get_str(10) + ".");
    }
}

// AND, OR, XOR, the shifts and Mod in every integer word, typed in hexadecimal with random
// signs (+/-). Each operand is its word: the typed value wrapped into the word; its pattern is
// that word modulo 2^bits. With the sign bit the hexadecimal row shows the result's pattern and
// the decimal row its two's complement reading; without it both show the value with its sign.
TEST(ArithmeticCheck, RandomWordOperatorsAgainstGmp) {
    std::mt19937 random(2424);
    const char kOperators[] = {'&', '|', 'x', '<', '>', '%'};
    for (int iteration = 0; iteration < 600; ++iteration) {
        const int widthMode = static_cast<int>(random() % 5);
        const int digits = 2 << widthMode;
        const int bits = 4 * digits;
        const int signBit = static_cast<int>(random() % 2);
        const int floor = static_cast<int>(random() % 2);
        const char op = kOperators[random() % 6];
        const bool shift = op == '<' || op == '>';
        const std::string a = RandomDigits(random, 16, digits);
        // A shift count around the word's width, sometimes beyond it.
        const std::string b =
            shift
                ? mpz_class(static_cast<unsigned long>(random() % static_cast<unsigned>(bits + 3)))
                      .get_str(16)
                : RandomDigits(random, 16, digits);
        const bool negativeA = random() % 3 == 0;
        const bool negativeB = random() % 4 == 0;
        const std::string keys =
            Lower(a) + (negativeA ? "r" : "") + op + Lower(b) + (negativeB ? "r" : "") + "{Enter}";
        SCOPED_TRACE(keys + " in the word of " + std::to_string(digits) + " digits, sign bit " +
                     std::to_string(signBit) + ", floor " + std::to_string(floor));

        const mpz_class modulus = mpz_class(1) << static_cast<mp_bitcnt_t>(bits);
        // The word of a typed value, and its pattern.
        auto wordOf = [&](const mpz_class& v) {
            if (signBit == 0) {
                return v; // the magnitude fits; the sign is kept
            }
            mpz_class r;
            mpz_fdiv_r(r.get_mpz_t(), v.get_mpz_t(), modulus.get_mpz_t());
            return r >= modulus / 2 ? mpz_class(r - modulus) : r;
        };
        auto patternOf = [&](const mpz_class& v) {
            mpz_class r;
            mpz_fdiv_r(r.get_mpz_t(), v.get_mpz_t(), modulus.get_mpz_t());
            return r;
        };
        const mpz_class x = wordOf(mpz_class(a, 16) * (negativeA ? -1 : 1));
        const mpz_class y = wordOf(mpz_class(b, 16) * (negativeB ? -1 : 1));
        const mpz_class px = patternOf(x);
        const mpz_class py = patternOf(y);

        bool error = false;
        mpz_class result;
        switch (op) {
        case '&': result = px & py; break;
        case '|': result = px | py; break;
        case 'x': result = px ^ py; break;
        case '%':
            if (y == 0) {
                error = true;
            } else if (signBit == 1 && floor == 1) {
                mpz_fdiv_r(result.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());
            } else {
                mpz_tdiv_r(result.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());
            }
            break;
        default: {
            const bool toLeft = (op == '<') != (y < 0);
            const mpz_class n = abs(y);
            // An arithmetic right shift divides the signed word by 2^n, rounding down.
            const mpz_class value = !toLeft && signBit == 1 ? wordOf(px) : px;
            if (n >= bits) {
                result = !toLeft && value < 0 ? -1 : 0;
            } else if (toLeft) {
                result = patternOf(px << static_cast<mp_bitcnt_t>(n.get_ui()));
            } else {
                mpz_fdiv_q_2exp(result.get_mpz_t(), value.get_mpz_t(),
                                static_cast<mp_bitcnt_t>(n.get_ui()));
            }
            break;
        }
        }
        TestCalculator t(Word(widthMode, signBit, 16, 0, floor));
        RunKeys(t.calculator, keys);
        if (error) {
            EXPECT_EQ(t.view.hexRow, kErrorText);
            continue;
        }
        // A pattern with its top bit set reads as negative with the sign bit.
        const mpz_class shown = op == '%' ? result : wordOf(result);
        std::string hex = (signBit == 1 ? patternOf(shown) : mpz_class(abs(shown))).get_str(16);
        for (char& c : hex) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        const std::string sign = signBit == 0 && shown < 0 ? "-" : "";
        EXPECT_EQ(t.view.hexRow, sign + hex + ".");
        EXPECT_EQ(t.view.decimalRow, shown.get_str(10) + ".");
    }
}

// AND, OR, XOR, the shifts, Mod and NOT without a word (the floating format), typed in either
// radix with random signs and fractions: the bit operations and shifts on the integer parts
// (cut toward zero) as GMP's integers of unlimited width in two's complement, Mod the exact
// remainder with the quotient cut toward zero, every result cut after 50 digits; the other
// row's conversion cuts after 50 digits of its radix, and both rows round to 40.
TEST(ArithmeticCheck, RandomWordOperatorsWithoutAWord) {
    std::mt19937 random(2828);
    const char kOperators[] = {'&', '|', 'x', '<', '>', '%', '~'};
    for (int iteration = 0; iteration < 1200; ++iteration) {
        const int radix = random() % 2 == 0 ? 10 : 16;
        const int other = radix == 10 ? 16 : 10;
        const int maxDigits = radix == 10 ? 40 : 32;
        const char op = kOperators[random() % 7];
        const bool shift = op == '<' || op == '>';
        // An operand of up to 40 digits in all, sometimes with a fraction.
        auto operand = [&](std::string& typed) {
            const std::string whole = RandomDigits(random, radix, maxDigits / 2);
            const std::string fraction =
                random() % 3 == 0 ? RandomDigits(random, radix, maxDigits / 2) : "";
            typed = Lower(whole) + (fraction.empty() ? "" : "." + Lower(fraction));
            const mpq_class value =
                mpq_class(mpz_class(whole, radix)) +
                (fraction.empty() ? mpq_class(0)
                                  : mpq_class(mpz_class(fraction, radix)) /
                                        PowerOf(radix, static_cast<int>(fraction.size())));
            return value;
        };
        std::string typedA;
        std::string typedB;
        mpq_class x = operand(typedA);
        mpq_class y;
        if (shift) {
            const auto count = static_cast<unsigned long>(random() % 120);
            typedB = Lower(mpz_class(count).get_str(radix));
            y = mpq_class(mpz_class(count));
        } else {
            y = operand(typedB);
        }
        const bool negativeA = random() % 3 == 0;
        const bool negativeB = random() % 4 == 0;
        if (negativeA) {
            x = -x;
        }
        if (negativeB) {
            y = -y;
        }
        const std::string keys = op == '~' ? typedA + (negativeA ? "r" : "") + "~"
                                           : typedA + (negativeA ? "r" : "") + op + typedB +
                                                 (negativeB ? "r" : "") + "{Enter}";
        SCOPED_TRACE(keys + " in radix " + std::to_string(radix));

        auto integerPart = [](const mpq_class& v) {
            mpz_class q;
            mpz_tdiv_q(q.get_mpz_t(), v.get_num_mpz_t(), v.get_den_mpz_t());
            return q;
        };
        const mpz_class ix = integerPart(x);
        const mpz_class iy = integerPart(y);
        bool error = false;
        mpq_class exact;
        switch (op) {
        case '&': exact = mpq_class(mpz_class(ix & iy)); break;
        case '|': exact = mpq_class(mpz_class(ix | iy)); break;
        case 'x': exact = mpq_class(mpz_class(ix ^ iy)); break;
        case '~': exact = mpq_class(mpz_class(-ix - 1)); break;
        case '%':
            if (y == 0) {
                error = true;
            } else {
                exact = x - y * mpq_class(integerPart(x / y));
            }
            break;
        default: {
            const bool toLeft = (op == '<') != (iy < 0);
            const auto n = static_cast<mp_bitcnt_t>(mpz_class(abs(iy)).get_ui());
            mpz_class shifted;
            if (toLeft) {
                mpz_mul_2exp(shifted.get_mpz_t(), ix.get_mpz_t(), n);
            } else {
                mpz_fdiv_q_2exp(shifted.get_mpz_t(), ix.get_mpz_t(), n);
            }
            exact = mpq_class(shifted);
            break;
        }
        }
        TestCalculator t(radix == 10 ? kDecimal : kHex);
        RunKeys(t.calculator, keys);
        if (error) {
            EXPECT_EQ(t.view.decimalRow, kErrorText);
            continue;
        }
        const mpq_class stored = Cut(exact, radix, 50);
        const std::string& ownRow = radix == 10 ? t.view.decimalRow : t.view.hexRow;
        const std::string& otherRow = radix == 10 ? t.view.hexRow : t.view.decimalRow;
        EXPECT_EQ(ownRow, RoundedText(stored, radix));
        EXPECT_EQ(otherRow, RoundedText(Cut(stored, other, 50), other));
    }
}

} // namespace
