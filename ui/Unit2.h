// The settings dialog: the number format and the three word options, shown modally by the
// main window's "設定" button.
#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;
class QRadioButton;

class TForm2 : public QDialog {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);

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

private:
    void FormCreate();

    QRadioButton* m_radioButtons[7] = {};
    QCheckBox* m_checkBoxes[3] = {};
    QPushButton* m_button1 = nullptr;
    QPushButton* m_button2 = nullptr;
};
