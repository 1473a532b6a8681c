// The main window: its construction, the start and the end (the settings file read and saved),
// and the handlers that the design names, which forward every action to the calculator core.
#include "Unit1.h"

#include "Unit2.h"

#include <QApplication>
#include <QFile>
#include <QMoveEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

// How long the window must stand still after a move before its position is saved.
constexpr int kMoveSaveDelay = 500;

} // namespace

TForm1::TForm1(const QString& settingsPath, const QString& preferencesPath,
               const std::optional<QString>& tapePath, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_settingsStore(settingsPath), m_calculator(std::make_unique<Calculator>(*this)),
      m_preferencesStore(QFile::encodeName(preferencesPath).toStdString()), m_tapePath(tapePath) {
    m_moveSave = new QTimer(this);
    m_moveSave->setSingleShot(true);
    m_moveSave->setInterval(kMoveSaveDelay);
    connect(m_moveSave, &QTimer::timeout, this, &TForm1::SaveSettings);
    BuildControls();
    FormCreate();
}

TForm1::~TForm1() { FormDestroy(); }

void TForm1::FormCreate() {
    StoredSettings stored = m_settingsStore.Load();
    if (!IsTitleBarOnScreen(stored.top, stored.left, width())) {
        stored.top = 0;
        stored.left = 0;
    }

    // A stored input radix of 16 starts as a click on "16進" would leave the window; the core
    // sends the switch and AC itself.
    m_calculator->Start(stored.settings);
    ShowInputRadix();
    ShowFormatOnHexRow();
    setWindowTitle(QString::fromLatin1(kTitleText));
    move(stored.left, stored.top);
    m_memoryRecallButton->setEnabled(false);
    // A panel remembered open is made now, before the window shows, without a save.
    m_preferences = m_preferencesStore.Load();
    if (m_preferences.bits)
        ShowBitsPanel(true);
    if (m_preferences.tape)
        ShowTapePanel(true);
}

void TForm1::FormDestroy() {
    SaveSettings();
    SyncTapeFile();
}

void TForm1::SaveSettings() {
    StoredSettings stored;
    stored.top = y();
    stored.left = x();
    stored.settings = m_calculator->CurrentSettings();
    m_settingsStore.Save(stored);
}

void TForm1::DisableAndEnable(QWidget* control) {
    control->setEnabled(false);
    control->setEnabled(true);
    setFocus(Qt::OtherFocusReason);
}

void TForm1::FormKeyPress(QWidget*, char key) {
    if (const std::optional<CommandCode> code = MapKey(key))
        m_calculator->ExecuteCommand(*code);
}

void TForm1::Button1Click(QPushButton* sender, CommandCode tag) {
    DisableAndEnable(sender);
    m_calculator->ExecuteCommand(tag);
}

void TForm1::Button1KeyPress(QPushButton* sender, char key) {
    DisableAndEnable(sender);
    FormKeyPress(sender, key);
}

// The click has checked the button already; while "Error" is latched the core drops the
// switch, and the check goes back to the input radix in force, with a beep.
void TForm1::RadioButton1Click(QRadioButton* sender, int tag) {
    DisableAndEnable(sender);
    m_calculator->ExecuteCommand(tag == 10 ? Command::DecimalInput : Command::HexInput);
    if (m_calculator->CurrentSettings().radix != tag) {
        QApplication::beep();
        emit RadixSwitchRefused();
    }
    ShowInputRadix();
    SaveSettings();
}

void TForm1::ShowInputRadix() {
    (m_calculator->CurrentSettings().radix == 16 ? m_hexRadio : m_decimalRadio)->setChecked(true);
}

void TForm1::RadioButton1KeyPress(QRadioButton* sender, char key) {
    DisableAndEnable(sender);
    FormKeyPress(sender, key);
}

// Centre the dialog, load the settings and show it; after OK the calculator takes the chosen
// settings, fits its registers and redraws; then the button gives the focus back.
void TForm1::Button31Click() {
    // The program gives a maker: the dialog is made at the first click.
    if (m_settingsDialog == nullptr && m_settingsDialogMaker)
        m_settingsDialog = &m_settingsDialogMaker();
    if (m_settingsDialog != nullptr) {
        m_settingsDialog->CentreOver(*this);
        if (const std::optional<Settings> chosen =
                m_settingsDialog->Ask(m_calculator->CurrentSettings())) {
            m_calculator->AcceptSettings(*chosen);
            ShowFormatOnHexRow();
            SaveSettings();
        }
    }
    DisableAndEnable(m_settingsButton);
}

void TForm1::Label2MouseDown() { m_calculator->ShowBitView(); }

void TForm1::Label2MouseUp() { m_calculator->EndBitView(); }

// A move is saved once the window has stood still for kMoveSaveDelay, not at every step.
void TForm1::moveEvent(QMoveEvent* event) {
    m_moveSave->start();
    QWidget::moveEvent(event);
}
