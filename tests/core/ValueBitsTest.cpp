// AND, OR, XOR, NOT, the shifts and Mod on values without a word: the worked rows, the edges
// of the range and of the counts, and seeded operands in both radices against exact integer
// and rational arithmetic (GMP).
#include "CoreTestSupport.h"
#include "ValueBits.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// The highest and lowest exponent of a stored value.
constexpr int kStoredLimit = 999;

// NOT stands beside the operators in the tables; it ignores the right operand.
constexpr Operator kNot = Operator::None;

// The tests call the operations through this one function, so NOT can share their tables and
// checks. The outcome is returned and the number goes to result; for kNot the right operand is not
// passed on.
ValueOutcome Operate(Operator op, const DigitNumber& left, const DigitNumber& right, int32_t radix,
                     DigitNumber& result) {
    return op == kNot ? InvertValue(left, radix, result)
                      : CombineValues(op, left, right, radix, result);
}

// The numbers are texts that ParseNumber reads in the row's radix. In them p stands before a power
// of that radix, so 1p60 is 10^60 in a decimal row.
struct Row {
    std::string id;
    int32_t radix;
    std::string left;
    Operator op;
    std::string right;
    std::string expected; // in radix
};

// Bitwise operators and shifts first cut their operands toward zero, so NOT of -2.9 is NOT of -2,
// which is 1. Negative integers act as two's complement without end: -6 ends in 1010, OR 1 makes
// it 1011, which is -5. Mod keeps fractions and takes the dividend's sign: -7 Mod 3 is -1. Results
// are cut to 50 digits, so 10^60 + 1 becomes 1p60. 10^90 Mod 7 is 1 because 10^6 leaves 1 and 90
// is a multiple of 6.
const Row kRows[] = {
    {"5&3", 10, "5", Operator::And, "3", "1"},
    {"1r&255", 10, "-1", Operator::And, "255", "255"},
    {"6r|1", 10, "-6", Operator::Or, "1", "-5"},
    {"5x3", 10, "5", Operator::Xor, "3", "6"},
    {"5~", 10, "5", kNot, "0", "-6"},
    {"1r~", 10, "-1", kNot, "0", "0"},
    {"2.9~", 10, "2.9", kNot, "0", "-3"},
    {"2.9r~", 10, "-2.9", kNot, "0", "1"},
    {"5<3", 10, "5", Operator::ShiftLeft, "3", "40"},
    {"7r>1", 10, "-7", Operator::ShiftRight, "1", "-4"},
    {"7>1", 10, "7", Operator::ShiftRight, "1", "3"},
    {"7.5%2", 10, "7.5", Operator::Mod, "2", "1.5"},
    {"7r%3", 10, "-7", Operator::Mod, "3", "-1"},
    {"7%3r", 10, "7", Operator::Mod, "-3", "1"},
    {"1.5&1", 10, "1.5", Operator::And, "1", "1"},
    {"FF&F in hexadecimal", 16, "FF", Operator::And, "F", "F"},
    {"A.8%3 in hexadecimal", 16, "A.8", Operator::Mod, "3", "1.8"},
    {"7.5%2 in hexadecimal", 16, "7.8", Operator::Mod, "2", "1.8"},
    {"3<2 repeated: 12<2", 10, "12", Operator::ShiftLeft, "2", "48"},
    // Beyond the rows.
    {"1e60|1 keeps 50 digits", 10, "1p60", Operator::Or, "1", "1p60"},
    {"1e90%7, exactly", 10, "1p90", Operator::Mod, "7", "1"},
    {"-0.5~ is NOT of 0", 10, "-0.5", kNot, "0", "-1"},
    {"-7.9r>1 shifts -7", 10, "-7.9", Operator::ShiftRight, "1", "-4"},
    {"8<1.9r shifts right by 1", 10, "8", Operator::ShiftLeft, "-1.9", "4"},
    {"8>2r shifts left by 2", 10, "8", Operator::ShiftRight, "-2", "32"},
    {"-1>100 stays -1", 10, "-1", Operator::ShiftRight, "100", "-1"},
    {"-1&-1", 10, "-1", Operator::And, "-1", "-1"},
    {"-2^64 xor 2^64 - 1", 16, "-10000000000000000", Operator::Xor, "FFFFFFFFFFFFFFFF", "-1"},
    {"-6.5%-4", 10, "-6.5", Operator::Mod, "-4", "-2.5"},
    {"0.3%0.1 is zero", 10, "0.3", Operator::Mod, "0.1", "0"},
    {"1%0.0003", 10, "1", Operator::Mod, "0.0003", "0.0001"},
    {"the dividend within the divisor", 10, "2.5", Operator::Mod, "-7", "2.5"},
    {"hexadecimal 1p-3 % 0.3", 16, "0.001", Operator::Mod, "0.3", "0.001"},
    {"a remainder kept to 50 digits", 10, "1" + std::string(59, '0') + ".5", Operator::Mod, "3p59",
     "1p59"},
};

