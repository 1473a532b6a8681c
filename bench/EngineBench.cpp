// The engine's costly operations, each at its worst realistic size, under the resting context.
#include "BenchSupport.h"
#include "PrecisionContexts.h"

#include <benchmark/benchmark.h>

namespace {

// The power table, built once before any engine benchmark.
void EngineReady() {
    // A static local is initialised on the first call only. Whichever benchmark a filter lets run
    // first builds the table, and later calls cost almost nothing. Callers invoke this before
    // their timed loop, so the build stays out of their figures.
    static const bool ready = [] {
        BuildPowerTables();
        return true;
    }();
    (void)ready;
}

void RunDivision(benchmark::State& state, int32_t radix) {
    EngineReady();
    // Seeds 11 and 12 and the place of the point must stay equal to those in the MPFR division, or
    // the ratio would compare different work.
    const std::string dividendDigits = SeededDigits(11, 50, radix);
    const std::string divisorDigits = SeededDigits(12, 50, radix);
    const DigitNumber dividend =
        ParseNumber(Join({dividendDigits.substr(0, 3), ".", dividendDigits.substr(3)}), radix);
    const DigitNumber divisor = ParseNumber(Join({"0.", divisorDigits}), radix);
    DigitNumber quotient{};
    for (auto _ : state) {
        // Both the returned value and the quotient are marked as used, so the compiler can't drop
        // the division as having no effect.
        benchmark::DoNotOptimize(DivNumbers(dividend, divisor, quotient, kRestingPrecision));
        benchmark::DoNotOptimize(quotient);
    }
}

void BM_DivNumbers_Decimal50(benchmark::State& state) { RunDivision(state, 10); }
void BM_DivNumbers_Hex50(benchmark::State& state) { RunDivision(state, 16); }

// The operand may be a temporary made in the call: it lives until the call ends, and thus through
// the whole loop.
void RunSqrt(benchmark::State& state, const DigitNumber& operand) {
    EngineReady();
    DigitNumber root{};
    for (auto _ : state) {
        SqrtNumber(operand, root, kRestingPrecision);
        benchmark::DoNotOptimize(root);
    }
}

// The root of 2 is irrational, so its digits never end in either radix and the work can't stop
// early on an exact result.
void BM_SqrtNumber_Two(benchmark::State& state) { RunSqrt(state, ParseNumber("2", 10)); }
void BM_SqrtNumber_TwoHex(benchmark::State& state) { RunSqrt(state, ParseNumber("2", 16)); }
void BM_SqrtNumber_Decimal40(benchmark::State& state) {
    const std::string digits = SeededDigits(13, 40, 10);
    // Twenty digits stand on each side of the point, as in the MPFR benchmark that uses the same
    // seed.
    RunSqrt(state, ParseNumber(Join({digits.substr(0, 20), ".", digits.substr(20)}), 10));
}

// Only the target radix is passed; the source was parsed in its own radix. Parsing happens in the
// caller, outside the timed loop.
void RunConversion(benchmark::State& state, const DigitNumber& source, int32_t target) {
    EngineReady();
    DigitNumber result{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(ConvertRadix(source, target, result, kRestingPrecision));
        benchmark::DoNotOptimize(result);
    }
}

void BM_ConvertRadix_DecimalFractionToHex(benchmark::State& state) {
    RunConversion(state, ParseNumber(Join({"0.", SeededDigits(14, 40, 10)}), 10), 16);
}
void BM_ConvertRadix_HexFractionToDecimal(benchmark::State& state) {
    RunConversion(state, ParseNumber(Join({"0.", SeededDigits(15, 40, 16)}), 16), 10);
}
void BM_ConvertRadix_HexIntegerToBinary(benchmark::State& state) {
    // Each hexadecimal digit stands for four bits, so 32 digits give at most 128.
    RunConversion(state, ParseNumber(SeededDigits(16, 32, 16), 16), 2);
}

// A 40-digit hexadecimal value far from 1, as far as a register may hold it: the search for
// the starting power of 10 steps through about 1200 powers before the digit loop.
DigitNumber FarHexValue(int32_t exponent) {
    DigitNumber value = ParseNumber(SeededDigits(19, 40, 16), 16);
    // Replacing the exponent moves the value and keeps its 40 digits. 16^999 is about 10^1203,
    // which is where the roughly 1200 powers come from.
    value.exponent = exponent;
    return value;
}
void BM_ConvertRadix_HexFarAboveToDecimal(benchmark::State& state) {
    RunConversion(state, FarHexValue(999), 10);
}
void BM_ConvertRadix_HexFarBelowToDecimal(benchmark::State& state) {
    // The mirror case, far below 1.
    RunConversion(state, FarHexValue(-999), 10);
}

// The longest value that reaches RoundNumber: a 300-digit hexadecimal-to-decimal result.
void BM_RoundNumber_Decimal300(benchmark::State& state) {
    EngineReady();
    DigitNumber converted{};
    // The conversion is done once, outside the loop, so only the rounding is timed. Its result is
    // kept apart from the rounded one; rounding in place would hand every later iteration a value
    // already rounded.
    ConvertRadix(ParseNumber(Join({"0.", SeededDigits(15, 40, 16)}), 16), 10, converted,
                 kRestingPrecision);
    DigitNumber rounded{};
    for (auto _ : state) {
        RoundNumber(converted, rounded, kRestingPrecision);
        benchmark::DoNotOptimize(rounded);
    }
}

void BM_FormatNumber_Decimal40(benchmark::State& state) {
    EngineReady();
    // The sign and the two zeros after the point add to the 40 digits the text has to hold.
    const DigitNumber number = ParseNumber(Join({"-0.00", SeededDigits(17, 40, 10)}), 10);
    char text[kRowBufferSize];
    for (auto _ : state) {
        FormatNumber(number, text, sizeof text, Notation::Automatic, NoAppendedExponent, 0,
                     kRestingPrecision);
        benchmark::DoNotOptimize(text);
    }
}

// A negative value in the 4:4 word, written as its complement in bits: the longest fixed text.
void BM_FormatNumber_FixedBits(benchmark::State& state) {
    EngineReady();
    // In radix 2 both end digits are 1, so the value fills all 16 places on each side of the
    // point.
    const std::string bits = SeededDigits(18, 32, 2);
    const DigitNumber number =
        ParseNumber(Join({"-", bits.substr(0, 16), ".", bits.substr(16)}), 2);
    // Unlike the other benchmarks here, this one formats under a word's context. Format 5 is also
    // the first setting of the command benchmarks for the 4:4 word. It is prepared before the loop
    // and so not timed.
    const PrecisionContext word = WordPrecision(WordFormat(5), true);
    char text[kRowBufferSize];
    for (auto _ : state) {
        FormatNumber(number, text, sizeof text, Notation::Automatic, NoAppendedExponent, 0, word);
        benchmark::DoNotOptimize(text);
    }
}

void BM_BuildPowerTables(benchmark::State& state) {
    // With the table already built, the first timed pass is a rebuild like the ones after it.
    EngineReady();
    for (auto _ : state) {
        BuildPowerTables();
        benchmark::DoNotOptimize(powerTable);
    }
}

} // namespace

// The macro registers each function under its own name, which is the key in the tables of budgets,
// counterparts and goals; a renamed function must be renamed there too. Registration order sets
// the order of the rows in the summary.
BENCHMARK(BM_DivNumbers_Decimal50);
BENCHMARK(BM_DivNumbers_Hex50);
BENCHMARK(BM_SqrtNumber_Two);
BENCHMARK(BM_SqrtNumber_TwoHex);
BENCHMARK(BM_SqrtNumber_Decimal40);
BENCHMARK(BM_ConvertRadix_DecimalFractionToHex);
BENCHMARK(BM_ConvertRadix_HexFractionToDecimal);
// This benchmark and the five after it have neither a budget nor an MPFR counterpart, so the
// summary shows only their median.
BENCHMARK(BM_ConvertRadix_HexIntegerToBinary);
BENCHMARK(BM_ConvertRadix_HexFarAboveToDecimal);
BENCHMARK(BM_ConvertRadix_HexFarBelowToDecimal);
BENCHMARK(BM_RoundNumber_Decimal300);
BENCHMARK(BM_FormatNumber_Decimal40);
BENCHMARK(BM_FormatNumber_FixedBits);
BENCHMARK(BM_BuildPowerTables);
