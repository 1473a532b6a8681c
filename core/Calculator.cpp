// Placeholder until the calculator core lands.
#include "Calculator.h"

Calculator::Calculator(CalculatorView& view) : m_view(view) {}