TEST(ValueBits, WorkedRows) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.id);
        const DigitNumber left = ParseNumber(row.left, row.radix);
        const DigitNumber right = ParseNumber(row.right, row.radix);
        DigitNumber result{};
        // The digits are compared just when the outcome says that they were written; with another
        // outcome the test ends here.
        ASSERT_EQ(Operate(row.op, left, right, row.radix, result), ValueOutcome::Written);
        EXPECT_EQ(DescribeNumber(result), DescribeNumber(ParseNumber(row.expected, row.radix)));
    }
}

// ---- The expected records, from exact values ----

mpz_class Power(int radix, int exponent) {
    // The exponent must not be negative, since the cast would turn it into a huge count. ValueOf
    // therefore picks the sign of the place before it calls this.
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), static_cast<unsigned long>(radix),
                  static_cast<unsigned long>(exponent));
    return power;
}

// The exact value of a record.
mpq_class ValueOf(const DigitNumber& number) {
    // The digits are gathered into one integer, most significant first, and then scaled by the
    // place of the last digit. For 7.5 they give 75, and the exponent 0 with length 2 puts the
    // last digit at place 0 - 2 + 1 = -1, so the value is 75/10. A zero has no digits and gives 0
    // whatever its exponent.
    mpz_class digits = 0;
    for (int32_t i = 0; i < number.length; ++i) {
        digits = digits * number.radix + number.digits[i];
    }
    const int last = number.exponent - number.length + 1;
    mpq_class value = last >= 0 ? mpq_class(digits * Power(number.radix, last))
                                : mpq_class(digits, Power(number.radix, -last));
    // The constructor from numerator and denominator does not reduce the fraction, and GMP expects
    // reduced fractions in arithmetic and comparison: 75/10 becomes 15/2.
    value.canonicalize();
    // The negation is wrapped in mpq_class because gmpxx yields an expression object for it, and
    // both branches need one type. A negative zero comes out as plain 0, as a rational has no
    // signed zero.
    return number.negative == 1 ? mpq_class(-value) : value;
}

// The division cuts toward zero, so -2.9 gives -2. Rounding down would give -3 and change the
// expected result of each bitwise operation on a negative fraction.
mpz_class IntegerPart(const mpq_class& value) {
    mpz_class part;
    mpz_tdiv_q(part.get_mpz_t(), value.get_num_mpz_t(), value.get_den_mpz_t());
    return part;
}

// The place below which every expected value of these tests has only zeros.
constexpr int kLowestPlace = 1400;

// What the operations must give for an exact value: its first 50 digits in radix, cut, as a
// normalised record, or nothing when its exponent lies beyond the stored range. value's
// denominator divides radix^kLowestPlace.
std::optional<DigitNumber> ExpectedRecord(const mpq_class& value, int32_t radix) {
    DigitNumber record{};
    ClearNumber(record, radix);
    // Zero needs its own way out. Its text would be the single digit 0, from which the exponent
    // below would come out as -1400, and the value would count as beyond the range.
    if (value == 0) {
        return record;
    }
    // Multiplying by radix^1400 turns the value into an integer whose text holds its digits.
    // Operands here have at most 300 digits and exponents down to -999, so their last place is
    // -999 - 299 = -1298 at the lowest, well within the 1400. Mod goes no lower than its operands
    // do.
    const mpq_class scaled = abs(value) * Power(radix, kLowestPlace);
    EXPECT_EQ(scaled.get_den(), 1) << "not a value of radix " << radix;
    const std::string digits = scaled.get_num().get_str(radix);
    // The count of digits tells where the leading one stands. For 1.5 in decimal the scaled
    // integer is 15 * 10^1399 with 1401 digits, so the exponent is 1401 - 1 - 1400 = 0.
    const int exponent = static_cast<int>(digits.size()) - 1 - kLowestPlace;
    if (exponent > kStoredLimit || exponent < -kStoredLimit) {
        return std::nullopt;
    }
    // The digits are cut and not rounded, so the leading digit keeps its place and the exponent
    // found above stays right.
    std::string kept = digits.substr(0, 50);
    // A normalised record has no trailing zeros. The loop ends at the latest at the leading digit,
    // which is not zero.
    while (kept.back() == '0') {
        kept.pop_back();
    }
    for (size_t i = 0; i < kept.size(); ++i) {
        const char c = kept[i];
        // For radix 16 get_str writes small letters, so a becomes 10 and f becomes 15.
        record.digits[i] = c <= '9' ? c - '0' : c - 'a' + 10;
    }
    record.length = static_cast<int32_t>(kept.size());
    record.exponent = exponent;
    record.negative = value < 0 ? 1 : 0;
    return record;
}

