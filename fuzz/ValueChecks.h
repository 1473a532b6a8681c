// The value oracles of the fuzz targets: what the rows show, checked against each other,
// against the registers, and against exact arithmetic (GMP). A failed check aborts through
// FailCheck, like the shape checks of ShapeChecks.h.
#pragma once

#include "Calculator.h"
#include "ShapeChecks.h"

// After every action: the two rows agree with each other and with the register on display,
// a finished word has its shape, a value outside the display range is never drawn, and the
// memory indicator is lit exactly when the memory is nonzero.
void CheckRowValues(const Calculator& calculator, const CheckingView& view);

// After a command, given the state before it: an operator, equals or square root of exact
// operands gives the exact result (cut as the engine cuts), and a switch of input radix
// converts every register without losing it.
void CheckCommandValues(const CoreState& before, CommandCode code, const Calculator& calculator,
                        const CheckingView& view);

// Copying the row of the input radix and pasting it into a calculator with the same settings
// gives the same row back, within the digits that the entry takes, and a scientific row
// exactly; a plain row with more integer digits than typing takes is refused.
void CheckCopyThenPaste(const Calculator& calculator, const CheckingView& view);
