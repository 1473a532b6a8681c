// The language of the windows' captions: the design's Japanese, or English for a desktop in
// any other language.
#pragma once

#include <QLocale>
#include <QStringList>

class QTranslator;

// Whether the captions are English for a desktop whose languages, most preferred first, are
// `uiLanguages` (as QLocale::uiLanguages() gives them: "en-US", "ja", "C"). The first that is
// Japanese or English decides; "C" (no language set, the C and POSIX locales) counts as
// Japanese. A list with neither ("de-DE", "fr") is English, an empty one Japanese.
bool WantsEnglishCaptions(const QStringList& uiLanguages);

// Loads the English captions into `translator` when the locale's languages want them, for the
// caller to install before the windows are made. Returns whether it did.
bool LoadCaptionLanguage(QTranslator& translator, const QLocale& locale = QLocale());
