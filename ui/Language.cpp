// The choice of the captions' language and the load of the English captions.
#include "Language.h"

#include <QTranslator>

namespace {

// Whether a language tag ("ja", "ja-JP", "ja-Jpan-JP") is of the language `code`.
bool IsLanguage(const QString& tag, QLatin1String code) {
    return tag.startsWith(code) && (tag.size() == code.size() || tag.at(code.size()) == u'-');
}

} // namespace

bool WantsEnglishCaptions(const QStringList& uiLanguages) {
    if (uiLanguages.isEmpty())
        return false;
    for (const QString& language : uiLanguages) {
        if (language == QLatin1String("C") || IsLanguage(language, QLatin1String("ja")))
            return false;
        if (IsLanguage(language, QLatin1String("en")))
            return true;
    }
    return true;
}

bool LoadCaptionLanguage(QTranslator& translator, const QLocale& locale) {
    // The English captions are built into the program from desktop/tavolin_en.ts.
    return WantsEnglishCaptions(locale.uiLanguages()) &&
           translator.load(QStringLiteral(":/i18n/tavolin_en.qm"));
}
