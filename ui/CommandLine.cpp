// The command line: the program's two options, Qt's own options and the check for a display.
#include "CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>

namespace {

constexpr char kHelpText[] =
    "Usage: tavolin [OPTION]\n"
    "Programmer's calculator in decimal and hexadecimal: opens its window, where every value\n"
    "shows on two rows at once, in decimal and in hexadecimal.\n"
    "\n"
    "Options:\n"
    "  -h, --help     print this text and exit\n"
    "  -v, --version  print the version and exit\n"
    "\n"
    "Qt's own options, such as -style NAME, -platform NAME and -reverse, are taken as in\n"
    "every Qt program. The calculator's settings are chosen in its window and kept in its\n"
    "settings file; the manual page tavolin(1) tells where.\n";

// Qt's own options, which QGuiApplication, QApplication and the X11 platform plugin take out
// of the arguments: those followed by a value, then those that stand alone.
// clang-format off
constexpr const char* kQtValueOptions[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "session", "qmljsdebugger",
    "qwindowgeometry", "geometry", "qwindowtitle", "title", "qwindowicon", "icon",
    "display", "name", "visual", "style", "stylesheet"};
// clang-format on
constexpr const char* kQtFlagOptions[] = {"reverse", "widgetcount", "sync", "nograb", "dograb"};

void AddQtOptions(QCommandLineParser& parser) {
    QList<QCommandLineOption> options;
    for (const char* name : kQtValueOptions)
        options.append(
            QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    for (const char* name : kQtFlagOptions)
        options.append(QCommandLineOption(QString::fromLatin1(name)));
    for (QCommandLineOption& option : options) {
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

} // namespace

QStringList ArgumentList(int argc, char** argv) {
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

std::optional<int> AnswerCommandLine(const QStringList& arguments, std::FILE* out, std::FILE* err) {
    // Most starts have no argument: then nothing is parsed.
    if (arguments.size() <= 1)
        return std::nullopt;
    QCommandLineParser parser;
    // Qt's options are written with one dash ("-style fusion"), the program's with one or two.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    AddQtOptions(parser);
    if (!parser.parse(arguments)) {
        // Qt's sentence ("Unknown option 'x'.") as a clause of the one line.
        QString error = parser.errorText();
        if (error.endsWith(u'.'))
            error.chop(1);
        if (!error.isEmpty())
            error[0] = error[0].toLower();
        std::fprintf(err, "tavolin: %s (tavolin --help lists the options)\n", qPrintable(error));
        return 2;
    }
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        std::fputs(kHelpText, out);
        return 0;
    }
    if (parser.isSet(version)) {
        std::fputs("tavolin " TAVOLIN_VERSION "\n", out);
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(err,
                     "tavolin: unexpected argument '%s': the program takes no file or "
                     "number (tavolin --help lists the options)\n",
                     qPrintable(parser.positionalArguments().constFirst()));
        return 2;
    }
    return std::nullopt;
}

bool HasDisplay(const QStringList& arguments) {
    for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        if (!qEnvironmentVariableIsEmpty(variable))
            return true;
    }
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("-platform") || argument == QLatin1String("--platform"))
            return true;
    }
    return false;
}
