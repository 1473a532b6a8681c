// The record: normalisation, magnitude comparison, clearing and copying.
#include "TestNumbers.h"

#include <random>
#include <vector>

namespace {

// The normalisation steps written plainly: carries by repeated subtraction, one place at a
// time. The engine's carry pass by division and its batched shifts must leave the same record.
void PlainNormalize(DigitNumber& t) {
    // An empty record is zero already and keeps its exponent and flag; the steps below read d[0]
    // and need at least one digit.
    if (t.length == 0)
        return;
    const int32_t r = t.radix;
    int32_t* d = t.digits;
    // Working upward from the last word means each word has received its carries before it is
    // reduced. The leading word has nothing above it and is left for the later steps. For {3, -7}
    // in radix 10, -7 becomes 3 and the 3 drops to 2.
    for (int32_t i = t.length - 1; i >= 1; --i) {
        while (d[i] >= r) {
            d[i] -= r;
            d[i - 1] += 1;
        }
        while (d[i] < 0) {
            d[i] += r;
            d[i - 1] -= 1;
        }
    }
    // The lower words now lie in 0 to r - 1 and together are worth less than one unit of d[0], so
    // a negative d[0] means the whole value is negative.
    if (d[0] < 0) {
        // Negates the value while keeping the lower digits nonnegative. {-15, 3} means -14.7
        // units: 3 becomes 7, -15 rises to -14 and is then negated to 14. A word raised from r - 1
        // to r becomes 0 and carries on upward.
        for (int32_t j = t.length - 1; j >= 1; --j) {
            if (d[j] > 0) {
                d[j] = r - d[j];
                d[j - 1] += 1;
            }
        }
        d[0] = -d[0];
        t.negative = t.negative == 0 ? 1 : 0;
    }
    // Each leading zero removed lowers the exponent by one, so an all-zero record ends with its
    // exponent reduced by its length: {0, 0} at 4 becomes zero at 2.
    while (d[0] == 0) {
        for (int32_t k = 0; k + 1 < t.length; ++k)
            d[k] = d[k + 1];
        --t.length;
        --t.exponent;
        if (t.length == 0)
            return;
    }
    // Each round opens one place above, and d[0] may still be too large afterwards: 1234 becomes
    // 123 4, then 12 3 4, then 1 2 3 4.
    while (d[0] >= r) {
        // A full record gives up its last digit first, since the shift needs a free word.
        if (t.length == MaxDigits)
            t.length = MaxDigits - 1;
        for (int32_t k = t.length; k >= 1; --k)
            d[k] = d[k - 1];
        d[0] = 0;
        ++t.length;
        ++t.exponent;
        while (d[1] >= r) {
            d[1] -= r;
            d[0] += 1;
        }
    }
    while (d[t.length - 1] == 0)
        --t.length;
}

std::vector<int32_t> NinesEndingIn19() {
    std::vector<int32_t> digits(300, 9);
    // The 19 leaves 9 and its carry runs through every nine, so the leading word becomes 10.
    // Opening a place then drops that last 9 and only a 1 followed by zeros remains.
    digits[299] = 19;
    return digits;
}

TEST(NormalizeNumber, LeavesTheNormalisedRecordOfTheSameValue) {
    struct Row {
        const char* id;
        DigitNumber input;
        DigitNumber expected;
    };
    const Row rows[] = {
        {"leading and trailing zeros", Raw({0, 0, 12, 0, 0}, 3), Raw({1, 2}, 2)},
        {"negative digit borrows", Raw({3, -7}, 1), Raw({2, 3}, 1)},
        {"leading word overflows", Raw({25, 3}, 0), Raw({2, 5, 3}, 1)},
        {"negative leading word turns the sign", Raw({-1, 5, 0}, 2), Raw({5}, 1, 1)},
        {"complement with borrow", Raw({-15, 3}, 1), Raw({1, 4, 7}, 2, 1)},
        {"complement of a negative flag", Raw({-1, 5, 0}, 2, 1), Raw({5}, 1, 0)},
        {"radix 16 overflow", Raw({16, 0}, 1, 0, 16), Raw({1}, 2, 0, 16)},
        {"all zeros keep the sign flag", Raw({0, 0}, 4, 1), Zero(2, 1)},
        {"cancelling digits", Raw({1, -10}, 0), Zero(-2, 0)},
        {"zero is untouched", Zero(7, 1), Zero(7, 1)},
        {"carry to the top at capacity drops the last digit", RawDigits(NinesEndingIn19(), 0),
         Raw({1}, 1)},
        {"a word of many radix units spreads over new digits", Raw({1234, 5}, 0),
         Raw({1, 2, 3, 4, 5}, 3)},
        {"radix 2", Raw({3, 1}, 0, 0, 2), Raw({1, 1, 1}, 1, 0, 2)},
        {"large negative word", Raw({-1000000, 0, 7}, 0, 0), Raw({9, 9, 9, 9, 9, 9, 9, 3}, 5, 1)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        DigitNumber number = row.input;
        NormalizeNumber(number);
        EXPECT_RECORD(number, row.expected);
    }
}

TEST(NormalizeNumber, OverflowAtCapacityDropsOneDigitPerNewPlace) {
    // 300 digits with a leading word of 123: two new places, the last two digits dropped.
    std::vector<int32_t> digits(300, 0);
    digits[0] = 123;
    for (int i = 1; i < 300; ++i)
        digits[static_cast<size_t>(i)] = i % 10;
    DigitNumber number = RawDigits(digits, 0);
    NormalizeNumber(number);

    std::vector<int32_t> expected = {1, 2, 3};
    // Only words 1 to 297 survive the two drops; their last digit is 7, so no trailing zero is
    // stripped.
    for (int i = 1; i < 298; ++i)
        expected.push_back(i % 10);
    while (expected.back() == 0)
        expected.pop_back();
    EXPECT_RECORD(number, RawDigits(expected, 2));
}

TEST(NormalizeNumber, MatchesThePlainStepsOnRandomRawRecords) {
    std::mt19937 random(20240611);
    const int32_t radices[] = {2, 10, 16};
    for (int round = 0; round < 600; ++round) {
        SCOPED_TRACE(round);
        const int32_t radix = radices[round % 3];
        // Every seventh round is full length to reach the capacity rule; the others run from 0 to
        // 300 digits and so may include the empty record.
        const int32_t length = round % 7 == 0 ? 300 : static_cast<int32_t>(random() % 301);
        // The narrow spread gives words just outside the digit range, up to plus or minus the
        // radix itself; the wide one needs carries of many units.
        const int32_t spread = round % 2 == 0 ? radix : 40 * radix;
        std::uniform_int_distribution<int32_t> digitPick(-spread, spread);
        DigitNumber raw;
        ClearNumber(raw, radix);
        // Every fifth round has zeros between the two end words, so that borrows and complements
        // must pass through long runs of zeros.
        for (int32_t i = 0; i < length; ++i)
            raw.digits[i] = round % 5 == 0 && i > 0 && i < length - 1 ? 0 : digitPick(random);
        // A large positive leading word forces several new places: 5000 in radix 2 needs 13
        // digits, twelve of them new.
        if (length > 0 && round % 4 == 1)
            raw.digits[0] = std::uniform_int_distribution<int32_t>(0, 5000)(random);
        raw.length = length;
        // Exponents stay near zero because PlainNormalize counts them up and down without holding
        // them at the 32-bit limits.
        raw.exponent = static_cast<int32_t>(random() % 2001) - 1000;
        raw.negative = static_cast<int32_t>(random() & 1u);

        DigitNumber expected = raw;
        PlainNormalize(expected);
        DigitNumber actual = raw;
        NormalizeNumber(actual);
        EXPECT_RECORD(actual, expected);
    }
}

TEST(NormalizeNumber, ExtremeExponentsAreHeldAtTheLimits) {
    // 12 needs a second digit and an exponent one higher, which does not exist; the digits are
    // still split and the exponent stays. Below, three zero words would lower the exponent by
    // three, but only one step is left.
    DigitNumber high = Raw({12}, INT32_MAX);
    NormalizeNumber(high);
    EXPECT_EQ(high.exponent, INT32_MAX);
    EXPECT_EQ(high.length, 2);

    DigitNumber low = Raw({0, 0, 0}, INT32_MIN + 1);
    NormalizeNumber(low);
    EXPECT_EQ(low.length, 0);
    EXPECT_EQ(low.exponent, INT32_MIN);
}

TEST(CompareNumbers, OrdersMagnitudesOnly) {
    struct Row {
        const char* id;
        DigitNumber left;
        DigitNumber right;
        int expected;
    };
    // The exponent is compared before any digit, so 10 beats 9.9 although 9 is the larger first
    // digit. With equal leading digits the longer record wins, even when its extra digit is zero,
    // so the order follows value only for normalised records.
    const Row rows[] = {
        {"shorter is smaller", Num("1.2"), Num("1.25"), -1},
        {"longer is larger", Num("1.25"), Num("1.2"), 1},
        {"sign flags are not read", Num("-5"), Num("3"), 1},
        {"exponent decides first", Num("10"), Num("9.9"), 1},
        {"equal", Num("-7.5"), Num("7.5"), 0},
        {"zeros are equal whatever they hold", Zero(7, 1), Zero(-3, 0), 0},
        {"zero against one", Zero(0), Num("1"), -1},
        {"one against zero", Num("1"), Zero(0), 1},
        {"raw trailing zero counts as more", Raw({1, 0}, 0), Raw({1}, 0), 1},
        {"radix is not read", Num("1", 16), Num("1"), 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(CompareNumbers(row.left, row.right), row.expected);
    }
}

TEST(ClearNumber, KeepsTheDigitWordsAndMakesZero) {
    DigitNumber number = Num("-123.4");
    number.reserved = 9;
    ClearNumber(number, 16);
    EXPECT_RECORD(number, Zero(0, 0, 16));
    EXPECT_EQ(number.reserved, 0);
    // Clearing resets the control words only; the old digits 1 and 4 remain beyond the length,
    // where they do not count.
    EXPECT_EQ(number.digits[0], 1);
    EXPECT_EQ(number.digits[3], 4);

    DigitNumber target = Num("98765");
    CopyNumber(number, target);
    EXPECT_RECORD(target, Zero(0, 0, 16));
    EXPECT_EQ(target.digits[0], 9); // no digit word copied from a zero
}

TEST(CopyNumber, CopiesControlWordsAndUsedDigits) {
    // The leading 0 and the 17 are not normalised radix 16 digits, so this also shows that copying
    // does not tidy the record.
    DigitNumber source = Raw({0, 4, 17}, -3, 1, 16);
    source.reserved = 5;
    DigitNumber destination = Num("1");
    CopyNumber(source, destination);
    EXPECT_RECORD(destination, source);
    EXPECT_EQ(destination.reserved, 5);

    CopyNumber(destination, destination);
    EXPECT_RECORD(destination, source);

    DigitNumber full = Repeat(7, 300, 5);
    CopyNumber(full, destination);
    EXPECT_RECORD(destination, full);
}

} // namespace
