// The main window's panels: the bits panel below the keypad, made at its first opening and
// drawn after every command, the window's size from the panels open (the tape's among them), and
// the preferences file that remembers them.
#include "Unit1.h"

#include "BitsPanel.h"
#include "PanelPlaces.h"
#include "TapePanel.h"

#include <QApplication>
#include <QScrollBar>

#include <cstdio>

bool TForm1::IsBitsPanelOpen() const { return m_bitsPanel != nullptr && !m_bitsPanel->isHidden(); }

void TForm1::SetBitsPanelOpen(bool open) {
    if (open == IsBitsPanelOpen())
        return;
    ShowBitsPanel(open);
    m_preferences.bits = open;
    SavePreferences();
}

void TForm1::ShowBitsPanel(bool open) {
    if (open && m_bitsPanel == nullptr)
        MakeBitsPanel();
    if (m_bitsPanel == nullptr)
        return;
    if (open)
        ShowWordInPanel(m_calculator->Shown());
    SetPanelVisible(m_bitsPanel, open);
}

void TForm1::MakeBitsPanel() {
    m_bitsPanel = new BitsPanel(this);
    m_bitsPanel->hide();
    // The bits come before the tape in the Tab chain, whichever panel was made first.
    if (m_tapePanel != nullptr)
        setTabOrder(m_bitsPanel->Grid(), m_tapePanel->List());
    // A bit flips as NOT inverts them all; the keyboard stays where it was, with the window
    // or with the bits.
    connect(m_bitsPanel, &BitsPanel::BitClicked, this,
            [this](int bit) { m_calculator->ExecuteCommand(Command::FlipBit + bit); });
    // The buttons act as the keypad's do: the window keeps the keyboard.
    const auto send = [this](CommandCode code) {
        setFocus(Qt::OtherFocusReason);
        m_calculator->ExecuteCommand(code);
    };
    connect(m_bitsPanel, &BitsPanel::FromFloatClicked, this, [send] { send(Command::FromFloat); });
    connect(m_bitsPanel, &BitsPanel::OperationClicked, this, send);
}

void TForm1::ShowDisplay(const DisplayState& shown) {
    // A closed panel draws nothing; it is drawn when it opens.
    if (IsBitsPanelOpen())
        ShowWordInPanel(shown);
}

void TForm1::ShowWordInPanel(const DisplayState& shown) {
    const QSize before = m_bitsPanel->size();
    m_bitsPanel->ShowWord(shown.word.format, shown.word.signBit, shown.pattern);
    // Another format may take another size.
    if (m_bitsPanel->size() != before)
        ArrangePanels();
}

void TForm1::SetPanelVisible(QWidget* panel, bool visible) {
    if (!visible && panel->isAncestorOf(QApplication::focusWidget())) {
        // The keyboard goes back to the window, not on along the Tab chain.
        setFocus(Qt::OtherFocusReason);
    }
    panel->setVisible(visible);
    ArrangePanels();
}

void TForm1::ArrangePanels() {
    const std::optional<QSize> bits =
        IsBitsPanelOpen() ? std::optional(m_bitsPanel->size()) : std::nullopt;
    // The tape asks for its width and the design's height: it takes the window's whole height,
    // the bits panel's too.
    const std::optional<QSize> tape =
        IsTapeOpen()
            ? std::optional(QSize(m_tapePanel->sizeHint().width(), kDesignedClientSize.height()))
            : std::nullopt;
    const PanelPlaces places = PlacePanels(bits, tape);
    if (bits)
        m_bitsPanel->move(places.bits.topLeft());
    if (tape) {
        // A list that showed its newest entry shows it still, taller or shorter.
        const QScrollBar& scroll = *m_tapePanel->List()->verticalScrollBar();
        const bool atEnd = scroll.value() == scroll.maximum();
        m_tapePanel->setGeometry(places.tape);
        if (atEnd)
            m_tapePanel->List()->scrollToBottom();
    }
    setFixedSize(places.window);
}

void TForm1::SavePreferences() {
    const std::string problem = m_preferencesStore.Save(m_preferences);
    if (problem.empty() || m_preferencesRefusalShown)
        return;
    m_preferencesRefusalShown = true;
    std::fprintf(stderr, "tavolin: the preferences are not saved: %s\n", problem.c_str());
    std::fflush(stderr);
}
