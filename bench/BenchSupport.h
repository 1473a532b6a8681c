// Inputs of the benchmarks: numbers written as text, a window that keeps nothing, a calculator
// whose registers and state can be put back before each timed command, and the budgets.
#pragma once

#include "Calculator.h"
#include "DigitNumber.h"

#include <initializer_list>
#include <string>

// The normalised record of "123.45", "-0.0625" or, in radix 16, "1A.8", read by
// ParseNumberText; a text that is not such a number aborts the run.
DigitNumber ParseNumber(const std::string& text, int32_t radix);

// count digits of radix drawn from a fixed seed, the first and the last nonzero, as text
// without a point.
std::string SeededDigits(unsigned seed, int count, int32_t radix);

// The parts written one after the other: Join({"0.", digits}).
std::string Join(std::initializer_list<std::string> parts);

// The window of a benchmark: it draws nothing.
using NullView = HeadlessView;

// The settings, state fields and registers of a calculator, taken once the inputs are typed
// and put back before every timed command, so that each iteration does the same work.
struct CalculatorSnapshot {
    explicit CalculatorSnapshot(const Calculator& calculator)
        : settings(calculator.CurrentSettings()), state(calculator.State()) {}
    void Restore(Calculator& calculator) const { calculator.Restore(settings, state); }

    Settings settings;
    CalculatorState state;
};

// Puts a value into one register, say &CalculatorState::accumulator, with nothing drawn.
void PutRegister(Calculator& calculator, DigitNumber CalculatorState::*reg,
                 const DigitNumber& value);

// Presses the keys of a script of single characters through the calculator's key mapping.
void TypeKeys(Calculator& calculator, const std::string& keys);

// The budget of a benchmark in nanoseconds (0 when it has none), the MPFR benchmark that
// does the same work (empty when there is none), and the ratio to MPFR's time that the
// benchmark aims at (0 when it has no goal).
double BudgetNanoseconds(const std::string& name);
std::string MpfrCounterpart(const std::string& name);
double RatioGoal(const std::string& name);
