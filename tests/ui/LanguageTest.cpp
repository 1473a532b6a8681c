// The captions' language: the design's Japanese in a Japanese locale and with no language set,
// English in any other; the symbols, the rows, "Error" and the title stay; the English fits
// the controls; tooltips and accessible names follow the captions.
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

    void Captions_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("english");
        QTest::newRow("no language (C)") << QLocale::c() << false;
        QTest::newRow("Japanese") << QLocale(QLocale::Japanese, QLocale::Japan) << false;
        QTest::newRow("English") << ui_test::English() << true;
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << true;
    }

    // Every translated caption of both windows in the locale's language; the keypad's
    // symbols, the title, the rows and "Error" the same in every language.
    void Captions() {
        QFETCH(QLocale, locale);
        QFETCH(bool, english);
        const CaptionLanguage language(locale);
        QCOMPARE(language.IsEnglish(), english);
        Windows windows(m_settings.Path());
        QWidget* dialog = windows.form2.get();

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
        for (const Case& row : cases) {
            QWidget* parent = row.inDialog ? dialog : static_cast<QWidget*>(windows.form1.get());
            QWidget* control = parent->findChild<QWidget*>(QString::fromLatin1(row.name));
            QVERIFY2(control != nullptr, row.name);
            QString caption;
            if (const auto* button = qobject_cast<QAbstractButton*>(control))
                caption = button->text();
            else if (const auto* label = qobject_cast<QLabel*>(control))
                caption = label->text();
            else if (const auto* box = qobject_cast<QGroupBox*>(control))
                caption = box->title();
            QCOMPARE(caption, QString::fromUtf8(english ? row.english : row.japanese));
        }
        QCOMPARE(dialog->windowTitle(),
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
    // set, English with the English captions, with no Japanese letter left over.
    void TooltipsAndNamesFollow_data() {
        QTest::addColumn<bool>("english");
        QTest::newRow("Japanese") << false;
        QTest::newRow("English") << true;
    }

    void TooltipsAndNamesFollow() {
        QFETCH(bool, english);
        const CaptionLanguage language(english ? ui_test::English() : QLocale::c());
        Windows windows(m_settings.Path());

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
            {"RadioButton2", false, "16進: 16進で入力 (数字 0〜9 と A〜F)", "16進入力", "Hex: hexadecimal input (digits 0 to 9 and A to F)", "hexadecimal input"},
            {"Label3", false, "メモリー使用中", "メモリー使用中", "memory in use", "memory in use"},
            {"CheckBox1", true, "符号ビット: ワードを2の補数で読む", "符号ビットを使う", "Sign bit: the words are two's complement", "sign bit"},
            {"Button2", true, "キャンセル: 設定を元のままにする", "キャンセル", "Cancel: keep the settings as they were", "Cancel"},
        };
        // clang-format on
        for (const Case& row : cases) {
            QWidget* parent = row.inDialog ? static_cast<QWidget*>(windows.form2.get())
                                           : static_cast<QWidget*>(windows.form1.get());
            QWidget* control = parent->findChild<QWidget*>(QString::fromLatin1(row.name));
            QVERIFY2(control != nullptr, row.name);
            QCOMPARE(control->toolTip(),
                     QString::fromUtf8(english ? row.englishTip : row.japaneseTip));
            QCOMPARE(control->accessibleName(),
                     QString::fromUtf8(english ? row.englishName : row.japaneseName));
        }

        // Every tooltip and name of both windows is in the language: in English none is left
        // untranslated.
        // (The dialog is a child of the main window: the main window's own controls are its
        // direct children.)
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

    // Each English caption fits its control at the design's size.
    void EnglishCaptionsFit() {
        const CaptionLanguage language(ui_test::English());
        QVERIFY(language.IsEnglish());
        Windows windows(m_settings.Path());
        struct Case {
            const char* name;
            bool inDialog;
        };
        // clang-format off
        const Case translated[] = {
            {"RadioButton1", false}, {"RadioButton2", false}, {"Button31", false},
            {"GroupBox1", true}, {"Label1", true}, {"Label2", true}, {"Label3", true},
            {"CheckBox1", true}, {"CheckBox2", true}, {"CheckBox3", true},
            {"Button1", true}, {"Button2", true},
        };
        // clang-format on
        for (const Case& row : translated) {
            QWidget* parent = row.inDialog ? static_cast<QWidget*>(windows.form2.get())
                                           : static_cast<QWidget*>(windows.form1.get());
            const QWidget* control = parent->findChild<QWidget*>(QString::fromLatin1(row.name));
            QVERIFY2(control != nullptr, row.name);
            const int needed = CaptionWidth(*control);
            QVERIFY2(needed > 0 && needed <= control->width(),
                     qPrintable(QStringLiteral("%1 needs %2 of %3 pixels")
                                    .arg(QString::fromLatin1(row.name))
                                    .arg(needed)
                                    .arg(control->width())));
        }
    }

private:
    ui_test::SettingsFolder m_settings;
};

int RunLanguageTests(int argc, char** argv) {
    LanguageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "LanguageTest.moc"
