// Program entry: the command line, the application object, the captions' language, the quit
// requests from outside, the main window and the maker of its settings dialog, the message loop,
// and the one message for an exception that escapes them.
#include "Application.h"
#include "CommandLine.h"
#include "Language.h"
#include "QuitRequests.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QMessageBox>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>

namespace {

QtMessageHandler g_qtMessages = nullptr;

// While the application object is made: a display that is named but cannot be reached makes
// Qt's platform plugin end the program with a fatal message, which would abort it. The program
// says so in one line, after Qt's own messages, and exits with status 1 instead.
void StartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        g_qtMessages(type, context, message);
        return;
    }
    const QByteArray display = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                                   ? qgetenv("DISPLAY")
                                   : qgetenv("WAYLAND_DISPLAY");
    std::fprintf(stderr, "tavolin: cannot open the window on the display \"%s\"\n",
                 display.constData());
    std::_Exit(1);
}

} // namespace

int main(int argc, char* argv[]) {
    // The command line is read before the application object, which needs a display.
    const QStringList arguments = ArgumentList(argc, argv);
    if (const std::optional<int> status = AnswerCommandLine(arguments, stdout, stderr))
        return *status;
    if (!HasDisplay(arguments)) {
        std::fputs("tavolin: no display to open the window on: DISPLAY and WAYLAND_DISPLAY "
                   "are not set\n",
                   stderr);
        return 1;
    }
    // On X11 the display is tried first: a display that cannot be opened then gets this one
    // line alone, without the platform plugin's own failure before it.
    auto trial = std::make_unique<XDisplayTrial>(arguments);
    if (const std::optional<QByteArray>& display = trial->Unreachable()) {
        std::fprintf(stderr, "tavolin: cannot open the window on the display \"%s\"\n",
                     display->constData());
        return 1;
    }
    g_qtMessages = qInstallMessageHandler(StartupMessage);
    TavolinApplication application(argc, argv);
    qInstallMessageHandler(g_qtMessages);
    trial.reset(); // the application object holds a connection of its own now
    // English captions on a desktop in any language but Japanese; made before the windows.
    QTranslator english;
    if (LoadCaptionLanguage(english))
        QCoreApplication::installTranslator(&english);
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
        QApplication::exec();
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
