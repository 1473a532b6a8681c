// Whole commands through ExecuteCommand, the display refresh included, on a calculator whose
// window keeps nothing. The inputs are typed (or set) once; every iteration puts the registers
// and the state back and then times one command.
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

namespace {

constexpr Settings kDecimalFloating{6, 0, 0, 0, 10};
constexpr Settings kHexFloating{6, 0, 0, 0, 16};

// A started calculator with the given settings.
struct BenchCalculator {
    explicit BenchCalculator(const Settings& settings) : calculator(view) {
        calculator.Start(settings);
    }
    NullView view;
    Calculator calculator;
};

void RunCommand(benchmark::State& state, Calculator& calculator, CommandCode code) {
    const CalculatorSnapshot snapshot(calculator);
    for (auto _ : state) {
        snapshot.Restore(calculator);
        calculator.ExecuteCommand(code);
        benchmark::DoNotOptimize(calculator.State().entry);
        benchmark::DoNotOptimize(calculator.State().accumulator);
    }
}

// The 40th digit typed into a fraction begun with the point: the decimal row is the
// conversion of a 40-digit hexadecimal fraction.
void BM_ExecuteCommand_DigitIntoHexFraction(benchmark::State& state) {
    BenchCalculator b(kHexFloating);
    TypeKeys(b.calculator, Join({".", SeededDigits(21, 39, 16)}));
    RunCommand(state, b.calculator, 0xB);
}

void BM_ExecuteCommand_DigitIntoShortDecimal(benchmark::State& state) {
    BenchCalculator b(kDecimalFloating);
    TypeKeys(b.calculator, "123");
    RunCommand(state, b.calculator, 4);
}

// The same with a fraction: the hexadecimal row is a conversion of 50 digits.
void BM_ExecuteCommand_DigitIntoShortDecimalFraction(benchmark::State& state) {
    BenchCalculator b(kDecimalFloating);
    TypeKeys(b.calculator, "0.12");
    RunCommand(state, b.calculator, 3);
}

// The root of 2 in radix 16; the decimal row is the conversion of the 40-digit root.
void BM_ExecuteCommand_SqrtHex(benchmark::State& state) {
    BenchCalculator b(kHexFloating);
    TypeKeys(b.calculator, "2");
    RunCommand(state, b.calculator, Command::SquareRoot);
}

// 40 digits divided by 40 digits, then equals.
void BM_ExecuteCommand_DivideEquals40(benchmark::State& state) {
    BenchCalculator b(kDecimalFloating);
    const std::string left = SeededDigits(22, 40, 10);
    const std::string right = SeededDigits(23, 40, 10);
    TypeKeys(b.calculator, Join({left.substr(0, 12), ".", left.substr(12), "/", right.substr(0, 3),
                                 ".", right.substr(3)}));
    RunCommand(state, b.calculator, Command::Equals);
}

// A result in the 4:4 word with syncDecimal: the accumulator is converted to hexadecimal,
// fitted, and its word converted back into the accumulator with every digit.
void BM_ExecuteCommand_SyncDecimalResult(benchmark::State& state) {
    BenchCalculator b(Settings{5, 1, 1, 0, 10});
    TypeKeys(b.calculator, "1+");
    PutRegister(b.calculator, &CalculatorState::accumulator,
                ParseNumber(Join({"1234.", SeededDigits(24, 36, 10)}), 10));
    RunCommand(state, b.calculator, Command::Refresh);
}

// A switch of input radix with a 40-digit fraction in the settings' radix in every register:
// the entry typed from seed, the memory, accumulator and operand drawn from the next three.
void RunSwitchWithFractions(benchmark::State& state, const Settings& settings, unsigned seed,
                            CommandCode code) {
    const int32_t radix = settings.radix;
    BenchCalculator b(settings);
    TypeKeys(b.calculator, Join({".", SeededDigits(seed, 40, radix)}));
    PutRegister(b.calculator, &CalculatorState::memory,
                ParseNumber(Join({"0.", SeededDigits(seed + 1, 40, radix)}), radix));
    PutRegister(b.calculator, &CalculatorState::accumulator,
                ParseNumber(Join({"0.", SeededDigits(seed + 2, 40, radix)}), radix));
    PutRegister(b.calculator, &CalculatorState::operand,
                ParseNumber(Join({"0.", SeededDigits(seed + 3, 40, radix)}), radix));
    RunCommand(state, b.calculator, code);
}

void BM_ExecuteCommand_SwitchToDecimal(benchmark::State& state) {
    RunSwitchWithFractions(state, kHexFloating, 25, Command::DecimalInput);
}

void BM_ExecuteCommand_SwitchToHex(benchmark::State& state) {
    RunSwitchWithFractions(state, kDecimalFloating, 29, Command::HexInput);
}

// The press on the hexadecimal row that shows the bits of a 40-digit decimal result in the
// signed 4:4 word.
void BM_ShowBitView_Signed44Word(benchmark::State& state) {
    BenchCalculator b(Settings{5, 1, 0, 0, 10});
    TypeKeys(b.calculator, "1+");
    PutRegister(b.calculator, &CalculatorState::accumulator,
                ParseNumber(Join({"-1234.", SeededDigits(33, 36, 10)}), 10));
    for (auto _ : state) {
        b.calculator.ShowBitView();
        benchmark::DoNotOptimize(b.calculator.State().binaryShown);
    }
}

} // namespace

BENCHMARK(BM_ExecuteCommand_DigitIntoHexFraction);
BENCHMARK(BM_ExecuteCommand_DigitIntoShortDecimal);
BENCHMARK(BM_ExecuteCommand_DigitIntoShortDecimalFraction);
BENCHMARK(BM_ExecuteCommand_SqrtHex);
BENCHMARK(BM_ExecuteCommand_DivideEquals40);
BENCHMARK(BM_ExecuteCommand_SyncDecimalResult);
BENCHMARK(BM_ExecuteCommand_SwitchToDecimal);
BENCHMARK(BM_ExecuteCommand_SwitchToHex);
BENCHMARK(BM_ShowBitView_Signed44Word);
