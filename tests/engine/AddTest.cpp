// Addition and subtraction: the cap from the high operand's leading digit, the copies of a
// zero operand, cancellation, and the in-place forms.
#include "GmpOracle.h"
#include "TestNumbers.h"

#include <string>
#include <vector>

namespace {

// Checks the sums of digit records in two ways: against rows worked out by hand, and against an
// exact model built with GMP. The rows pin whole records, including the exponent and sign flag
// left on a zero, while the random rounds cover mixes of length, exponent and sign. AddNumbers and
// SubNumbers are the base: they are held to GMP, and the in-place forms are then held to them. The
// thread through the tests is the cap: its lowest place is counted down from the larger exponent,
// and both operands are cut there before they are summed. The random generators have fixed seeds,
// so a failing round can be run again.
std::string Zeros(int count) { return std::string(static_cast<size_t>(count), '0'); }

std::string Ones(int count) { return std::string(static_cast<size_t>(count), '1'); }

std::string Nines(int count) { return std::string(static_cast<size_t>(count), '9'); }

// The raw record 0.11...1 as typed: a leading zero digit, then count ones.
std::vector<int32_t> ZeroThenOnes(int count) {
    // The parentheses matter: they ask for count + 1 elements of value 1, where braces would make
    // a list of two numbers. ZeroThenOnes(55) is thus 56 digits long, the first of which is then
    // cleared.
    std::vector<int32_t> digits(static_cast<size_t>(count) + 1, 1);
    digits[0] = 0;
    return digits;
}

enum class Op { Add, Sub, AddFull };

// One call and the record it must leave. Zeros are spelled out with exponent and sign flag,
// because cancellation leaves a particular zero: 5 - 5 must end as Zero(-1, 0), but -5 + 5 as
// Zero(-1, 1).
struct SumRow {
    const char* id;
    Op op;
    DigitNumber a;
    DigitNumber b;
    DigitNumber expected;
    // The cap handed to Add and Sub; AddFull rows carry a value here that the call never receives.
    int32_t workDigits;
};

TEST(AddNumbers, TableOfCases) {
    // With 50 digits and a high operand of 1, the lowest place kept is 10^-49, so 1p-49 survives
    // and 1p-50 does not. The count starts at the first stored digit even if that is 0: 0.11...1
    // keeps its zero and 49 ones. For 19 + 1 with a cap of 1 the lowest place is the tens, so the
    // operands become 10 and 0 and the sum is 10, not 20.
    const SumRow rows[] = {
        {"aligned by exponent", Op::Add, Num("123"), Num("4.5"), Num("127.5"), 50},
        {"either order", Op::Add, Num("4.5"), Num("123"), Num("127.5"), 50},
        {"borrow to the leading digit", Op::Sub, Num("100"), Num("0.01"), Num("99.99"), 50},
        {"sign turned by normalisation", Op::Add, Num("5"), Num("-7"), Num("-2"), 50},
        {"difference below zero", Op::Sub, Num("0.5"), Num("0.7"), Num("-0.2"), 50},
        {"cancels with the high sign flag", Op::Add, Num("5"), Num("-5"), Zero(-1, 0), 50},
        {"cancels with a negative high", Op::Add, Num("-5"), Num("5"), Zero(-1, 1), 50},
        {"123 - 123", Op::Sub, Num("123"), Num("123"), Zero(-1, 0), 50},
        {"1 + 10^-49 keeps the addend", Op::Add, Num("1"), Num("1p-49"),
         Num("1." + Zeros(48) + "1"), 50},
        {"1 + 10^-50 drops the addend", Op::Add, Num("1"), Num("1p-50"), Num("1"), 50},
        {"full sum keeps 10^-50", Op::AddFull, Num("1"), Num("1p-50"), Num("1." + Zeros(49) + "1"),
         50},
        {"1 - 10^-49", Op::Sub, Num("1"), Num("1p-49"), Num("0." + Nines(49)), 50},
        {"1 - 10^-60 is not rounded down", Op::Sub, Num("1"), Num("1p-60"), Num("1"), 50},
        {"addend cut after its second digit", Op::Add, Num("1"), Num("1234p-51"),
         Num("1." + Zeros(47) + "12"), 50},
        {"workDigits 60", Op::Add, Num("1"), Num("1p-55"), Num("1." + Zeros(54) + "1"), 60},
        {"carry adds a 51st digit", Op::Add, Num("9." + Nines(49)), Num("9." + Nines(49)),
         Num("19." + Nines(48) + "8"), 50},
        {"carry through all nines", Op::Add, Num("9." + Nines(49)), Num("1p-49"), Num("10"), 50},
        {"high operand cut to the cap", Op::Add, Num("1." + Ones(59)), Num("2"),
         Num("3." + Ones(49)), 50},
        {"adding zero copies all digits", Op::Add, Num("1." + Ones(59)), Zero(0),
         Num("1." + Ones(59)), 50},
        {"2 + 0", Op::Add, Num("2"), Zero(3, 1), Num("2"), 50},
        {"0 + 0 copies a", Op::Add, Zero(5, 1), Zero(-2, 0), Zero(5, 1), 50},
        {"0 + b keeps b's radix", Op::Add, Zero(0, 0, 10), Num("-5", 16), Num("-5", 16), 50},
        {"0 - b inverts the copy's flag", Op::Sub, Zero(0, 0, 16), Num("50", 16), Num("-50", 16),
         50},
        {"a - 0 copies a", Op::Sub, Num("-3.25"), Zero(0, 1), Num("-3.25"), 50},
        {"result takes a's radix", Op::Add, Num("1", 16), Num("F.8", 16), Num("10.8", 16), 50},
        {"minus a negative adds", Op::Sub, Num("1.5"), Num("-2.25"), Num("3.75"), 50},
        {"raw high operand: the cap counts from its zero digit", Op::Add,
         RawDigits(ZeroThenOnes(55), 0), Num("1p-52"), Num("0." + Ones(49)), 50},
        {"cap of 1", Op::Add, Num("19"), Num("1"), Num("10"), 1},
        {"cap of 0 leaves a zero", Op::Add, Num("19"), Num("1"), Zero(1, 0), 0},
        {"cap above the capacity counts as 300", Op::Add, Num("1"), Num("1p-299"),
         Num("1." + Zeros(298) + "1"), 1000},
        {"full sum at capacity drops the carried-out digit", Op::AddFull, Num("9." + Nines(299)),
         Num("9." + Nines(299)), Num("19." + Nines(298)), 50},
        {"extreme exponents: the low operand lies beyond any cap", Op::Add, Num("1p2147483647"),
         Num("1p-2147483648"), Num("1p2147483647"), 50},
        {"extreme exponents, low operand first", Op::Sub, Num("-1p-2147483648"),
         Num("1p2147483647"), Num("-1p2147483647"), 50},
    };
    for (const SumRow& row : rows) {
        SCOPED_TRACE(row.id);
        const PrecisionContext context = WithWorkDigits(row.workDigits);
        // The result starts as another number, so a digit, length or exponent that the call fails
        // to overwrite shows up in the comparison.
        DigitNumber out = Num("777");
        // The call gets a copy of b, leaving the row's own record as the reference for the check
        // that the operand came through unchanged.
        const DigitNumber b = row.b;
        switch (row.op) {
        case Op::Add: AddNumbers(row.a, b, out, context); break;
        case Op::Sub: SubNumbers(row.a, b, out, context); break;
        // The full sum takes no context; only the 300-digit capacity limits it.
        case Op::AddFull: AddNumbersFull(row.a, b, out); break;
        }
        EXPECT_RECORD(out, row.expected);
        EXPECT_RECORD(b, row.b);
        EXPECT_EQ(out.reserved, 0);
    }
}

TEST(AddInPlace, TableOfCases) {
    struct Row {
        const char* id;
        bool subtract;
        DigitNumber acc;
        DigitNumber b;
        DigitNumber expected;
    };
    // A zero addend leaves acc with its 60 digits, but a nonzero one cuts acc to the cap even when
    // it lies wholly below it: 1.11...1 - 1p-70 comes back with 50 digits.
    const Row rows[] = {
        {"addend with the larger exponent", false, Num("12"), Num("300"), Num("312")},
        {"formed in place", false, Num("0.005"), Num("-20"), Num("-19.995")},
        {"cancels to a zero with exponent -1", true, Num("12"), Num("12"), Zero(-1, 0)},
        {"zero addend leaves acc", false, Num("1." + Ones(59)), Zero(9, 1), Num("1." + Ones(59))},
        {"zero acc becomes b", false, Zero(0), Num("-7", 16), Num("-7", 16)},
        {"zero acc becomes -b", true, Zero(0), Num("-7", 16), Num("7", 16)},
        {"acc cut to the cap", false, Num("1." + Ones(59)), Num("2"), Num("3." + Ones(49))},
        {"in place beyond the cap: acc kept cut", true, Num("1." + Ones(59)), Num("1p-70"),
         Num("1." + Ones(49))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        DigitNumber acc = row.acc;
        const DigitNumber b = row.b;
        if (row.subtract)
            SubInPlace(acc, b, kResting);
        else
            AddInPlace(acc, b, kResting);
        EXPECT_RECORD(acc, row.expected);
        EXPECT_RECORD(b, row.b);
    }
}

// Ties the in-place forms to the three-record forms, so that whatever is proved for the latter
// holds for the former too. A change to the cutting or to the zero rules has to be made in both.
TEST(AddInPlace, LeavesWhatTheThreeRecordFormLeaves) {
    std::mt19937 random(7001);
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        const int32_t radix = round % 2 == 0 ? 10 : 16;
        // The remainder is 0 to 49, so the caps run from 20 to 69.
        const PrecisionContext context = WithWorkDigits(20 + static_cast<int32_t>(random() % 50));
        const DigitNumber a = RandomNumber(random, radix, 80, -30, 30);
        DigitNumber b = RandomNumber(random, radix, 80, -30, 30);
        if (round % 9 == 0)
            b = a; // equal exponents, cancellation
        // Only the length makes a record zero; the old digits, exponent and sign flag stay behind
        // and must not leak into the sum. In rounds divisible by 117 both conditions hold, and b
        // is a zero that still carries a's digits.
        if (round % 13 == 0)
            b.length = 0;

        DigitNumber sum;
        AddNumbers(a, b, sum, context);
        DigitNumber acc = a;
        AddInPlace(acc, b, context);
        EXPECT_RECORD(acc, sum);

        DigitNumber difference;
        SubNumbers(a, b, difference, context);
        // AddInPlace has overwritten acc, so it must be loaded with a again before the
        // subtraction.
        acc = a;
        SubInPlace(acc, b, context);
        EXPECT_RECORD(acc, difference);
    }
}

// Each operand cut toward zero at the cap's lowest place, then summed exactly.
void CutToPlace(const DigitNumber& x, int64_t place, BigInt& out) {
    BigInt numerator;
    BigInt denominator;
    MagnitudeAsRatio(x, numerator, denominator);
    BigInt scale;
    // GMP raises only to unsigned powers, so the size of place is used and the scale goes to
    // whichever side of the fraction its sign calls for. For 1.29 and place -1 in radix 10,
    // 129/100 becomes 1290/100, which is cut to 12 tenths.
    mpz_ui_pow_ui(scale, static_cast<unsigned long>(x.radix),
                  static_cast<unsigned long>(place < 0 ? -place : place));
    if (place < 0)
        mpz_mul(numerator, numerator, scale);
    else
        mpz_mul(denominator, denominator, scale);
    // The division runs on the magnitude and the sign follows, so -1.29 becomes -12 tenths rather
    // than -13.
    mpz_tdiv_q(out, numerator, denominator);
    if (x.negative != 0)
        mpz_neg(out, out);
}

TEST(AddNumbers, IsTheSumOfTheOperandsCutAtTheCapAgainstGmp) {
    std::mt19937 random(4242);
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        const int32_t radix = round % 2 == 0 ? 10 : 16;
        const DigitNumber a = RandomNumber(random, radix, 70, -40, 40);
        const DigitNumber b = RandomNumber(random, radix, 70, -40, 40);
        const bool subtract = round % 3 == 0;

        DigitNumber out;
        if (subtract)
            SubNumbers(a, b, out, kResting);
        else
            AddNumbers(a, b, out, kResting);

        // The lowest of 50 places counted from the larger exponent: for exponent 3 that is -46.
        // The 50 must match the work digits of kResting.
        const int64_t place = static_cast<int64_t>(std::max(a.exponent, b.exponent)) - 50 + 1;
        BigInt cutA;
        BigInt cutB;
        CutToPlace(a, place, cutA);
        CutToPlace(b, place, cutB);
        BigInt exact;
        if (subtract)
            mpz_sub(exact, cutA, cutB);
        else
            mpz_add(exact, cutA, cutB);
        // After full cancellation only the length is compared here; the exponent and sign flag of
        // such zeros are pinned by the tables.
        if (mpz_sgn(exact.value) == 0) {
            EXPECT_EQ(out.length, 0);
            continue;
        }
        // The sign has to be read before mpz_abs overwrites the value; it is put back on the
        // expected record after the digits are made.
        const int negative = mpz_sgn(exact.value) < 0 ? 1 : 0;
        mpz_abs(exact, exact);
        BigInt numerator;
        BigInt denominator(1);
        BigInt scale;
        // Undoes the scaling of CutToPlace: exact counts units of radix^place, so a negative place
        // becomes the denominator and any other place multiplies the numerator.
        mpz_ui_pow_ui(scale, static_cast<unsigned long>(radix),
                      static_cast<unsigned long>(place < 0 ? -place : place));
        mpz_set(numerator, exact);
        if (place < 0)
            mpz_set(denominator, scale);
        else
            mpz_mul(numerator, numerator, scale);
        // The limit is the capacity and not 50, since a carry may add a 51st digit that the sum
        // must keep.
        DigitNumber expected = CutRatio(numerator, denominator, radix, MaxDigits);
        expected.negative = negative;
        EXPECT_RECORD(out, expected);
    }
}

} // namespace
