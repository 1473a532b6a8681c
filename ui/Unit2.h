// The settings dialog: the number format and the three word options, shown modally by the
// main window's "設定" button.
#pragma once

#include "Calculator.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QPushButton;
class QRadioButton;

class TForm2 : public QDialog {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);

    // Moves the dialog to the centre of owner, by the outer sizes of both, halves cut toward
    // zero. A dialog not yet shown has no frame of its own: it is taken to have owner's.
    void CentreOver(const QWidget& owner);

    // Shows the dialog modally with current loaded: the radio button of its widthMode, the
    // three options checked as set and enabled as its format allows. Gives the settings chosen
    // when it closes with OK (the input radix as in current), nothing after Cancel.
    std::optional<Settings> Ask(const Settings& current);

    // The seven format radio buttons; a button's position is the widthMode it stands for.
    QRadioButton* FormatButton(int widthMode) const { return m_radioButtons[widthMode]; }
    // CheckBox1 to CheckBox3: signBit, syncDecimal, roundToMinusInf.
    QCheckBox* OptionBox(int index) const { return m_checkBoxes[index]; }
    QPushButton* OkButton() const { return m_button1; }

    // Shows the dialog modally; true when it closed with OK.
    bool ShowModal();

    // Event handlers, named after their controls and events.
    void FormActivate();
    void RadioButton1Click(QRadioButton* sender, int tag);
    void CheckBox1Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void Load(const Settings& current);
    Settings Chosen(const Settings& current) const;
    // The enabling rule: the floating format offers no word options; a word format offers
    // them, the rounding only together with the sign bit. A disabled box keeps its state.
    void EnableOptions(bool floating);
    void PutTabStopOnCheckedFormat();

    QRadioButton* m_radioButtons[WordFormat::kFloatingMode + 1] = {};
    QCheckBox* m_checkBoxes[3] = {};
    QPushButton* m_button1 = nullptr;
    QPushButton* m_button2 = nullptr;
};
