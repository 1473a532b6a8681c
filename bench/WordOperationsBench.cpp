// The programmer's operations on their own, without a command around them: AND to Mod on
// 40-digit values without a word, and the rotates, counts, byte swap and bit reverse on the
// pattern of a full 128-bit word.
#include "BenchSupport.h"
#include "ValueBits.h"
#include "WordBits.h"

#include <benchmark/benchmark.h>

namespace {

// A 40-digit integer, and 40 digits with 36 of them after the point, of either sign.
DigitNumber Integer40(unsigned seed, int32_t radix, bool negative = false) {
    return ParseNumber(Join({negative ? "-" : "", SeededDigits(seed, 40, radix)}), radix);
}
DigitNumber Fraction40(unsigned seed, int32_t radix) {
    const std::string digits = SeededDigits(seed, 40, radix);
    return ParseNumber(Join({digits.substr(0, 4), ".", digits.substr(4)}), radix);
}

void RunCombine(benchmark::State& state, Operator op, const DigitNumber& left,
                const DigitNumber& right, int32_t radix) {
    DigitNumber result{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(CombineValues(op, left, right, radix, result));
        benchmark::DoNotOptimize(result);
    }
}

// The bit operations on a negative and a positive operand, so that both take the two's
// complement road; in decimal each is converted to binary and the result back.
void BM_ValueBits_And40(benchmark::State& state) {
    RunCombine(state, Operator::And, Integer40(61, 10, true), Integer40(62, 10), 10);
}
void BM_ValueBits_Or40(benchmark::State& state) {
    RunCombine(state, Operator::Or, Integer40(63, 10, true), Integer40(64, 10), 10);
}
void BM_ValueBits_Xor40(benchmark::State& state) {
    RunCombine(state, Operator::Xor, Integer40(65, 10, true), Integer40(66, 10), 10);
}
void BM_ValueBits_AndHex40(benchmark::State& state) {
    RunCombine(state, Operator::And, Integer40(67, 16, true), Integer40(68, 16), 16);
}

void BM_ValueBits_Not40(benchmark::State& state) {
    const DigitNumber value = Integer40(69, 10);
    DigitNumber result{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(InvertValue(value, 10, result));
        benchmark::DoNotOptimize(result);
    }
}

// Shifts of a 40-digit value by 77 places: the left one gives 63 digits, cut to 50.
void BM_ValueBits_ShiftLeft40(benchmark::State& state) {
    RunCombine(state, Operator::ShiftLeft, Integer40(70, 10), ParseNumber("77", 10), 10);
}
void BM_ValueBits_ShiftRight40(benchmark::State& state) {
    RunCombine(state, Operator::ShiftRight, Integer40(71, 10, true), ParseNumber("77", 10), 10);
}

// Mod of 40 digits by 19, of two values with 36 fraction digits, and of two values 2000
// places apart (40 digits at 10^999 by 40 digits at 10^-999), the longest division a register
// can ask for.
void BM_ValueBits_Mod40(benchmark::State& state) {
    RunCombine(state, Operator::Mod, Integer40(72, 10), ParseNumber(SeededDigits(73, 19, 10), 10),
               10);
}
void BM_ValueBits_ModFraction40(benchmark::State& state) {
    RunCombine(state, Operator::Mod, Fraction40(74, 10),
               ParseNumber(Join({"3.", SeededDigits(75, 38, 10)}), 10), 10);
}
void BM_ValueBits_ModHexFraction40(benchmark::State& state) {
    RunCombine(state, Operator::Mod, Fraction40(76, 16),
               ParseNumber(Join({"3.", SeededDigits(77, 38, 16)}), 16), 16);
}
void BM_ValueBits_ModFarApart40(benchmark::State& state) {
    DigitNumber left = Integer40(78, 10);
    left.exponent = 999;
    DigitNumber right = Integer40(79, 10);
    right.exponent = -999;
    RunCombine(state, Operator::Mod, left, right, 10);
}

// ---- The word's pattern, 128 bits ----

constexpr WordFormat kWord128(4);

WordUnits Units128(unsigned seed) {
    const DigitNumber word = ParseNumber(SeededDigits(seed, 32, 16), 16);
    return ReadWordUnits(word, kWord128);
}

void RunRotate(benchmark::State& state, Operator op) {
    const WordUnits value = Units128(80);
    const WordUnits count{77, false};
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            CombineWords(op, value, count, WordContext{kWord128, true, false}));
    }
}

void BM_WordPattern_RotateLeft128(benchmark::State& state) {
    RunRotate(state, Operator::RotateLeft);
}
void BM_WordPattern_RotateRight128(benchmark::State& state) {
    RunRotate(state, Operator::RotateRight);
}

template <typename Step> void RunUnary(benchmark::State& state, Step step) {
    WordUnits value = Units128(81);
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(step(value, kWord128));
    }
}

void BM_WordPattern_BitCount128(benchmark::State& state) { RunUnary(state, CountOneBits); }
void BM_WordPattern_LeadingZeros128(benchmark::State& state) { RunUnary(state, CountLeadingZeros); }
void BM_WordPattern_TrailingZeros128(benchmark::State& state) {
    RunUnary(state, CountTrailingZeros);
}
void BM_WordPattern_ByteSwap128(benchmark::State& state) { RunUnary(state, SwapWordBytes); }
void BM_WordPattern_BitReverse128(benchmark::State& state) { RunUnary(state, ReverseWordBits); }

} // namespace

BENCHMARK(BM_ValueBits_And40);
BENCHMARK(BM_ValueBits_Or40);
BENCHMARK(BM_ValueBits_Xor40);
BENCHMARK(BM_ValueBits_AndHex40);
BENCHMARK(BM_ValueBits_Not40);
BENCHMARK(BM_ValueBits_ShiftLeft40);
BENCHMARK(BM_ValueBits_ShiftRight40);
BENCHMARK(BM_ValueBits_Mod40);
BENCHMARK(BM_ValueBits_ModFraction40);
BENCHMARK(BM_ValueBits_ModHexFraction40);
BENCHMARK(BM_ValueBits_ModFarApart40);
BENCHMARK(BM_WordPattern_RotateLeft128);
BENCHMARK(BM_WordPattern_RotateRight128);
BENCHMARK(BM_WordPattern_BitCount128);
BENCHMARK(BM_WordPattern_LeadingZeros128);
BENCHMARK(BM_WordPattern_TrailingZeros128);
BENCHMARK(BM_WordPattern_ByteSwap128);
BENCHMARK(BM_WordPattern_BitReverse128);
