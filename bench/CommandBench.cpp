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

// NOT, or another step that acts at once, on a typed entry, which it replaces.
void RunStep(benchmark::State& state, const Settings& settings, const std::string& typed,
             CommandCode code) {
    BenchCalculator b(settings);
    TypeKeys(b.calculator, typed);
    RunCommand(state, b.calculator, code);
}

void RunNot(benchmark::State& state, const Settings& settings, const std::string& typed) {
    RunStep(state, settings, typed, Command::Not);
}

void BM_WordCommand_Not128(benchmark::State& state) {
    RunNot(state, kSigned128Decimal, Long128(55));
}
void BM_WordCommand_NotFixed(benchmark::State& state) {
    RunNot(state, kSignedFixedDecimal, LongFixed(56));
}

// The rotates, the counts, the swap and the reverse, with the same costly operands.
void BM_WordCommand_RotateLeft128(benchmark::State& state) {
    RunWordOperator(state, kSigned128Decimal, ':', Long128(57), "77");
}
void BM_WordCommand_RotateRight128(benchmark::State& state) {
    RunWordOperator(state, kSigned128Decimal, ';', Long128(58), "77");
}
void BM_WordCommand_RotateLeftFixed(benchmark::State& state) {
    RunWordOperator(state, kSignedFixedDecimal, ':', LongFixed(59), "13");
}
void BM_WordCommand_BitCount128(benchmark::State& state) {
    RunStep(state, kSigned128Decimal, Long128(60), Command::BitCount);
}
void BM_WordCommand_LeadingZeros128(benchmark::State& state) {
    RunStep(state, kSigned128Decimal, Long128(61), Command::LeadingZeros);
}
void BM_WordCommand_TrailingZeros128(benchmark::State& state) {
    RunStep(state, kSigned128Decimal, Long128(62), Command::TrailingZeros);
}
void BM_WordCommand_ByteSwap128(benchmark::State& state) {
    RunStep(state, kSigned128Decimal, Long128(63), Command::ByteSwap);
}
void BM_WordCommand_BitReverse128(benchmark::State& state) {
    RunStep(state, kSigned128Decimal, Long128(64), Command::BitReverse);
}
void BM_WordCommand_ByteSwapFixed(benchmark::State& state) {
    RunStep(state, kSignedFixedDecimal, LongFixed(65), Command::ByteSwap);
}

// The bits panel's commands: a flip of the top bit, and From float of a 40-digit decimal value.
void BM_WordCommand_FlipBit128(benchmark::State& state) {
    RunStep(state, kSigned128Decimal, Long128(66), Command::FlipBit + 127);
}
constexpr Settings kUnsigned64Decimal{3, 0, 0, 0, 10};
void BM_WordCommand_FromFloat64(benchmark::State& state) {
    RunStep(state, kUnsigned64Decimal, Join({"1234.", SeededDigits(67, 36, 10)}),
            Command::FromFloat);
}

// The operators without a word (the floating format), on 40-digit values: AND to the shifts on
// their integer parts, Mod on the values, with fractions. As for + - x / there, the time is
// mostly the refresh's conversion of a 40-digit result to the other radix (DivideEquals40), so
// they count as commands, not as the word's operations.
void BM_ExecuteCommand_AndFloating(benchmark::State& state) {
    RunWordOperator(state, kDecimalFloating, '&', SeededDigits(68, 40, 10),
                    SeededDigits(69, 40, 10));
}
void BM_ExecuteCommand_XorFloatingHex(benchmark::State& state) {
    RunWordOperator(state, kHexFloating, 'x', SeededDigits(70, 40, 16), SeededDigits(71, 40, 16));
}
void BM_ExecuteCommand_ShiftLeftFloating(benchmark::State& state) {
    RunWordOperator(state, kDecimalFloating, '<', SeededDigits(72, 40, 10), "77");
}
void BM_ExecuteCommand_ShiftRightFloating(benchmark::State& state) {
    RunWordOperator(state, kDecimalFloating, '>', SeededDigits(73, 40, 10), "77");
}
void BM_ExecuteCommand_ModFloating(benchmark::State& state) {
    RunWordOperator(state, kDecimalFloating, '%', Join({"1234.", SeededDigits(74, 36, 10)}),
                    Join({"3.", SeededDigits(75, 38, 10)}));
}
void BM_ExecuteCommand_NotFloating(benchmark::State& state) {
    RunNot(state, kDecimalFloating, Join({"1234.", SeededDigits(76, 36, 10)}));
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
BENCHMARK(BM_WordCommand_RotateLeft128);
BENCHMARK(BM_WordCommand_RotateRight128);
BENCHMARK(BM_WordCommand_RotateLeftFixed);
BENCHMARK(BM_WordCommand_BitCount128);
BENCHMARK(BM_WordCommand_LeadingZeros128);
BENCHMARK(BM_WordCommand_TrailingZeros128);
BENCHMARK(BM_WordCommand_ByteSwap128);
BENCHMARK(BM_WordCommand_BitReverse128);
BENCHMARK(BM_WordCommand_ByteSwapFixed);
BENCHMARK(BM_WordCommand_FlipBit128);
BENCHMARK(BM_WordCommand_FromFloat64);
BENCHMARK(BM_ExecuteCommand_AndFloating);
BENCHMARK(BM_ExecuteCommand_XorFloatingHex);
BENCHMARK(BM_ExecuteCommand_ShiftLeftFloating);
BENCHMARK(BM_ExecuteCommand_ShiftRightFloating);
BENCHMARK(BM_ExecuteCommand_ModFloating);
BENCHMARK(BM_ExecuteCommand_NotFloating);
