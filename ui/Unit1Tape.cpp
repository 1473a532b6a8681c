// The main window's tape: the panel beside the window, made at its first opening, and the tape's
// file, read into the calculator's tape, appended to entry by entry, synchronised, and emptied.
#include "Unit1.h"

#include "BitsPanel.h"
#include "TapePanel.h"
#include "TapeText.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>

bool TForm1::IsTapeOpen() const { return m_tapePanel != nullptr && !m_tapePanel->isHidden(); }

void TForm1::SetTapeOpen(bool open) {
    if (open == IsTapeOpen())
        return;
    ShowTapePanel(open);
    m_preferences.tape = open;
    SavePreferences();
}

// Before the window first shows (a tape remembered open), the panel is made and placed, so that
// the window maps at its full size, and its file is read once the window has shown.
void TForm1::ShowTapePanel(bool open) {
    if (open && m_tapePanel == nullptr)
        MakeTapePanel();
    if (m_tapePanel == nullptr)
        return;
    if (open) {
        // Each opening reads the file anew: what other windows appended meanwhile shows.
        if (m_shownOnce)
            ReadTapeFile();
        ShowTapeInPanel();
    }
    SetPanelVisible(m_tapePanel, open);
}

void TForm1::MakeTapePanel() {
    m_tapePanel = new TapePanel(this);
    m_tapePanel->hide();
    // A stop of the Tab chain after the bits, whichever panel was made first.
    if (m_bitsPanel != nullptr)
        setTabOrder(m_bitsPanel->Grid(), m_tapePanel->List());
    // A reused entry is entered as MR enters the memory; the window keeps the keyboard, so that
    // the next Enter is equals.
    connect(m_tapePanel, &TapePanel::EntryChosen, this, [this](int newest) {
        setFocus(Qt::OtherFocusReason);
        m_calculator->ReuseTapeEntry(static_cast<size_t>(newest));
    });
    connect(m_tapePanel, &TapePanel::FocusReturned, this,
            [this] { setFocus(Qt::OtherFocusReason); });
    connect(m_tapePanel, &TapePanel::CopyTapeRequested, this, &TForm1::CopyTape);
    connect(m_tapePanel, &TapePanel::ClearTapeRequested, this, &TForm1::ClearTape);
}

void TForm1::ShowTapeInPanel() { m_tapePanel->ShowTape(m_calculator->RecordedTape()); }

// The tape remembered open reads its file once the window has asked to be mapped: the event
// loop runs this after show() has returned.
void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    if (IsTapeOpen()) {
        QTimer::singleShot(0, this, [this] {
            if (IsTapeOpen() && !m_tapeFileRead) {
                ReadTapeFile();
                ShowTapeInPanel();
            }
        });
    }
}

// The first entry of a run whose tape was never opened reads the file first: the entry joins
// the file's entries there, and is appended with them.
void TForm1::TapeEntryAdded(const Tape& tape) {
    if (m_tapeFileRead)
        KeepTapeEntry(tape.Newest(1));
    else
        ReadTapeFile();
    if (IsTapeOpen())
        ShowTapeInPanel();
}

// The calculator's tape becomes the file's entries followed by this run's entries that the file
// does not hold yet (the first read: all that were recorded before it; later: those whose append
// failed), which are appended now, in their order: none is lost, none is there twice. A file that
// cannot be read (refused, of another kind) holds no entries, and the tape keeps this run's own.
// A problem of the file is said once on standard error; the calculator goes on either way.
void TForm1::ReadTapeFile() {
    Tape& tape = m_calculator->RecordedTape();
    std::vector<TapeEntry> unkept = std::move(m_unkeptEntries);
    m_unkeptEntries.clear();
    if (!m_tapeFileRead) {
        for (size_t i = 0; i < tape.Size(); ++i)
            unkept.push_back(tape.At(i));
        m_tapeFileRead = true;
    }
    if (!m_tapeFile) {
        const QString path = m_tapePath.value_or(DefaultTapePath());
        if (path.isEmpty())
            return; // no file: the run's tape is the whole tape
        m_tapeFile.emplace(QFile::encodeName(path).toStdString());
    }
    const TapeFileRead read = m_tapeFile->Read();
    if (!read.message.empty())
        SayTapeProblem(read.message);
    tape.Clear();
    for (const TapeEntry& entry : read.entries)
        tape.Append(entry);
    for (const TapeEntry& entry : unkept) {
        tape.Append(entry);
        KeepTapeEntry(entry);
    }
}

// Appends the entry to the file; one that the file could not take is kept aside for the next
// read (the newest Tape::kCapacity of them). An append that left the file unsynchronised is
// synchronised a TapeFile::kSyncInterval later, unless a later append does it first.
void TForm1::KeepTapeEntry(const TapeEntry& entry) {
    if (!m_tapeFile)
        return;
    if (!m_tapeFile->Append(entry)) {
        SayTapeProblem(m_tapeFile->Error());
        m_unkeptEntries.push_back(entry);
        if (m_unkeptEntries.size() > Tape::kCapacity)
            m_unkeptEntries.erase(m_unkeptEntries.begin());
        return;
    }
    if (!m_tapeFile->SyncPending())
        return;
    if (m_tapeSync == nullptr) {
        m_tapeSync = new QTimer(this);
        m_tapeSync->setSingleShot(true);
        m_tapeSync->setInterval(
            std::chrono::duration_cast<std::chrono::milliseconds>(TapeFile::kSyncInterval));
        connect(m_tapeSync, &QTimer::timeout, this, &TForm1::SyncTapeFile);
    }
    if (!m_tapeSync->isActive())
        m_tapeSync->start();
}

void TForm1::SyncTapeFile() {
    if (m_tapeFile && m_tapeFile->SyncPending() && !m_tapeFile->Sync())
        SayTapeProblem(m_tapeFile->Error());
}

void TForm1::SayTapeProblem(const std::string& problem) {
    if (problem.empty() || std::find(m_tapeProblemsSaid.begin(), m_tapeProblemsSaid.end(),
                                     problem) != m_tapeProblemsSaid.end()) {
        return;
    }
    m_tapeProblemsSaid.push_back(problem);
    std::fprintf(stderr, "tavolin: %s\n", problem.c_str());
    std::fflush(stderr);
}

// Each entry as tavolin-keys --tape prints it after "tape: ", a line each, oldest first.
void TForm1::CopyTape() {
    const Tape& tape = m_calculator->RecordedTape();
    QString text;
    for (size_t i = 0; i < tape.Size(); ++i) {
        const std::string line = TapeCopyLine(tape.At(i));
        text += QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
        text += QLatin1Char('\n');
    }
    QGuiApplication::clipboard()->setText(text);
}

// The file is emptied too, as it stands now: the entries that other windows appended go with
// it. A file that cannot be emptied keeps them, and says so.
void TForm1::ClearTape() {
    if (!m_tapeFileRead)
        ReadTapeFile();
    m_calculator->RecordedTape().Clear();
    m_unkeptEntries.clear();
    if (m_tapeFile && !m_tapeFile->Clear())
        SayTapeProblem(m_tapeFile->Error());
    if (m_tapePanel != nullptr)
        ShowTapeInPanel();
}
