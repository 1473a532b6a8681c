// Program entry: the application object, the captions' language, the quit requests from outside,
// the main window and the maker of its settings dialog, the message loop, and the one message
// for an exception that escapes them.
#include "Application.h"
#include "Language.h"
#include "QuitRequests.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QMessageBox>
#include <QTranslator>

#include <exception>
#include <memory>

int main(int argc, char* argv[]) {
    TavolinApplication application(argc, argv);
    // English captions on a desktop in any language but Japanese; made before the windows.
    QTranslator english;
    if (LoadCaptionLanguage(english))
        application.installTranslator(&english);
    // Outlives the windows, so that a signal during the save at exit is caught too.
    QuitRequests quitRequests;
    try {
        TForm1 form1;
        // The settings dialog is made hidden at the first click of "設定", not before the
        // main window shows; nothing that the user sees changes. Destroyed before form1.
        std::unique_ptr<TForm2> form2;
        form1.SetSettingsDialogMaker([&]() -> TForm2& {
            form2 = std::make_unique<TForm2>(&form1);
            quitRequests.WatchWindow(*form2);
            return *form2;
        });
        quitRequests.WatchWindow(form1);
        form1.show();
        application.exec();
        application.RethrowPending();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, QString::fromLatin1(kTitleText),
                              QString::fromLocal8Bit(error.what()));
    } catch (...) {
        QMessageBox::critical(nullptr, QString::fromLatin1(kTitleText),
                              QStringLiteral("Unknown error."));
    }
    return 0;
}
