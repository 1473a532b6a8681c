// The binary integers on their own, against GMP, with limbs chosen where long division and
// two's complement go wrong: runs of all ones, a lone top bit, limbs that are 0, 1 or 2.
#include "BinaryInteger.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

mpz_class ToMpz(const BinaryInteger& x) {
    mpz_class value = 0;
    for (int32_t i = x.size - 1; i >= 0; --i) {
        value = (value << 32) + x.limbs[i];
    }
    return x.negative ? mpz_class(-value) : value;
}

// A magnitude of 1 to `most` limbs, its top limb not 0, most limbs drawn from the awkward
// ones.
BinaryInteger RandomInteger(std::mt19937& random, int32_t most, bool withSign) {
    constexpr uint32_t kAwkward[] = {0,          1,          2,          0x7FFFFFFF, 0x80000000,
                                     0x80000001, 0xFFFFFFFE, 0xFFFFFFFF, 0x7FFFFFFE};
    BinaryInteger x;
    x.size = 1 + static_cast<int32_t>(random() % static_cast<unsigned>(most));
    for (int32_t i = 0; i < x.size; ++i) {
        x.limbs[i] = random() % 5 == 0 ? static_cast<uint32_t>(random())
                                       : kAwkward[random() % std::size(kAwkward)];
    }
    if (x.limbs[x.size - 1] == 0) {
        x.limbs[x.size - 1] = 1;
    }
    x.negative = withSign && random() % 2 == 0;
    return x;
}

void ExpectEqual(const BinaryInteger& x, const mpz_class& expected) {
    EXPECT_EQ(ToMpz(x), expected);
    if (x.size > 0) {
        EXPECT_NE(x.limbs[x.size - 1], 0u) << "a zero limb on top";
    } else {
        EXPECT_FALSE(x.negative) << "a negative zero";
    }
}

// Knuth's long division corrects its estimate of a quotient limb up to twice and, now and
// then, adds the divisor back; these operands reach both every few hundred divisions.
TEST(BinaryInteger, RemainderAgainstGmp) {
    std::mt19937 random(4310);
    for (int iteration = 0; iteration < 20000; ++iteration) {
        const BinaryInteger b = RandomInteger(random, 6, false);
        const BinaryInteger a = RandomInteger(random, b.size + 5, false);
        SCOPED_TRACE(ToMpz(a).get_str(16) + " mod " + ToMpz(b).get_str(16));
        BinaryInteger r;
        RemainderOfMagnitudes(a, b, r);
        ExpectEqual(r, ToMpz(a) % ToMpz(b));
        BinaryInteger inPlace = a;
        RemainderOfMagnitudes(inPlace, b, inPlace);
        ExpectEqual(inPlace, ToMpz(a) % ToMpz(b));
        if (HasFailure()) {
            return;
        }
    }
}

// Divisions that add the divisor back (D6), and that correct the estimate twice (D3), as a
// model of the algorithm found them.
TEST(BinaryInteger, RemainderAddsBack) {
    const struct {
        const char* dividend;
        const char* divisor;
    } rows[] = {
        {"7fffffff800000000000000000000000", "800000000000000000000001"},         // adds back
        {"800000000000000000000003", "200000000000000000000001"},                 // adds back
        {"8000000000000000fffffffe00000000", "8000000000000000ffffffff"},         // adds back
        {"ffffffff00000001000000020000000100000000", "ffffffff0000000180000000"}, // adds back
        {"fffffffefffffffe000000027ffffffe00000001", "7fffffff7fffffff7fffffff"}, // adds back
        {"7ffffffe000000010000000200000002", "80000001fffffffefffffffe"},         // twice
        {"800000017fffffff0000000180000000fffffffe", "80000000fffffffffffffffe"}, // twice
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.dividend) + " mod " + row.divisor);
        const mpz_class dividend(row.dividend, 16);
        const mpz_class divisor(row.divisor, 16);
        BinaryInteger a;
        BinaryInteger b;
        for (BinaryInteger* x : {&a, &b}) {
            mpz_class value = x == &a ? dividend : divisor;
            x->size = 0;
            while (value != 0) {
                x->limbs[x->size++] =
                    static_cast<uint32_t>(mpz_class(value & 0xFFFFFFFFu).get_ui());
                value >>= 32;
            }
        }
        BinaryInteger r;
        RemainderOfMagnitudes(a, b, r);
        ExpectEqual(r, dividend % divisor);
    }
}

TEST(BinaryInteger, BitsAndShiftsAgainstGmp) {
    std::mt19937 random(4311);
    for (int iteration = 0; iteration < 20000; ++iteration) {
        const BinaryInteger a = RandomInteger(random, 6, true);
        const BinaryInteger b = RandomInteger(random, 6, true);
        SCOPED_TRACE(ToMpz(a).get_str(16) + " and " + ToMpz(b).get_str(16));
        const mpz_class x = ToMpz(a);
        const mpz_class y = ToMpz(b);
        const struct {
            BitOperation op;
            mpz_class expected;
        } bitwise[] = {
            {BitOperation::And, x & y}, {BitOperation::Or, x | y}, {BitOperation::Xor, x ^ y}};
        for (const auto& row : bitwise) {
            BinaryInteger out;
            CombineBits(row.op, a, b, out);
            ExpectEqual(out, row.expected);
            BinaryInteger inPlace = a;
            CombineBits(row.op, inPlace, b, inPlace);
            ExpectEqual(inPlace, row.expected);
        }
        const mp_bitcnt_t bits = random() % 230;
        const auto n = static_cast<int32_t>(bits);
        BinaryInteger shifted = a;
        ShiftMagnitudeLeft(shifted, n);
        ExpectEqual(shifted, x * (mpz_class(1) << bits));
        shifted = a;
        ShiftMagnitudeRight(shifted, n);
        const mpz_class cut = abs(x) >> bits;
        ExpectEqual(shifted, a.negative ? mpz_class(-cut) : cut);
        BinaryInteger stepped = a;
        AddOneToMagnitude(stepped);
        ExpectEqual(stepped, a.negative ? mpz_class(x - 1) : mpz_class(x + 1));
        stepped = a;
        SubtractOneFromMagnitude(stepped);
        ExpectEqual(stepped, a.negative ? mpz_class(x + 1) : mpz_class(x - 1));
        if (HasFailure()) {
            return;
        }
    }
}

} // namespace