// The exact result of left op right, or nothing for Mod by zero.
std::optional<mpq_class> ExactResult(Operator op, const DigitNumber& leftNumber,
                                     const DigitNumber& rightNumber) {
    const mpq_class left = ValueOf(leftNumber);
    const mpq_class right = ValueOf(rightNumber);
    // The integer parts serve the bitwise operations and the shifts. Mod works on left and right
    // themselves, as their fractions count.
    const mpz_class a = IntegerPart(left);
    const mpz_class b = IntegerPart(right);
    mpz_class r;
    switch (op) {
    // GMP treats negative integers in these functions as two's complement of unlimited width,
    // which is the meaning of a value without a word. mpz_com gives -a - 1, so 5 becomes -6.
    case Operator::And: mpz_and(r.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t()); break;
    case Operator::Or: mpz_ior(r.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t()); break;
    case Operator::Xor: mpz_xor(r.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t()); break;
    case kNot: mpz_com(r.get_mpz_t(), a.get_mpz_t()); break;
    case Operator::ShiftLeft:
    case Operator::ShiftRight: {
        // A negative count reverses the direction. For 8 << -1.9 the count is cut to -1, so the
        // shift goes right by 1 and gives 4.
        const bool leftward = (op == Operator::ShiftLeft) == (b >= 0);
        const mpz_class n = abs(b);
        // The count is capped before it becomes a machine integer, because it may be as large as
        // 10^999. The cap loses nothing: an integer part stays below 16^1000, which is 2^4000, so
        // 20000 places already shift out its bits.
        if (!leftward) {
            // Beyond the bits of a, every count gives 0 or -1.
            const auto bits =
                static_cast<unsigned long>(n > 20000 ? 20000 : static_cast<long>(n.get_si()));
            // The quotient is rounded down, which is what an arithmetic right shift does: -7 >> 1
            // is -4, where cutting toward zero would give -3. A negative integer thus ends at -1
            // and not at 0.
            mpz_fdiv_q_2exp(r.get_mpz_t(), a.get_mpz_t(), bits);
        } else if (a == 0) {
            // Zero is handled before the large counts, since it stays 0 under a count such as
            // 10^50 and must not be reported as out of range.
            r = 0;
        } else if (n > 20000) {
            r = mpz_class(1) << 20000; // beyond the range, whatever the count
        } else {
            r = a << static_cast<mp_bitcnt_t>(n.get_ui());
        }
        break;
    }
    case Operator::Mod: {
        // The test is on the exact divisor and not on its integer part, so 0.3 Mod 0.1 is a valid
        // operation although the divisor's integer part is 0.
        if (right == 0) {
            return std::nullopt;
        }
        // The quotient is cut toward zero, which gives the remainder the sign of the dividend. For
        // -6.5 Mod -4 the quotient 1.625 is cut to 1, and -6.5 + 4 = -2.5.
        const mpq_class quotient = left / right;
        return left - right * mpq_class(IntegerPart(quotient));
    }
    default: ADD_FAILURE() << "not an operator on values"; break;
    }
    return mpq_class(r);
}

