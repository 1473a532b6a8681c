// A paste from another program on a real X server: a number is pasted, and a clipboard longer
// than a paste takes is refused on the size its owner announces, before it is transferred, so
// that a clipboard of tens of megabytes costs no memory. Runs under a virtual X server
// (xvfb-run) with the clipboard served by tests/ui/ClipboardOwner.
#include "ClipboardFetch.h"
#include "Unit1.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The peak resident size of this process in KiB, and its reset to the present size.
qint64 PeakKibibytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLongLong();
    }
    return -1;
}

bool ResetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// The clipboard owner, started with its arguments and ready to serve.
std::unique_ptr<QProcess> OwnClipboard(const QStringList& arguments) {
    auto owner = std::make_unique<QProcess>();
    owner->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    owner->start(QStringLiteral(TAVOLIN_CLIPBOARD_OWNER), arguments);
    if (!owner->waitForReadyRead(20000) || !owner->readLine().startsWith("ready"))
        qWarning("the clipboard owner did not start");
    return owner;
}

} // namespace

class X11ClipboardTest : public QObject {
    Q_OBJECT

private slots:
    void PasteFromAnotherProgram_data() {
        QTest::addColumn<QStringList>("owner");
        QTest::addColumn<QString>("row"); // the decimal row after the paste; "" for a refusal
        QTest::newRow("a number") << QStringList{QStringLiteral("12345")} << "12345.";
        QTest::newRow("5000 digits, announced below the probe's bound")
            << QStringList{QStringLiteral("--digits"), QStringLiteral("5000")} << "";
        QTest::newRow("20000 digits, in one property")
            << QStringList{QStringLiteral("--digits"), QStringLiteral("20000")} << "";
        QTest::newRow("32 MiB, announced by INCR")
            << QStringList{QStringLiteral("--digits"), QStringLiteral("33554432")} << "";
    }

    // The paste of a text that another program owns. Whatever its size, the paste raises this
    // process's peak memory by less than 4 MiB: before the size was asked first, Qt fetched
    // and converted the 32 MiB clipboard, about 110 MiB.
    void PasteFromAnotherProgram() {
        QFETCH(QStringList, owner);
        QFETCH(QString, row);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        TForm1 form(folder.filePath(QStringLiteral("tavolin.Def")));
        const auto process = OwnClipboard(owner);
        QVERIFY(!QApplication::clipboard()->ownsClipboard());
        QTRY_VERIFY(AnnouncedClipboardTextSize().has_value());

        QSignalSpy refused(&form, &TForm1::PasteRefused);
        QVERIFY(ResetPeak());
        const qint64 before = PeakKibibytes();
        form.PasteFromClipboard();
        const qint64 growth = PeakKibibytes() - before;
        process->kill();
        process->waitForFinished();

        QCOMPARE(refused.count(), row.isEmpty() ? 1 : 0);
        if (!row.isEmpty())
            QCOMPARE(form.findChild<QLabel*>(QStringLiteral("Label1"))->text(), row);
        QVERIFY2(growth < qint64{4} * 1024, qPrintable(QStringLiteral("%1 KiB").arg(growth)));
    }
};

QTEST_MAIN(X11ClipboardTest)

#include "X11ClipboardTest.moc"
