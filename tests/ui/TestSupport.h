// Helpers of the window tests: a main window with its settings dialog on a settings file in a
// temporary folder, and the clicks, keys and reads that the tests need.
#pragma once

#include "Language.h"
#include "SettingsFile.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <functional>
#include <memory>
#include <span>

namespace ui_test {

// Writes a settings file of the given bytes.
inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

inline QByteArray ToBytes(const StoredSettings& stored) {
    const auto bytes = FormatSettingsFile(stored);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

// The bytes of a settings file of seven fields as stored, in their order (Top, Left, widthMode,
// signBit, syncDecimal, roundToMinusInf, radix), valid or not.
inline QByteArray FieldBytes(std::initializer_list<int32_t> fields) {
    QByteArray bytes;
    for (const int32_t field : fields) {
        const auto bits = static_cast<uint32_t>(field);
        for (int i = 0; i < 4; ++i)
            bytes.append(static_cast<char>((bits >> (8 * i)) & 0xFFu));
    }
    return bytes;
}

inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline StoredSettings Parse(const QByteArray& bytes) {
    return ParseSettingsFile(
        std::as_bytes(std::span(bytes.constData(), static_cast<size_t>(bytes.size()))));
}

// The preferences file that the test windows use: "tavolin.ini" beside their settings file, so
// that a test that opens a panel leaves it open for no other test.
inline QString PreferencesPathBeside(const QString& settingsPath) {
    return QFileInfo(settingsPath).dir().filePath(QStringLiteral("tavolin.ini"));
}

// The tape's file that the test windows use: "tape" beside their settings file, so that a test's
// entries reach no other test.
inline QString TapePathBeside(const QString& settingsPath) {
    return QFileInfo(settingsPath).dir().filePath(QStringLiteral("tape"));
}

// The settings file of a test class: "tavolin.Def" in a temporary folder of its own.
class SettingsFolder {
public:
    // For a test's init(): the folder exists and holds no settings file, so each test starts
    // as a first start.
    void Clear() const {
        QVERIFY(m_folder.isValid());
        QFile::remove(m_path);
        QFile::remove(PreferencesPathBeside(m_path));
        QFile::remove(TapePathBeside(m_path));
    }

    // Writes the settings file that the next window reads.
    void Store(const StoredSettings& stored) const { WriteBytes(m_path, ToBytes(stored)); }

    const QString& Path() const { return m_path; }
    // Another file or folder in the temporary folder.
    QString FilePath(const QString& name) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
    const QString m_path = m_folder.filePath(QStringLiteral("tavolin.Def"));
};

// The language of the windows made while it lives: the default locale set to `locale` and the
// captions loaded for it as the program's start does; both undone at the end. Without one,
// the windows show the Japanese texts, as with no language set.
class CaptionLanguage {
public:
    explicit CaptionLanguage(const QLocale& locale) {
        QLocale::setDefault(locale);
        if (LoadCaptionLanguage(m_translator))
            m_installed = QCoreApplication::installTranslator(&m_translator);
    }
    ~CaptionLanguage() {
        if (m_installed)
            QCoreApplication::removeTranslator(&m_translator);
        QLocale::setDefault(m_previous);
    }
    CaptionLanguage(const CaptionLanguage&) = delete;
    CaptionLanguage& operator=(const CaptionLanguage&) = delete;

    bool IsEnglish() const { return m_installed; }

private:
    const QLocale m_previous;
    QTranslator m_translator;
    bool m_installed = false;
};

inline QLocale English() { return QLocale(QLocale::English, QLocale::UnitedStates); }
inline QLocale Japanese() { return QLocale(QLocale::Japanese, QLocale::Japan); }
// The locale of a test row that runs in English or in Japanese.
inline QLocale CaptionLocale(bool english) { return english ? English() : Japanese(); }

// When the settings dialog is made: with the main window, or at the first click of "設定", as
// the program makes it.
enum class DialogMade { First, AtFirstClick };

// The main window and its dialog, created in the program's order, shown and active.
class Windows {
public:
    explicit Windows(const QString& settingsPath, DialogMade made = DialogMade::First)
        : form1(std::make_unique<TForm1>(settingsPath, PreferencesPathBeside(settingsPath),
                                         TapePathBeside(settingsPath))) {
        if (made == DialogMade::First) {
            form2 = std::make_unique<TForm2>(form1.get());
            form1->SetSettingsDialog(form2.get());
        } else {
            form1->SetSettingsDialogMaker([this]() -> TForm2& {
                form2 = std::make_unique<TForm2>(form1.get());
                return *form2;
            });
        }
        form1->show();
        QApplication::setActiveWindow(form1.get());
        activated = QTest::qWaitForWindowActive(form1.get());
    }
    ~Windows() { Close(); }

    // Destroys both windows; the main window saves the settings file.
    void Close() {
        form2.reset();
        form1.reset();
    }

    template <typename T> T* Find(const char* name) const {
        return form1->findChild<T*>(QString::fromLatin1(name));
    }
    // A control by its name: one of the main window's own, or one of the dialog's (the
    // dialog has a "Label3" too).
    QWidget* Control(const QString& name, bool inDialog) const {
        if (inDialog)
            return form2->findChild<QWidget*>(name);
        return form1->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    }
    QPushButton* Button(const char* name) const { return Find<QPushButton>(name); }
    QRadioButton* Radio(const char* name) const { return Find<QRadioButton>(name); }
    QString Row1() const { return Find<QLabel>("Label1")->text(); }
    QString Row2() const { return Find<QLabel>("Label2")->text(); }
    QLabel* Indicator() const { return Find<QLabel>("Label3"); }

    void Click(const char* name) const { QTest::mouseClick(Button(name), Qt::LeftButton); }

    // Where a typed key goes: the focused control, or the window when none has the focus.
    QWidget* KeyTarget() const {
        QWidget* focused = QApplication::focusWidget();
        return focused != nullptr ? focused : form1.get();
    }

    // Types each character as a key of that text, delivered as the system delivers it.
    void Type(const QString& text) const {
        for (const QChar character : text)
            TypeKey(Qt::Key_unknown, QString(character));
    }
    void TypeKey(Qt::Key key, const QString& text = {}) const {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(KeyTarget(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(KeyTarget(), &release);
    }

    // Opens the settings dialog with the "設定" button; `act` runs while it is shown and
    // closes it. A failure on the way closes it too, so that the test ends.
    void WithDialog(const std::function<void(TForm2&)>& act) const {
        bool ran = false;
        QTimer::singleShot(0, form1.get(), [&] {
            auto* dialog = qobject_cast<TForm2*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            const auto close = qScopeGuard([dialog] {
                if (dialog->isVisible())
                    dialog->reject();
            });
            QTRY_VERIFY(QApplication::activeWindow() == dialog);
            ran = true;
            act(*dialog);
        });
        Click("Button31");
        QVERIFY(ran);
        QVERIFY(!form2->isVisible());
        // The window manager's part: the main window is active again.
        QApplication::setActiveWindow(form1.get());
        QTRY_VERIFY(QApplication::activeWindow() == form1.get());
    }

    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm2> form2;
    bool activated = false;
};

// The control of the window named as the current data row stands at geometry, with caption
// when it is not null: the check of a window's layout against the design's table.
inline void CheckPlaced(const QWidget& window, const QRect& geometry, const QString& caption) {
    const auto* control = window.findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control != nullptr);
    QCOMPARE(control->geometry(), geometry);
    if (!caption.isNull())
        QCOMPARE(qobject_cast<const QAbstractButton*>(control)->text(), caption);
}

} // namespace ui_test
