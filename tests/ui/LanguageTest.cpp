// The captions' language: the design's Japanese in a Japanese locale and with no language set,
// English in any other; the symbols, the rows, "Error" and the title stay; the English fits
// the controls; tooltips and accessible names follow the captions.
#include "RunTests.h"
#include "TestSupport.h"

#include <QAccessible>
#include <QGroupBox>

using ui_test::CaptionLanguage;
using ui_test::Windows;

namespace {

// Whether a text holds Japanese letters (kana or kanji). The full-width symbols of the
// keypad ("＋", "７") are not letters: they stay in English too.
bool HasJapaneseLetters(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3040 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF))
            return true;
    }
    return false;
}

// A caption's width inside its control: the text, and for a radio button or check box its
// indicator and the space after it.
int CaptionWidth(const QWidget& control) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        const int text = button->fontMetrics().horizontalAdvance(button->text());
        if (qobject_cast<const QPushButton*>(button) != nullptr)
            return text + 4; // a margin on each side of the text
        return button->sizeHint().width();
    }
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->fontMetrics().horizontalAdvance(label->text());
    if (const auto* box = qobject_cast<const QGroupBox*>(&control))
        return box->fontMetrics().horizontalAdvance(box->title());
    return 0;
}

} // namespace

class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_settings.Clear(); }

    void Choice_data() {
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<bool>("english");
        // clang-format off
        QTest::newRow("no language") << QStringList{} << false;
        QTest::newRow("C and POSIX") << QStringList{"C"} << false;
        QTest::newRow("Japanese") << QStringList{"ja-JP", "ja-Jpan-JP", "ja"} << false;
        QTest::newRow("English") << QStringList{"en-US", "en-Latn-US", "en"} << true;
        QTest::newRow("German") << QStringList{"de-DE", "de-Latn-DE", "de"} << true;
        QTest::newRow("French, then Japanese") << QStringList{"fr", "ja", "ja-JP"} << false;
        QTest::newRow("English, then Japanese") << QStringList{"en", "ja"} << true;
        QTest::newRow("Japanese, then English") << QStringList{"ja", "en"} << false;
        QTest::newRow("Jamaican is not Japanese") << QStringList{"jam"} << true;
        // clang-format on
    }

    // The first of the user's languages that is Japanese or English decides; C is Japanese.
    void Choice() {
        QFETCH(QStringList, languages);
        QFETCH(bool, english);
        QCOMPARE(WantsEnglishCaptions(languages), english);
    }

    // Every translated caption of both windows in the locale's language; the keypad's
    // symbols the same in every language. One row per locale and control.
    void Captions_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inDialog");
        QTest::addColumn<QString>("caption");
        struct Locale {
            const char* name;
            QLocale locale;
            bool english;
        };
        const Locale locales[] = {
            {"no language (C)", QLocale::c(), false},
            {"Japanese", QLocale(QLocale::Japanese, QLocale::Japan), false},
            {"English", ui_test::English(), true},
            {"German", QLocale(QLocale::German, QLocale::Germany), true},
        };
        struct Case {
            const char* name;
            bool inDialog;
            const char* japanese;
            const char* english;
        };
        // clang-format off
        const Case cases[] = {
            {"RadioButton1", false, "10進", "Dec"},
            {"RadioButton2", false, "16進", "Hex"},
            {"Button31", false, "設定", "Set"},
            {"GroupBox1", true, "桁数指定", "Digits"},
            {"Label1", true, "整数", "Int"},
            {"Label2", true, "固定小数", "Fixed"},
            {"Label3", true, "浮動小数", "Float"},
            {"CheckBox1", true, "符号ビット", "Sign bit"},
            {"CheckBox2", true, "10進を同期", "Sync dec"},
            {"CheckBox3", true, "丸めは負の無限大方向", "Round toward −∞"},
            {"Button1", true, "ＯＫ", "OK"},
            {"Button2", true, "キャンセル", "Cancel"},
            // The same in both languages.
            {"Button8", false, "７", "７"},
            {"Button17", false, "＋", "＋"},
            {"Button22", false, "√", "√"},
            {"Button23", false, "+/-", "+/-"},
            {"Button25", false, "MR", "MR"},
            {"Button29", false, "AC", "AC"},
            {"Button11", false, "Ａ", "Ａ"},
            {"RadioButton6", true, "4:4", "4:4"},
            {"RadioButton7", true, "40", "40"},
        };
        // clang-format on
        for (const Locale& locale : locales) {
            for (const Case& row : cases) {
                QTest::addRow("%s, %s", locale.name, row.name)
                    << locale.locale << locale.english << QString::fromLatin1(row.name)
                    << row.inDialog
                    << QString::fromUtf8(locale.english ? row.english : row.japanese);
            }
        }
    }

    void Captions() {
        QFETCH(QLocale, locale);
        QFETCH(bool, english);
        QFETCH(QString, name);
        QFETCH(bool, inDialog);
        QFETCH(QString, caption);
        const CaptionLanguage language(locale);
        QCOMPARE(language.IsEnglish(), english);
        Windows windows(m_settings.Path());
        const QWidget* control = windows.Control(name, inDialog);
        QVERIFY(control != nullptr);
        QString shown;
        if (const auto* button = qobject_cast<const QAbstractButton*>(control))
            shown = button->text();
        else if (const auto* label = qobject_cast<const QLabel*>(control))
            shown = label->text();
        else if (const auto* box = qobject_cast<const QGroupBox*>(control))
            shown = box->title();
        QCOMPARE(shown, caption);
    }

    void TitlesAndRows_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("english");
        QTest::newRow("no language (C)") << QLocale::c() << false;
        QTest::newRow("Japanese") << QLocale(QLocale::Japanese, QLocale::Japan) << false;
        QTest::newRow("English") << ui_test::English() << true;
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << true;
    }

    // The dialog's title follows the language; the main window's title, the rows and "Error"
    // stay the same in every language.
    void TitlesAndRows() {
        QFETCH(QLocale, locale);
        QFETCH(bool, english);
        const CaptionLanguage language(locale);
        Windows windows(m_settings.Path());
        QCOMPARE(windows.form2->windowTitle(),
                 english ? QStringLiteral("Settings") : QStringLiteral("設定"));
        QCOMPARE(windows.form1->windowTitle(), QStringLiteral("Tavolin ver.1.00 rel.3"));
        QCOMPARE(windows.Row1(), QString::fromLatin1(kTitleText));
        QCOMPARE(windows.Row2(), QString::fromLatin1(kCreditText));
        windows.Type(QStringLiteral("1/0"));
        windows.TypeKey(Qt::Key_Return);
        QCOMPARE(windows.Row1(), QStringLiteral("Error"));
        QCOMPARE(windows.Row2(), QStringLiteral("Error"));
    }

    // Tooltips and accessible names speak the captions' language: Japanese with no language
    // set, English with the English captions.
    void TooltipsAndNames_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inDialog");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("accessibleName");
        struct Case {
            const char* name;
            bool inDialog;
            const char* japaneseTip;
            const char* japaneseName;
            const char* englishTip;
            const char* englishName;
        };
        // clang-format off
        const Case cases[] = {
            {"Button25", false, "MR: メモリー呼び出し (キー \\)", "メモリー呼び出し", "MR: memory recall (key \\)", "memory recall"},
            {"Button8", false, "7 (キー 7)", "7", "7 (key 7)", "seven"},
            {"Button11", false, "A (キー A)", "16進の A", "A (key A)", "hex digit A"},
            {"RadioButton2", false, "16進: 16進で入力 (数字 0〜9 と A〜F、F5)", "16進入力", "Hex: hexadecimal input (digits 0 to 9 and A to F, F5)", "hexadecimal input"},
            {"Label3", false, "メモリー使用中", "メモリー使用中", "memory in use", "memory in use"},
            {"CheckBox1", true, "符号ビット: ワードを2の補数で読む", "符号ビットを使う", "Sign bit: the words are two's complement", "sign bit"},
            {"Button2", true, "キャンセル: 設定を元のままにする", "キャンセル", "Cancel: keep the settings as they were", "Cancel"},
        };
        // clang-format on
        for (const bool english : {false, true}) {
            for (const Case& row : cases) {
                QTest::addRow("%s, %s", english ? "English" : "Japanese", row.name)
                    << english << QString::fromLatin1(row.name) << row.inDialog
                    << QString::fromUtf8(english ? row.englishTip : row.japaneseTip)
                    << QString::fromUtf8(english ? row.englishName : row.japaneseName);
            }
        }
    }

    void TooltipsAndNames() {
        QFETCH(bool, english);
        QFETCH(QString, name);
        QFETCH(bool, inDialog);
        QFETCH(QString, tip);
        QFETCH(QString, accessibleName);
        const CaptionLanguage language(english ? ui_test::English() : QLocale::c());
        Windows windows(m_settings.Path());
        const QWidget* control = windows.Control(name, inDialog);
        QVERIFY(control != nullptr);
        QCOMPARE(control->toolTip(), tip);
        QCOMPARE(control->accessibleName(), accessibleName);
    }

    void NothingLeftUntranslated_data() {
        QTest::addColumn<bool>("english");
        QTest::newRow("Japanese") << false;
        QTest::newRow("English") << true;
    }

    // Every tooltip and name of both windows is in the language: in English none is left
    // untranslated, in Japanese none is English only.
    void NothingLeftUntranslated() {
        QFETCH(bool, english);
        const CaptionLanguage language(english ? ui_test::English() : QLocale::c());
        Windows windows(m_settings.Path());
        // The dialog is a child of the main window: the main window's own controls are its
        // direct children.
        QList<QWidget*> controls =
            windows.form1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        controls += windows.form2->findChildren<QWidget*>();
        int checked = 0;
        for (const QWidget* control : controls) {
            const QString texts = control->toolTip() + control->accessibleName();
            if (texts.isEmpty())
                continue;
            ++checked;
            QVERIFY2(HasJapaneseLetters(texts) != english, qPrintable(texts));
        }
        QCOMPARE(checked, 36 + 16); // the main window's controls, the dialog's
    }

    void EnglishCaptionsFit_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inDialog");
        // clang-format off
        QTest::newRow("RadioButton1") << QStringLiteral("RadioButton1") << false;
        QTest::newRow("RadioButton2") << QStringLiteral("RadioButton2") << false;
        QTest::newRow("Button31") << QStringLiteral("Button31") << false;
        QTest::newRow("GroupBox1") << QStringLiteral("GroupBox1") << true;
        QTest::newRow("Label1") << QStringLiteral("Label1") << true;
        QTest::newRow("Label2") << QStringLiteral("Label2") << true;
        QTest::newRow("Label3") << QStringLiteral("Label3") << true;
        QTest::newRow("CheckBox1") << QStringLiteral("CheckBox1") << true;
        QTest::newRow("CheckBox2") << QStringLiteral("CheckBox2") << true;
        QTest::newRow("CheckBox3") << QStringLiteral("CheckBox3") << true;
        QTest::newRow("Button1") << QStringLiteral("Button1") << true;
        QTest::newRow("Button2") << QStringLiteral("Button2") << true;
        // clang-format on
    }

    // Each English caption fits its control at the design's size.
    void EnglishCaptionsFit() {
        QFETCH(QString, name);
        QFETCH(bool, inDialog);
        const CaptionLanguage language(ui_test::English());
        QVERIFY(language.IsEnglish());
        Windows windows(m_settings.Path());
        const QWidget* control = windows.Control(name, inDialog);
        QVERIFY(control != nullptr);
        const int needed = CaptionWidth(*control);
        QVERIFY2(needed > 0 && needed <= control->width(),
                 qPrintable(QStringLiteral("%1 needs %2 of %3 pixels")
                                .arg(name)
                                .arg(needed)
                                .arg(control->width())));
    }

private:
    ui_test::SettingsFolder m_settings;
};

int RunLanguageTests(int argc, char** argv) {
    LanguageTest test;
    return ui_test::RunTests(test, argc, argv);
}

#include "LanguageTest.moc"
