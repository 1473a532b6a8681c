// The command drivers of the fuzz targets that drive the calculator core: each runs one window
// action, then checks the shapes (ShapeChecks.h) and the values (ValueChecks.h). A failed
// check aborts with a message, so that libFuzzer keeps the input as a finding.
#pragma once

#include "Calculator.h"
#include "ShapeChecks.h"

#include <string_view>

// Each runs one window action on the calculator, named for the messages, then the checks.
void CheckedStart(Calculator& calculator, CheckingView& view, const Settings& settings);
void CheckedCommand(Calculator& calculator, CheckingView& view, CommandCode code);
void CheckedBitsDown(Calculator& calculator, CheckingView& view);
void CheckedBitsUp(Calculator& calculator, CheckingView& view);
// The settings dialog closed with OK with chosen (its radix the calculator's own).
void CheckedSettings(Calculator& calculator, CheckingView& view, const Settings& chosen);
// A pasted text: a text that is refused must leave the calculator and both rows untouched.
// Then both rows are copied as the clipboard would copy them.
void CheckedPaste(Calculator& calculator, CheckingView& view, std::string_view text);

// The checks that follow every command: the shapes, then the values of the rows.
void CheckCalculator(const Calculator& calculator, const CheckingView& view);
