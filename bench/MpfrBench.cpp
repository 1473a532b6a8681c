// Reference figures: the same divisions, square roots and fraction conversions done by MPFR,
// at the precision that holds the engine's 50 working digits.
#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <mpfr.h>

namespace {

constexpr mpfr_prec_t kDecimalBits = 167; // 50 decimal digits
constexpr mpfr_prec_t kHexBits = 200;     // 50 hexadecimal digits

// An mpfr_t that clears itself.
class Real {
public:
    explicit Real(mpfr_prec_t bits) { mpfr_init2(value, bits); }
    Real(mpfr_prec_t bits, const std::string& text, int base) : Real(bits) {
        mpfr_set_str(value, text.c_str(), base, MPFR_RNDZ);
    }
    ~Real() { mpfr_clear(value); }
    Real(const Real&) = delete;
    Real& operator=(const Real&) = delete;

    mpfr_t value;
};

void RunDivision(benchmark::State& state, int32_t radix, mpfr_prec_t bits) {
    const std::string dividendDigits = SeededDigits(11, 50, radix);
    const Real dividend(bits, Join({dividendDigits.substr(0, 3), ".", dividendDigits.substr(3)}),
                        radix);
    const Real divisor(bits, Join({"0.", SeededDigits(12, 50, radix)}), radix);
    Real quotient(bits);
    for (auto _ : state) {
        mpfr_div(quotient.value, dividend.value, divisor.value, MPFR_RNDZ);
        benchmark::DoNotOptimize(quotient.value);
    }
}

void BM_Mpfr_DivDecimal50(benchmark::State& state) { RunDivision(state, 10, kDecimalBits); }
void BM_Mpfr_DivHex50(benchmark::State& state) { RunDivision(state, 16, kHexBits); }

void RunSqrt(benchmark::State& state, const std::string& text, int base, mpfr_prec_t bits) {
    const Real operand(bits, text, base);
    Real root(bits);
    for (auto _ : state) {
        mpfr_sqrt(root.value, operand.value, MPFR_RNDZ);
        benchmark::DoNotOptimize(root.value);
    }
}

void BM_Mpfr_SqrtTwo(benchmark::State& state) { RunSqrt(state, "2", 10, kDecimalBits); }
void BM_Mpfr_SqrtTwoHex(benchmark::State& state) { RunSqrt(state, "2", 16, kHexBits); }
void BM_Mpfr_SqrtDecimal40(benchmark::State& state) {
    const std::string digits = SeededDigits(13, 40, 10);
    RunSqrt(state, Join({digits.substr(0, 20), ".", digits.substr(20)}), 10, kDecimalBits);
}

// Text in one radix to text in the other, digits as the engine writes them.
void RunConversion(benchmark::State& state, const std::string& text, int fromBase, int toBase,
                   size_t digits, mpfr_prec_t bits) {
    Real value(bits);
    char written[320];
    mpfr_exp_t exponent = 0;
    for (auto _ : state) {
        mpfr_set_str(value.value, text.c_str(), fromBase, MPFR_RNDZ);
        mpfr_get_str(written, &exponent, toBase, digits, value.value, MPFR_RNDZ);
        benchmark::DoNotOptimize(written);
    }
}

// 40 decimal digits written in 50 hexadecimal digits.
void BM_Mpfr_DecimalFractionToHex(benchmark::State& state) {
    RunConversion(state, Join({"0.", SeededDigits(14, 40, 10)}), 10, 16, 50, kHexBits);
}

// 40 hexadecimal digits (exact in 160 bits) written in 300 decimal digits, as many as the
// engine's conversion produces.
void BM_Mpfr_HexFractionToDecimal(benchmark::State& state) {
    RunConversion(state, Join({"0.", SeededDigits(15, 40, 16)}), 16, 10, 300, 160);
}

} // namespace

BENCHMARK(BM_Mpfr_DivDecimal50);
BENCHMARK(BM_Mpfr_DivHex50);
BENCHMARK(BM_Mpfr_SqrtTwo);
BENCHMARK(BM_Mpfr_SqrtTwoHex);
BENCHMARK(BM_Mpfr_SqrtDecimal40);
BENCHMARK(BM_Mpfr_DecimalFractionToHex);
BENCHMARK(BM_Mpfr_HexFractionToDecimal);
