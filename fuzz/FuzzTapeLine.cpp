// fuzz_tape_line: any bytes as a line of the tape file. A line gives either an entry or a reason
// of one line. An entry writes back to a line that reads as the same entry; clicked on a tape
// in each input radix, with and without a word, its value enters through the core with the
// core's invariants checked, and the calculation "value + 1 =" records an entry whose line
// reads back.
#include "CoreChecks.h"
#include "TapeText.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

void CheckReadsBack(const TapeEntry& entry, const char* what) {
    std::string reason;
    const std::string line = TapeFileLine(entry);
    const std::optional<TapeEntry> back = ParseTapeFileLine(line, reason);
    if (!back) {
        FailCheck(std::string(what) + " whose line is refused (" + reason + "): " + line);
    }
    if (!(*back == entry)) {
        FailCheck(std::string(what) + " that reads back as another: " + line);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    std::string reason;
    const std::optional<TapeEntry> entry = ParseTapeFileLine(line, reason);
    if (!entry) {
        if (reason.empty() || reason.find('\n') != std::string::npos) {
            FailCheck("a refused line without a reason of one line");
        }
        return 0;
    }
    if (!reason.empty()) {
        FailCheck("an entry read with a reason: " + reason);
    }
    CheckReadsBack(*entry, "an entry read");

    const Settings kSettings[] = {{6, false, false, false, 10},
                                  {6, false, false, false, 16},
                                  {0, true, true, false, 10},
                                  {5, true, false, true, 16}};
    for (const Settings& settings : kSettings) {
        CheckingView view;
        Calculator calculator(view);
        CheckedStart(calculator, view, settings);
        calculator.RecordedTape().Append(*entry);
        view.SetAction("{TAPE 1}");
        calculator.ReuseTapeEntry(1);
        CheckCalculator(calculator, view);
        CheckedCommand(calculator, view, Command::Add);
        CheckedCommand(calculator, view, 1);
        CheckedCommand(calculator, view, Command::Equals);
        const Tape& tape = calculator.RecordedTape();
        if (tape.Size() == 2) {
            CheckReadsBack(tape.Newest(1), "an entry recorded from it");
        }
    }
    return 0;
}