// Checks one operation: the expected record, OutOfRange beyond the stored range (with the
// result untouched), DivisionByZero for Mod by zero (likewise).
void CheckAgainstExact(Operator op, const DigitNumber& left, const DigitNumber& right,
                       int32_t radix) {
    SCOPED_TRACE("op " + std::to_string(static_cast<int>(op)) + ": " + DescribeNumber(left) +
                 " and " + DescribeNumber(right) + " in radix " + std::to_string(radix));
    DigitNumber result = ParseNumber("-123.4", 10); // a sentinel, kept on failure
    const std::string untouched = DescribeNumber(result);
    const ValueOutcome outcome = Operate(op, left, right, radix, result);
    const std::optional<mpq_class> exact = ExactResult(op, left, right);
    // An empty exact result means division by zero, while an empty expected record further down
    // means that a value exists but cannot be stored. The two are asked in this order because
    // ExpectedRecord needs a value.
    if (!exact) {
        EXPECT_EQ(outcome, ValueOutcome::DivisionByZero);
        EXPECT_EQ(DescribeNumber(result), untouched);
        return;
    }
    const std::optional<DigitNumber> expected = ExpectedRecord(*exact, radix);
    if (!expected) {
        EXPECT_EQ(outcome, ValueOutcome::OutOfRange);
        EXPECT_EQ(DescribeNumber(result), untouched);
        return;
    }
    // A failed ASSERT leaves just this function, so the caller's loop goes on; the seeded test
    // therefore looks for failures itself.
    ASSERT_EQ(outcome, ValueOutcome::Written);
    EXPECT_EQ(DescribeNumber(result), DescribeNumber(*expected));
}

// ---- The edges ----

DigitNumber Zero(int32_t radix, bool negative = false) {
    DigitNumber zero{};
    ClearNumber(zero, radix);
    zero.negative = negative ? 1 : 0;
    return zero;
}

// A record of the given digits (a text of the radix, no point) whose leading one stands at
// radix^exponent.
DigitNumber Digits(const std::string& digits, int32_t exponent, int32_t radix,
                   bool negative = false) {
    // The exponent that ParseNumber derives from the text is replaced, so the digits keep their
    // order but move to another place: 33 with exponent 3 is 3300, and F9F with exponent 2 in
    // radix 16 is 3999.
    DigitNumber number = ParseNumber(digits, radix);
    number.exponent = exponent;
    number.negative = negative ? 1 : 0;
    return number;
}

// There is no expected value in a row, because ExactResult and ExpectedRecord work it out.
struct EdgeRow {
    const char* id;
    int32_t radix;
    DigitNumber left;
    Operator op;
    DigitNumber right;
};

