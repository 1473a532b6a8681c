// The lines of text in which the driver writes what the calculator shows (its window is the
// core's HeadlessView, which draws nothing).
#pragma once

#include "Calculator.h"
#include "TapeText.h"
#include "WordReadings.h"

#include <string>

// The three lines of output: "dec: ...", "hex: ...", "mem: ..." ("-" while hidden).
inline std::string StateLines(const Calculator& calculator) {
    const DisplayState& shown = calculator.Shown();
    return std::string("dec: ") + shown.RowText(Row::Decimal) +
           "\nhex: " + shown.RowText(Row::Hex) + "\nmem: " + (shown.memoryShown ? "M" : "-") + "\n";
}

// With --panel, the six lines of the bits panel after the three: the format in force, the
// bits, the signed, unsigned, octal and float readings ("-" where the panel shows none).
inline std::string PanelLines(const Calculator& calculator) {
    const DisplayState& shown = calculator.Shown();
    const WordReadings readings = ReadWord(shown.word.format, shown.word.signBit, shown.pattern);
    const auto line = [](const char* name, const std::optional<std::string>& text) {
        return std::string(name) + ": " + text.value_or("-") + "\n";
    };
    return "word: " + readings.word + "\n" + line("bits", readings.bits) +
           line("signed", readings.signedValue) + line("unsigned", readings.unsignedValue) +
           line("oct", readings.octal) + line("float", readings.floatValue);
}

// With --tape, one line per tape entry, oldest first: "tape: 12 + 3 = 15 | F".
inline std::string TapeLines(const Calculator& calculator) {
    const Tape& tape = calculator.RecordedTape();
    std::string lines;
    for (size_t i = 0; i < tape.Size(); ++i) {
        lines += "tape: " + TapeCopyLine(tape.At(i)) + "\n";
    }
    return lines;
}
