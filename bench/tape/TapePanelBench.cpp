// The tape panel on the offscreen platform: a full tape read from its file and shown at the
// panel's first opening, and an equals whose entry is appended to the file and shown on a full
// panel; each against its budget.
#include "BenchReport.h"
#include "BenchSupport.h"
#include "Calculator.h"
#include "TapeBenchSupport.h"
#include "TapeFile.h"
#include "TapePanel.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

constexpr QSize kPanelSize(345, 241); // beside the window, as tall as it

// The file of 1,000 entries read and parsed, put on a tape, and shown on a new panel, drawn
// once: the first opening of the panel with a full tape.
void BM_TapePanel_OpenWithThousand(benchmark::State& state) {
    const ScratchTape scratch(1000);
    QImage image(kPanelSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        TapeFile file(scratch.Path());
        const TapeFileRead read = file.Read();
        Tape tape;
        for (const TapeEntry& entry : read.entries) {
            tape.Append(entry);
        }
        TapePanel panel;
        panel.resize(kPanelSize);
        panel.ShowTape(tape);
        panel.render(&image);
        if (panel.EntryCount() != 1000) {
            state.SkipWithError("the panel does not show 1,000 entries");
            break;
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}

// A window that appends each new entry to the file and shows it on the panel.
class TapeView : public HeadlessView {
public:
    TapeView(TapeFile& file, TapePanel& panel) : m_file(file), m_panel(panel) {}
    void TapeEntryAdded(const Tape& tape) override {
        if (!m_file.Append(tape.Newest(1))) {
            failed = true;
        }
        m_panel.ShowTape(tape);
    }
    bool failed = false;

private:
    TapeFile& m_file;
    TapePanel& m_panel;
};

// An equals on a full tape: its entry recorded, appended to the file (synchronised once a
// second, compacted every 1,000 or so, as in a session), shown on the panel, whose oldest row
// goes, and the list drawn again, scrolled to the newest.
void BM_TapePanel_EqualsAppendAndShow(benchmark::State& state) {
    const ScratchTape scratch(1000);
    TapeFile file(scratch.Path());
    TapePanel panel;
    panel.resize(kPanelSize);
    TapeView view(file, panel);
    Calculator calculator(view);
    calculator.Start(Settings{6, 0, 0, 0, 10});
    for (const TapeEntry& entry : file.Read().entries) {
        calculator.RecordedTape().Append(entry);
    }
    panel.ShowTape(calculator.RecordedTape());
    panel.show();
    QApplication::processEvents();
    TypeKeys(calculator, "1000/7+3");
    for (auto _ : state) {
        calculator.ExecuteCommand(Command::Equals);
        panel.List()->viewport()->repaint();
    }
    if (view.failed) {
        state.SkipWithError(file.Error().c_str());
    }
    file.Sync();
}

} // namespace

BENCHMARK(BM_TapePanel_OpenWithThousand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TapePanel_EqualsAppendAndShow)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    return RunBenchmarks(argc, argv);
}
