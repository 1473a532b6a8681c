// RoundNumber under the precision context.
#include "TestNumbers.h"

#include <vector>

namespace {

// Checks how RoundNumber cuts a record to the context's digit count and rounds it by the first
// dropped digit. Digits expands (digit, count) pairs into digit words, so that a source of 41 or
// more digits fits on a line, and the row table compares whole records. The other tests cover a
// zero source and smaller values of totalDigits.
std::vector<int32_t> Digits(std::initializer_list<std::pair<int32_t, int>> runs) {
    std::vector<int32_t> digits;
    for (const auto& [digit, count] : runs)
        digits.insert(digits.end(), static_cast<size_t>(count), digit);
    return digits;
}

TEST(RoundNumber, KeepsFortyDigitsRoundingOnTheFirstDroppedOne) {
    struct Row {
        const char* id;
        DigitNumber source;
        DigitNumber expected;
    };
    // Rounding up starts at half the radix: 5 in radix 10, 8 in radix 16, 1 in radix 2. For
    // forty-one 9s from 10^2 down, the dropped 9 carries through the forty kept ones and leaves a
    // single 1 at 10^3.
    const Row rows[] = {
        {"first dropped digit 1", RawDigits(Digits({{1, 45}}), 0), RawDigits(Digits({{1, 40}}), 0)},
        {"first dropped digit 5 rounds up", RawDigits(Digits({{1, 40}, {5, 1}}), 0),
         RawDigits(Digits({{1, 39}, {2, 1}}), 0)},
        {"only the first dropped digit counts", RawDigits(Digits({{1, 40}, {4, 1}, {9, 2}}), 0),
         RawDigits(Digits({{1, 40}}), 0)},
        {"carry through nines raises the exponent", RawDigits(Digits({{9, 41}}), 2), Num("1000")},
        {"negative rounds its magnitude up", RawDigits(Digits({{1, 40}, {5, 1}}), 0, 1),
         RawDigits(Digits({{1, 39}, {2, 1}}), 0, 1)},
        {"radix 16 carry", RawDigits(Digits({{15, 41}}), 0, 0, 16), Num("10", 16)},
        {"radix 16: 7 is below half", RawDigits(Digits({{15, 40}, {7, 1}, {15, 1}}), 0, 0, 16),
         RawDigits(Digits({{15, 40}}), 0, 0, 16)},
        {"radix 2 carry", RawDigits(Digits({{1, 41}}), 0, 0, 2), Num("10", 2)},
        {"radix 2: a dropped 0", RawDigits(Digits({{1, 40}, {0, 1}, {1, 1}}), 0, 0, 2),
         RawDigits(Digits({{1, 40}}), 0, 0, 2)},
        {"short value unchanged", Num("1.23"), Num("1.23")},
        {"typed 0.05 is normalised", Raw({0, 5}, -1), Num("0.05")},
        // 41 words with a leading zero hold 40 digits: nothing is dropped, so the word past
        // the normalised digits is not read.
        {"typed entry with a leading zero", RawDigits(Digits({{0, 1}, {1, 39}, {9, 1}}), -1),
         RawDigits(Digits({{1, 39}, {9, 1}}), -2)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The negative start value in radix 16 makes a stale sign or radix show up in the positive
        // decimal rows.
        DigitNumber destination = Num("-7", 16);
        RoundNumber(row.source, destination, kResting);
        EXPECT_RECORD(destination, row.expected);
    }
}

TEST(RoundNumber, ZeroSetsOnlyTheLength) {
    DigitNumber destination = Num("-7", 16);
    // The source differs from the destination in sign, exponent and radix, so a copied field would
    // change one of the values checked below.
    RoundNumber(Zero(4, 0), destination, kResting);
    EXPECT_EQ(destination.length, 0);
    EXPECT_EQ(destination.negative, 1);
    EXPECT_EQ(destination.exponent, 0);
    EXPECT_EQ(destination.radix, 16);
}

TEST(RoundNumber, FollowsTotalDigits) {
    PrecisionContext context = kResting;
    context.totalDigits = 5;
    DigitNumber destination;
    RoundNumber(Num("1.23456"), destination, context);
    EXPECT_RECORD(destination, Num("1.2346"));
    // The dropped 5 carries through five 9s and leaves one digit at 10^5.
    RoundNumber(Num("99999.5"), destination, context);
    EXPECT_RECORD(destination, Num("100000"));

    context.totalDigits = 0; // held at one digit
    RoundNumber(Num("7.5"), destination, context);
    EXPECT_RECORD(destination, Num("8"));
}

} // namespace
