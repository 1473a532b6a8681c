// The command drivers of the fuzz targets and the checks after every command.
#include "CoreChecks.h"

#include "Clipboard.h"
#include "ValueChecks.h"

#include <optional>
#include <string>

// The shapes go first: a failed check aborts, so the values are only checked on a state whose
// shapes have passed.
void CheckCalculator(const Calculator& c, const CheckingView& view) {
    CheckShapes(c, view);
    CheckRowValues(c, view);
}

// The text lists the settings in the order of the fuzz_core input bytes, radix last, so a failure
// message gives what is needed to repeat the start.
void CheckedStart(Calculator& calculator, CheckingView& view, const Settings& settings) {
    view.SetAction("start-up with settings " + std::to_string(settings.widthMode) + " " +
                   std::to_string(settings.signBit) + " " + std::to_string(settings.syncDecimal) +
                   " " + std::to_string(settings.roundToMinusInf) + " " +
                   std::to_string(settings.radix));
    view.Watch(calculator);
    calculator.Start(settings);
    CheckCalculator(calculator, view);
}

void CheckedCommand(Calculator& calculator, CheckingView& view, CommandCode code) {
    view.SetAction("code " + std::to_string(code));
    // Must be taken before ExecuteCommand changes the calculator: CheckCommandValues judges the
    // result against this state.
    const CoreState before(calculator);
    calculator.ExecuteCommand(code);
    CheckCalculator(calculator, view);
    CheckCommandValues(before, code, calculator, view);
}

void CheckedBitsDown(Calculator& calculator, CheckingView& view) {
    view.SetAction("bit view press");
    // Begin and end enclose ShowBitView alone, so that its texts are checked as bits; the mode
    // must be off again before CheckCalculator looks at the rows.
    view.BeginBitView(calculator.CurrentSettings().signBit);
    calculator.ShowBitView();
    view.EndBitView();
    CheckCalculator(calculator, view);
}

void CheckedBitsUp(Calculator& calculator, CheckingView& view) {
    view.SetAction("bit view release");
    calculator.EndBitView();
    CheckCalculator(calculator, view);
}

void CheckedSettings(Calculator& calculator, CheckingView& view, const Settings& chosen) {
    // The radix is left out of the text because the dialog does not change it.
    view.SetAction("settings OK " + std::to_string(chosen.widthMode) + " " +
                   std::to_string(chosen.signBit) + " " + std::to_string(chosen.syncDecimal) + " " +
                   std::to_string(chosen.roundToMinusInf));
    calculator.AcceptSettings(chosen);
    CheckCalculator(calculator, view);
}

void CheckedPaste(Calculator& calculator, CheckingView& view, std::string_view text) {
    view.SetAction("paste " + Quote(std::string(text)));
    const CoreState before(calculator);
    // The count catches a row that is written again with the same text, which comparing the states
    // alone need not show.
    const size_t writes = view.RowWrites();
    if (!PasteNumber(calculator, text)) {
        if (!(CoreState(calculator) == before) || view.RowWrites() != writes) {
            FailCheck("a refused paste changed the calculator or a row after " + view.Action());
        }
    }
    CheckCalculator(calculator, view);
    // Runs after a refused paste too. A row with nothing to copy is passed over; a copied text
    // such as "12 34" fails for its space.
    for (const Row row : {Row::Decimal, Row::Hex}) {
        if (const std::optional<std::string> copied = TextToCopy(view.RowText(row))) {
            if (copied->empty() || copied->find(' ') != std::string::npos) {
                FailCheck("copied text " + Quote(*copied) + " of " + Quote(view.RowText(row)));
            }
        }
    }
}
