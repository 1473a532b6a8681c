// The tape's file: a full tape read back, and an equals whose entry is appended to the file.
#include "BenchSupport.h"
#include "TapeBenchSupport.h"
#include "TapeFile.h"

#include <benchmark/benchmark.h>

namespace {

// The file of 1,000 entries read and parsed, as the window does at the tape's first opening.
void BM_TapeFile_ReadThousand(benchmark::State& state) {
    const ScratchTape scratch(1000);
    for (auto _ : state) {
        TapeFile file(scratch.Path());
        const TapeFileRead read = file.Read();
        if (read.entries.size() != 1000) {
            state.SkipWithError("the file did not give 1,000 entries");
            break;
        }
        benchmark::DoNotOptimize(read.entries.data());
    }
}

// A window that appends each new entry to the tape's file, as the main window does.
class AppendingView : public NullView {
public:
    explicit AppendingView(TapeFile& file) : m_file(file) {}
    void TapeEntryAdded(const Tape& tape) override {
        if (!m_file.Append(tape.Newest(1))) {
            failed = true;
        }
    }
    bool failed = false;

private:
    TapeFile& m_file;
};

// An equals that records an entry, and its append to a file that already holds 1,000: with
// the synchronisations of one a second and the compactions of one every 1,000 or so entries
// that a real session makes, at the clock's own pace.
void BM_TapeEntry_EqualsAndAppend(benchmark::State& state) {
    const ScratchTape scratch(1000);
    TapeFile file(scratch.Path());
    file.Read();
    AppendingView view(file);
    Calculator calculator(view);
    calculator.Start(Settings{6, 0, 0, 0, 10});
    TypeKeys(calculator, "1000/7+3");
    for (auto _ : state) {
        calculator.ExecuteCommand(Command::Equals); // 1000 / 7 + 3 + 3 + ...
        benchmark::DoNotOptimize(calculator.RecordedTape().Taken());
    }
    if (view.failed) {
        state.SkipWithError(file.Error().c_str());
    }
    file.Sync();
}

} // namespace

BENCHMARK(BM_TapeFile_ReadThousand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TapeEntry_EqualsAndAppend)->Unit(benchmark::kMicrosecond);
