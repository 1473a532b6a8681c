// The command line: the program's two options, Qt's own options and the check for a display.
#include "CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>

#include <xcb/xcb.h>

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

// An unknown option as the command line writes it ("--bogus", "-x"; "--bogus" of
// "--bogus=1"), from its name, which the parser gives without the dashes.
QString OptionAsWritten(const QStringList& arguments, const QString& name) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--"))
            break;
        if (!argument.startsWith(u'-'))
            continue;
        const QString option = argument.section(u'=', 0, 0);
        const qsizetype dashes = option.startsWith(QLatin1String("--")) ? 2 : 1;
        if (option.mid(dashes) == name)
            return option;
    }
    return name;
}

// The value of one of Qt's options that take one ("-platform xcb", "--display :1"): the
// argument after its last occurrence; none when it is not given.
std::optional<QString> QtOptionValue(const QStringList& arguments, const char* name) {
    std::optional<QString> value;
    const QString single = QLatin1Char('-') + QLatin1String(name);
    const QString dashed = QLatin1Char('-') + single;
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == single || arguments[i] == dashed)
            value = arguments[i + 1];
    }
    return value;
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
        if (!parser.unknownOptionNames().isEmpty()) {
            std::fprintf(
                err, "tavolin: unknown option '%s' (tavolin --help lists the options)\n",
                qPrintable(OptionAsWritten(arguments, parser.unknownOptionNames().constFirst())));
            return 2;
        }
        // Qt's sentence ("Missing value after '-style'.") as a clause of the one line.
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
    return QtOptionValue(arguments, "platform").has_value() ||
           QtOptionValue(arguments, "display").has_value();
}

XDisplayTrial::XDisplayTrial(const QStringList& arguments) {
    // The platform's name, its options after a colon left out; of a list ("wayland;xcb") the
    // first, which Qt tries first.
    QByteArray platform;
    if (const std::optional<QString> chosen = QtOptionValue(arguments, "platform"))
        platform = chosen->toLocal8Bit();
    else
        platform = qgetenv("QT_QPA_PLATFORM");
    platform = platform.split(';').constFirst().split(':').constFirst();
    if (platform.isEmpty()) {
        // Qt's own choice: xcb, but in a Wayland session.
        if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
            qgetenv("XDG_SESSION_TYPE") == "wayland") {
            return;
        }
    } else if (platform != "xcb") {
        return;
    }
    const std::optional<QString> named = QtOptionValue(arguments, "display");
    const QByteArray display = named ? named->toLocal8Bit() : qgetenv("DISPLAY");
    m_connection = xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
    if (xcb_connection_has_error(m_connection) != 0)
        m_unreachable = display;
}

XDisplayTrial::~XDisplayTrial() {
    if (m_connection != nullptr)
        xcb_disconnect(m_connection);
}
