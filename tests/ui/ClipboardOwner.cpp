// A program that owns the X clipboard for the clipboard tests: it puts the text of its
// argument on the clipboard ("--digits N": N digits "1"), says "ready" on standard output and
// serves the clipboard until it is ended.
#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--digits") == 0) {
        QGuiApplication::clipboard()->setText(
            QString(QByteArray(argv[2]).toLongLong(), QLatin1Char('1')));
    } else if (argc == 2) {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(argv[1]));
    } else {
        std::fputs("usage: clipboard_owner TEXT | --digits N\n", stderr);
        return 2;
    }
    QTimer::singleShot(0, [] {
        std::puts("ready");
        std::fflush(stdout);
    });
    return QGuiApplication::exec();
}