TEST(ValueBits, EdgesAgainstExact) {
    // Both texts have 1 + 298 + 1 = 300 digits, with nonzero ends so that none is lost as a
    // leading or trailing zero.
    const std::string longHex = "F" + Repeat("1", 298) + "F";
    const std::string longDecimal = "9" + Repeat("7", 298) + "9";
    // The shift rows lie on both sides of the highest exponent: 2^3999 is 8 * 16^999 and still
    // fits, 2^4000 is 16^1000 and does not. A dividend at place 999 and a divisor whose last digit
    // is at place -1298 span 2298 places. The remainder below the range is 16^-1298, the lone last
    // digit of its dividend.
    const EdgeRow rows[] = {
        {"1<400 is stored (exponent 120)", 10, Digits("1", 0, 10), Operator::ShiftLeft,
         Digits("4", 2, 10)},
        {"1<3300 in decimal (exponent 993)", 10, Digits("1", 0, 10), Operator::ShiftLeft,
         Digits("33", 3, 10)},
        {"1<3400 in decimal is beyond", 10, Digits("1", 0, 10), Operator::ShiftLeft,
         Digits("34", 3, 10)},
        {"1<3999 in hexadecimal (exponent 999)", 16, Digits("1", 0, 16), Operator::ShiftLeft,
         Digits("F9F", 2, 16)},
        {"1<4000 in hexadecimal is beyond", 16, Digits("1", 0, 16), Operator::ShiftLeft,
         Digits("FA", 2, 16)},
        {"1<10^50 is beyond", 10, Digits("1", 0, 10), Operator::ShiftLeft, Digits("1", 50, 10)},
        {"0<10^50 is 0", 10, Zero(10), Operator::ShiftLeft, Digits("1", 50, 10)},
        {"-5>10^999 is -1", 10, Digits("5", 0, 10, true), Operator::ShiftRight,
         Digits("1", 999, 10)},
        {"5>10^999 is 0", 10, Digits("5", 0, 10), Operator::ShiftRight, Digits("1", 999, 10)},
        {"-5<-10^999 is -1", 10, Digits("5", 0, 10, true), Operator::ShiftLeft,
         Digits("1", 999, 10, true)},
        {"the largest integer part >1", 16, Digits(longHex, 999, 16), Operator::ShiftRight,
         Digits("1", 0, 16)},
        {"the largest integer part <1 is beyond", 16, Digits(longHex, 999, 16), Operator::ShiftLeft,
         Digits("1", 0, 16)},
        {"the largest negative integer part >3999", 16, Digits(longHex, 999, 16, true),
         Operator::ShiftRight, Digits("F9F", 2, 16)},
        {"a decimal integer part of 900 places <300", 10, Digits(longDecimal, 900, 10),
         Operator::ShiftLeft, Digits("3", 2, 10)},
        {"the largest decimal integer part <1 is beyond", 10, Digits(longDecimal, 999, 10),
         Operator::ShiftLeft, Digits("1", 0, 10)},
        {"the largest integers: AND", 16, Digits(longHex, 999, 16, true), Operator::And,
         Digits("A" + Repeat("5", 40), 998, 16)},
        {"the largest integers: OR", 10, Digits(longDecimal, 999, 10), Operator::Or,
         Digits(longDecimal, 999, 10, true)},
        {"the largest integers: XOR", 10, Digits(longDecimal, 999, 10), Operator::Xor,
         Digits("7" + Repeat("3", 200), 998, 10)},
        {"the largest integer: NOT", 16, Digits(longHex, 999, 16), kNot, Zero(16)},
        {"OR of two of the largest decimal values", 10, Digits("9", 999, 10), Operator::Or,
         Digits("5", 999, 10)},
        {"a fraction alone is no integer", 10, Digits("5", -999, 10), Operator::Or,
         Digits("5", -1, 10, true)},
        {"1e999 % 1e-999 over 2298 places", 10, Digits("1", 999, 10), Operator::Mod,
         Digits("3" + Repeat("1", 298) + "7", -999, 10)},
        {"16^999 % 16^-999 over 2298 places", 16, Digits(longHex, 999, 16, true), Operator::Mod,
         Digits("3" + Repeat("E", 298) + "7", -999, 16)},
        {"a remainder below the stored range", 16, Digits("1" + Repeat("0", 298) + "1", -999, 16),
         Operator::Mod, Digits("1", -999, 16)},
        {"a divisor beyond the dividend", 10, Digits(longDecimal, -999, 10), Operator::Mod,
         Digits("1", 999, 10, true)},
        {"Mod by zero", 10, Digits("7", 0, 10), Operator::Mod, Zero(10)},
        {"Mod by a negative zero", 16, Digits("7", 0, 16), Operator::Mod, Zero(16, true)},
        {"Mod of zero", 10, Zero(10, true), Operator::Mod, Digits("7", 0, 10)},
        {"NOT of a negative zero", 10, Zero(10, true), kNot, Zero(10)},
    };
    for (const EdgeRow& row : rows) {
        SCOPED_TRACE(row.id);
        CheckAgainstExact(row.op, row.left, row.right, row.radix);
    }
}

