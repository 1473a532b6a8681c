// Program entry: the application object, the quit requests from outside, the two windows in
// their order, the message loop, and the one message for an exception that escapes them.
#include "Application.h"
#include "QuitRequests.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QMessageBox>

#include <exception>

int main(int argc, char* argv[]) {
    TavolinApplication application(argc, argv);
    // Outlives the windows, so that a signal during the save at exit is caught too.
    QuitRequests quitRequests;
    try {
        TForm1 form1;
        TForm2 form2(&form1);
        form1.SetSettingsDialog(&form2);
        quitRequests.WatchWindow(form1);
        quitRequests.WatchWindow(form2);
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
