// Runs the window tests on the offscreen platform under the program's own application
// object.
#include "Application.h"
#include "RunTests.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

int RunMainWindowTests(int argc, char** argv);
int RunSettingsDialogTests(int argc, char** argv);
int RunSettingsFileTests(int argc, char** argv);
int RunSettingsLocationTests(int argc, char** argv);
int RunSettingsSaveTests(int argc, char** argv);
int RunStartupTests(int argc, char** argv);
int RunShortcutsTests(int argc, char** argv);
int RunContextMenuTests(int argc, char** argv);
int RunKeyboardTests(int argc, char** argv);
int RunLookTests(int argc, char** argv);
int RunProgramTests(int argc, char** argv);
int RunDesktopTests(int argc, char** argv);
int RunLanguageTests(int argc, char** argv);
int RunBitsPanelTests(int argc, char** argv);
int RunBitsPanelWindowTests(int argc, char** argv);
int RunTapePanelTests(int argc, char** argv);
int RunTapeWindowTests(int argc, char** argv);
int RunKeyTranslationTests(int argc, char** argv);

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TavolinApplication application(argc, argv);
    // The windows read and write the preferences in a configuration folder of the run's own,
    // and the tape in a state folder of its own, never the user's: a panel that the user keeps
    // open, or the user's tape, changes no test, and no test writes the user's tape.
    const QTemporaryDir configHome;
    const QTemporaryDir stateHome;
    if (!configHome.isValid() || !stateHome.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    qputenv("XDG_STATE_HOME", QFile::encodeName(stateHome.path()));
    int failures = 0;
    for (auto run : {RunSettingsFileTests, RunSettingsLocationTests, RunSettingsSaveTests,
                     RunMainWindowTests, RunSettingsDialogTests, RunStartupTests, RunShortcutsTests,
                     RunContextMenuTests, RunKeyboardTests, RunLookTests, RunProgramTests,
                     RunDesktopTests, RunLanguageTests, RunBitsPanelTests, RunBitsPanelWindowTests,
                     RunTapePanelTests, RunTapeWindowTests, RunKeyTranslationTests}) {
        failures += run(argc, argv);
    }
    if (ui_test::classesRun == 0) {
        std::fputs("ui_tests: no test function of that name\n", stderr);
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
