// The main window's benchmarks, on the offscreen platform: a click on a bit of the bits panel,
// from the mouse's press and release on the cell to both rows and the panel redrawn, in the
// 32-bit and the 128-bit word. The window is the program's own (TForm1), with a settings file
// and a preferences file in a temporary folder.
#include "BenchReport.h"
#include "BitsPanel.h"
#include "SettingsFile.h"
#include "Unit1.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <memory>
#include <set>

namespace {

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted.insert(watched);
        return false;
    }
    std::set<QObject*> painted;
};

// The main window in the word of widthMode, hexadecimal input, shown with the bits panel open
// and the word 1 on display.
struct PanelWindow {
    explicit PanelWindow(int32_t widthMode) {
        StoredSettings stored;
        stored.settings.widthMode = widthMode;
        stored.settings.radix = 16;
        const auto bytes = FormatSettingsFile(stored);
        QFile file(folder.filePath(QStringLiteral("tavolin.Def")));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<qint64>(bytes.size()));
            file.close();
        }
        window = std::make_unique<TForm1>(file.fileName(),
                                          folder.filePath(QStringLiteral("tavolin.ini")));
        window->SetBitsPanelOpen(true);
        window->show();
        for (int i = 0; i < 100 && !window->windowHandle()->isExposed(); ++i)
            QApplication::processEvents();
        window->FormKeyPress(window.get(), '1');
        QApplication::processEvents();
        grid = window->findChild<BitGrid*>();
    }

    // A click on the cell of the bit, as the mouse gives it, and the window's next frame: what
    // changed is painted into its backing store.
    void ClickAndRedraw(int bit) const {
        const QPointF at = grid->CellRect(bit).center();
        const QPointF global = grid->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(grid, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(grid, &release);
        QCoreApplication::sendPostedEvents(window.get(), QEvent::UpdateRequest);
    }

    QTemporaryDir folder;
    std::unique_ptr<TForm1> window;
    BitGrid* grid = nullptr;
};

void BitFlip(benchmark::State& state, int32_t widthMode, int bit) {
    PanelWindow panel(widthMode);
    if (panel.grid == nullptr || panel.grid->BitCount() == 0) {
        state.SkipWithError("the panel shows no bits");
        return;
    }
    // The flip redraws the decimal row, the hexadecimal row and the grid.
    PaintCounter counter;
    auto* decimalRow = panel.window->findChild<QWidget*>(QStringLiteral("Label1"));
    auto* hexRow = panel.window->findChild<QWidget*>(QStringLiteral("Label2"));
    for (QWidget* watched : {decimalRow, hexRow, static_cast<QWidget*>(panel.grid)})
        watched->installEventFilter(&counter);
    panel.ClickAndRedraw(bit);
    if (counter.painted.size() != 3) {
        state.SkipWithError("a click does not redraw both rows and the bits");
        return;
    }
    for (auto _ : state) {
        panel.ClickAndRedraw(bit);
        benchmark::DoNotOptimize(panel.grid->IsSet(bit));
    }
}

void BM_BitFlip_Word32(benchmark::State& state) { BitFlip(state, 2, 31); }
void BM_BitFlip_Word128(benchmark::State& state) { BitFlip(state, 4, 127); }

BENCHMARK(BM_BitFlip_Word32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BitFlip_Word128)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    return RunBenchmarks(argc, argv);
}
