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

// The operators on the word, each as the equals that applies it, with operands that cost the
// most: typed in decimal, so that each is converted to hexadecimal to find its word, and the
// result converted back. In the signed 128-bit word the operands have 38 digits; in the signed
// 4:4 word they have 40, most of them fraction digits.
constexpr Settings kSigned128Decimal{4, 1, 0, 0, 10};
constexpr Settings kSignedFixedDecimal{5, 1, 0, 0, 10};

void RunWordOperator(benchmark::State& state, const Settings& settings, char key,
                     const std::string& left, const std::string& right) {
    BenchCalculator b(settings);
    TypeKeys(b.calculator, Join({left, std::string(1, key), right}));
    RunCommand(state, b.calculator, Command::Equals);
}

std::string Long128(unsigned seed) { return SeededDigits(seed, 38, 10); }
std::string LongFixed(unsigned seed) { return Join({"1234.", SeededDigits(seed, 36, 10)}); }

void BM_WordCommand_And128(benchmark::State& state) {
    RunWordOperator(state, kSigned128Decimal, '&', Long128(41), Long128(42));
}
void BM_WordCommand_Or128(benchmark::State& state) {
    RunWordOperator(state, kSigned128Decimal, '|', Long128(43), Long128(44));
}
void BM_WordCommand_Xor128(benchmark::State& state) {
    RunWordOperator(state, kSigned128Decimal, 'x', Long128(45), Long128(46));
}
void BM_WordCommand_ShiftLeft128(benchmark::State& state) {
    RunWordOperator(state, kSigned128Decimal, '<', Long128(47), "77");
}
void BM_WordCommand_ShiftRight128(benchmark::State& state) {
    RunWordOperator(state, kSigned128Decimal, '>', Long128(48), "77");
}
void BM_WordCommand_Mod128(benchmark::State& state) {
    RunWordOperator(state, kSigned128Decimal, '%', Long128(49), SeededDigits(50, 19, 10));
}
void BM_WordCommand_AndFixed(benchmark::State& state) {
    RunWordOperator(state, kSignedFixedDecimal, '&', LongFixed(51), LongFixed(52));
}
void BM_WordCommand_ModFixed(benchmark::State& state) {
    RunWordOperator(state, kSignedFixedDecimal, '%', LongFixed(53),
                    Join({"3.", SeededDigits(54, 38, 10)}));
}

// NOT of a typed entry, which it replaces at once.
void RunNot(benchmark::State& state, const Settings& settings, const std::string& typed) {
    BenchCalculator b(settings);
    TypeKeys(b.calculator, typed);
    RunCommand(state, b.calculator, Command::Not);
}

void BM_WordCommand_Not128(benchmark::State& state) {
    RunNot(state, kSigned128Decimal, Long128(55));
}
void BM_WordCommand_NotFixed(benchmark::State& state) {
    RunNot(state, kSignedFixedDecimal, LongFixed(56));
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
BENCHMARK(BM_WordCommand_And128);
BENCHMARK(BM_WordCommand_Or128);
BENCHMARK(BM_WordCommand_Xor128);
BENCHMARK(BM_WordCommand_ShiftLeft128);
BENCHMARK(BM_WordCommand_ShiftRight128);
BENCHMARK(BM_WordCommand_Mod128);
BENCHMARK(BM_WordCommand_Not128);
BENCHMARK(BM_WordCommand_AndFixed);
BENCHMARK(BM_WordCommand_ModFixed);
BENCHMARK(BM_WordCommand_NotFixed);