// A zero of radix 10 in hexadecimal input (after C or AC) counts as zero, and the result is
// hexadecimal.
TEST(ValueBits, DecimalZeroInHexadecimalInput) {
    const DigitNumber ff = ParseNumber("FF", 16);
    // Here the radix of an operand may differ from the radix passed to the operation. That works
    // for zero because it has no digits to convert. The expected texts are read in radix 16, so a
    // result left in radix 10 has to be told apart by its description.
    const struct {
        const char* id;
        DigitNumber left;
        Operator op;
        DigitNumber right;
        const char* expected;
    } rows[] = {
        {"0&FF", Zero(10), Operator::And, ff, "0"},
        {"0|FF", Zero(10), Operator::Or, ff, "FF"},
        {"FF xor 0", ff, Operator::Xor, Zero(10), "FF"},
        {"FF<0", ff, Operator::ShiftLeft, Zero(10), "FF"},
        {"0~", Zero(10), kNot, Zero(10), "-1"},
        {"0%FF", Zero(10), Operator::Mod, ff, "0"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        DigitNumber result{};
        ASSERT_EQ(Operate(row.op, row.left, row.right, 16, result), ValueOutcome::Written);
        EXPECT_EQ(DescribeNumber(result), DescribeNumber(ParseNumber(row.expected, 16)));
    }
    DigitNumber result{};
    // The radix of the zero must not hide it from the divisor check either.
    EXPECT_EQ(CombineValues(Operator::Mod, ff, Zero(10), 16, result), ValueOutcome::DivisionByZero);
}

// ---- Seeded operands ----

// A normalised record of 1 to 40 digits (first and last nonzero) whose leading digit stands
// at radix^exponent, of either sign; now and then a zero, of radix 10 in hexadecimal input
// as C leaves it.
DigitNumber RandomOperand(std::mt19937& random, int32_t radix, int32_t exponent) {
    // About one operand in 16 is a zero. It ignores the exponent asked for, has a sign of its own,
    // and in hexadecimal rounds has radix 10 about half the time.
    if (random() % 16 == 0) {
        return Zero(random() % 2 == 0 ? 10 : radix, random() % 2 == 0);
    }
    DigitNumber number{};
    ClearNumber(number, radix);
    number.length = 1 + static_cast<int32_t>(random() % 40);
    const auto radixU = static_cast<unsigned>(radix);
    for (int32_t i = 0; i < number.length; ++i) {
        number.digits[i] = static_cast<int32_t>(random() % radixU);
    }
    // The first and last digits are drawn again without zero, so the record is normalised and its
    // length is true. With a length of 1 both lines write the same digit, which is nonzero either
    // way.
    number.digits[0] = 1 + static_cast<int32_t>(random() % (radixU - 1));
    number.digits[number.length - 1] = 1 + static_cast<int32_t>(random() % (radixU - 1));
    number.exponent = exponent;
    number.negative = random() % 2 == 0 ? 1 : 0;
    return number;
}

// Mostly the exponents of everyday values, fractions among them, then the far ones that the
// registers may hold.
int32_t RandomExponent(std::mt19937& random) {
    switch (random() % 8) {
    // One draw in eight covers the whole range from -999 to 999, and one stays at 996 to 999,
    // where shifts to the left run out of range. The other six give -4 to 40.
    case 0: return -kStoredLimit + static_cast<int32_t>(random() % (2 * kStoredLimit + 1));
    case 1: return kStoredLimit - static_cast<int32_t>(random() % 4);
    default: return -4 + static_cast<int32_t>(random() % 45);
    }
}

// A shift count: mostly a small one of either sign, with a fraction now and then; sometimes
// one far beyond any word.
DigitNumber RandomCount(std::mt19937& random, int32_t radix) {
    // The number is drawn even when the power of the radix below does not use it. In hexadecimal
    // the largest text, 599, reads as 1433.
    const auto n = static_cast<int32_t>(random() % 600);
    std::string text = (random() % 3 == 0 ? "-" : "");
    switch (random() % 6) {
    case 0: text += "1" + Repeat("0", static_cast<int>(random() % 60)); break;
    // The fraction has to be cut and not rounded: 5.9 shifts by 5 and -5.9 by -5.
    case 1: text += std::to_string(n) + ".9"; break;
    default: text += std::to_string(n); break;
    }
    return ParseNumber(text, radix); // in hexadecimal the same digits, read as such
}

TEST(ValueBits, SeededOperandsAgainstExact) {
    // The fixed seed lets a failing iteration be met again in the next run.
    std::mt19937 random(2804);
    for (const int32_t radix : {10, 16}) {
        for (int iteration = 0; iteration < 1500; ++iteration) {
            const DigitNumber left = RandomOperand(random, radix, RandomExponent(random));
            const DigitNumber right = RandomOperand(random, radix, RandomExponent(random));
            // Operands of like size too, where AND and Mod meet every limb.
            const DigitNumber near = RandomOperand(
                random, radix,
                left.length > 0 ? left.exponent - static_cast<int32_t>(random() % 3) : 0);
            for (const Operator op : {Operator::And, Operator::Or, Operator::Xor, kNot}) {
                CheckAgainstExact(op, left, right, radix);
            }
            CheckAgainstExact(Operator::And, left, near, radix);
            const DigitNumber count = RandomCount(random, radix);
            CheckAgainstExact(Operator::ShiftLeft, left, count, radix);
            CheckAgainstExact(Operator::ShiftRight, left, count, radix);
            CheckAgainstExact(Operator::Mod, left, right, radix);
            // Both orders are tried: left by near usually has a small quotient, while near by left
            // often leaves near itself as the remainder.
            CheckAgainstExact(Operator::Mod, left, near, radix);
            CheckAgainstExact(Operator::Mod, near, left, radix);
            // The checks run in a function whose ASSERT does not stop this loop. Leaving after the
            // first iteration with a failure keeps the report to the operands that caused it,
            // where thousands of further iterations could repeat the same fault.
            if (HasFailure()) {
                return;
            }
        }
    }
}

} // namespace
