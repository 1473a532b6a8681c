// The main window: two display rows, the memory indicator, the input-radix radio buttons and
// the keypad, all forwarding to the calculator core.
#pragma once

#include "Calculator.h"
#include "Preferences.h"
#include "SettingsLocation.h"
#include "TapeFile.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class BitsPanel;
class ContextMenu;
class DisplayRow;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;
class TapePanel;
class TForm2;

class TForm1 : public QWidget, public CalculatorView {
    Q_OBJECT

public:
    // The settings file at settingsPath, the panels' preferences at preferencesPath, the tape's
    // file at tapePath, by default DefaultTapePath() worked out at the file's first read (none
    // when it is empty: the tape is kept for the run alone).
    explicit TForm1(const QString& settingsPath = DefaultSettingsPath(),
                    const QString& preferencesPath = DefaultPreferencesPath(),
                    const std::optional<QString>& tapePath = std::nullopt,
                    QWidget* parent = nullptr);
    ~TForm1() override;

    // The settings dialog that the "設定" button shows; created after this window.
    void SetSettingsDialog(TForm2* dialog) { m_settingsDialog = dialog; }
    // Or the maker of that dialog, called at the first click of "設定" when none is set: a
    // hidden dialog made at start would cost the start the font database before the window
    // shows.
    void SetSettingsDialogMaker(std::function<TForm2&()> maker) {
        m_settingsDialogMaker = std::move(maker);
    }

    // CalculatorView.
    void SetRowText(Row row, const char* text) override;
    void SetIndicatorText(const char* text) override;
    void SetIndicatorVisible(bool visible) override;
    void SetMemoryRecallEnabled(bool enabled) override;
    void SetLetterButtonsEnabled(bool enabled) override;
    void Beep() override;
    void ShowDisplay(const DisplayState& shown) override;
    void TapeEntryAdded(const Tape& tape) override;

    // The bits panel below the keypad (F8 and the context menu): made at its first opening,
    // the window growing to hold it and given back its designed size when it closes. Whether
    // it is open is saved in the preferences file at once.
    void SetBitsPanelOpen(bool open);
    bool IsBitsPanelOpen() const;
    void ToggleBitsPanel() { SetBitsPanelOpen(!IsBitsPanelOpen()); }

    // The tape beside the window, to the right of the design's part and of the bits panel
    // (Ctrl+H and the context menu): made at its first opening, remembered in the preferences
    // file as the bits panel is. The tape's file is read at each opening, and at the first
    // entry when the tape was not opened before, never before the window first shows.
    void SetTapeOpen(bool open);
    bool IsTapeOpen() const;
    void ToggleTape() { SetTapeOpen(!IsTapeOpen()); }
    // The tape's own menu: "Copy tape" puts every entry on the clipboard, a line each, oldest
    // first; "Clear tape" empties the tape and its file.
    void CopyTape();
    void ClearTape();

    // Event handlers, named after their controls and events.
    void FormKeyPress(QWidget* sender, char key);
    void Button1Click(QPushButton* sender, CommandCode tag);
    void Button1KeyPress(QPushButton* sender, char key);
    void RadioButton1Click(QRadioButton* sender, int tag);
    void RadioButton1KeyPress(QRadioButton* sender, char key);
    void Button31Click();
    void Label2MouseDown();
    void Label2MouseUp();

    // The clipboard: Ctrl+C copies the row of the input radix (the bits while the bit view
    // is shown), Ctrl+Shift+C the other row; Ctrl+V and Shift+Insert paste a number.
    void CopyRow(bool otherRow);
    void PasteFromClipboard();

    // The context menu (a right click, the Menu key or Shift+F10): the clipboard, the
    // operators on the word and the About box. Made at its first opening.
    void ShowContextMenu(const QPoint& globalPosition);

signals:
    // A pasted text that is not a number of the input radix; the window beeps.
    void PasteRefused();
    // A click on a radio button, or F5 or F6, while "Error" is latched: the input radix stays,
    // and so does the check; the window beeps.
    void RadixSwitchRefused();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void FormCreate();
    void FormDestroy();
    void ShowFormatOnHexRow();
    // Checks the radio button of the calculator's input radix.
    void ShowInputRadix();
    // Saves the window's position and the settings (SettingsStore::Save).
    void SaveSettings();
    // A disabled control gives up the keyboard focus; the window takes it, so the next
    // typed key reaches FormKeyPress.
    void DisableAndEnable(QWidget* control);
    // The clipboard keys and Ctrl+B; each returns whether the event was one of them.
    bool ShortcutPress(const QKeyEvent& event);
    bool ShortcutRelease(const QKeyEvent& event);
    QPoint KeyboardMenuPosition() const;
    // The panels: made, shown and placed; the window's size from those open (PlacePanels).
    void MakeBitsPanel();
    void ShowBitsPanel(bool open);
    // Shows or hides a panel and places the panels anew; a panel that hides with the keyboard
    // gives it back to the window.
    void SetPanelVisible(QWidget* panel, bool visible);
    void ArrangePanels();
    // Draws what the calculator shows in the bits panel.
    void ShowWordInPanel(const DisplayState& shown);
    // Saves the preferences' keys that changed; the first refusal is said once on standard
    // error.
    void SavePreferences();
    // The tape (Unit1Tape.cpp): the panel made and shown, the file read into the calculator's
    // tape, an entry appended, the file synchronised, a problem said once.
    void MakeTapePanel();
    void ShowTapePanel(bool open);
    void ShowTapeInPanel();
    void ReadTapeFile();
    void KeepTapeEntry(const TapeEntry& entry);
    void SyncTapeFile();
    void SayTapeProblem(const std::string& problem);

    // The settings file, worked out at creation: read at the start, saved when the settings
    // change, at the end of a window move and at exit.
    SettingsStore m_settingsStore;
    // Restarted by every step of a window move; its timeout saves the position.
    QTimer* m_moveSave = nullptr;
    std::unique_ptr<Calculator> m_calculator;
    TForm2* m_settingsDialog = nullptr;
    std::function<TForm2&()> m_settingsDialogMaker;
    ContextMenu* m_contextMenu = nullptr;
    // The preferences file, read at the start (it decides whether the panel is made before the
    // window shows), saved when a panel opens or closes.
    PreferencesStore m_preferencesStore;
    PanelPreferences m_preferences;
    bool m_preferencesRefusalShown = false;
    BitsPanel* m_bitsPanel = nullptr; // made at its first opening

    // The tape's file, made at its first read; the path given, or the default one.
    std::optional<QString> m_tapePath;
    std::optional<TapeFile> m_tapeFile;
    bool m_tapeFileRead = false;
    // This run's entries that the file does not hold (an append failed), oldest first: kept on
    // the tape when it is read anew, and appended then.
    std::vector<TapeEntry> m_unkeptEntries;
    // What was said on standard error of the tape's file: each problem once.
    std::vector<std::string> m_tapeProblemsSaid;
    QTimer* m_tapeSync = nullptr;     // synchronises an append that left the file pending
    TapePanel* m_tapePanel = nullptr; // made at its first opening
    bool m_shownOnce = false;

    // Ctrl+B is showing the bits until B is released.
    bool m_bitsKeyHeld = false;

    DisplayRow* m_decimalRow = nullptr;
    DisplayRow* m_hexRow = nullptr;
    QLabel* m_memoryIndicator = nullptr;
    QRadioButton* m_decimalRadio = nullptr;
    QRadioButton* m_hexRadio = nullptr;
    QPushButton* m_memoryRecallButton = nullptr;
    QPushButton* m_settingsButton = nullptr;
    QPushButton* m_letterButtons[6] = {};
};
