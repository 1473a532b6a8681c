// A paste from another program on a real X server: a number is pasted, and a clipboard longer
// than a paste takes is refused on the size its owner announces, before it is transferred, so
// that a clipboard of tens of megabytes costs no memory; a clipboard offered in chunks is
// refused at once, and its owner is left free to serve others. Runs under a virtual X server
// (xvfb-run) with the clipboard served by tests/ui/ClipboardOwner or by xclip.
#include "ClipboardFetch.h"
#include "Unit1.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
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

// Whether some program owns the X clipboard, asked on a connection of its own.
bool ClipboardHasOwner() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    bool owned = false;
    if (xcb_connection_has_error(c) == 0) {
        const char name[] = "CLIPBOARD";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        if (atom != nullptr) {
            xcb_get_selection_owner_reply_t* owner =
                xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr);
            owned = owner != nullptr && owner->owner != XCB_WINDOW_NONE;
            std::free(owner);
        }
        std::free(atom);
    }
    xcb_disconnect(c);
    return owned;
}

// The clipboard's text as another program reads it (xclip -o, its output in a file of the
// folder); none when it gives no answer within 20 seconds.
std::optional<QByteArray> ReadWithXclip(const QTemporaryDir& folder) {
    const QString file = folder.filePath(QStringLiteral("read.txt"));
    QProcess reader;
    reader.setStandardOutputFile(file);
    reader.start(QStringLiteral("xclip"),
                 {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    if (!reader.waitForFinished(20000)) {
        reader.kill();
        reader.waitForFinished();
        return std::nullopt;
    }
    QFile read(file);
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0 ||
        !read.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return read.readAll();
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
        QTRY_VERIFY(ClipboardHasOwner());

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

    // xclip offers a text longer than one request carries in chunks (INCR), announcing no size,
    // and serves nobody else until its requestor has taken the last chunk. The paste refuses
    // it unread, costing no memory, and xclip then serves the next program the whole text;
    // a second paste is refused in the same way.
    void RefusesAnOfferInChunks() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QByteArray digits(qsizetype{16} * 1024 * 1024, '1');
        const QString file = folder.filePath(QStringLiteral("digits.txt"));
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            QCOMPARE(out.write(digits), digits.size());
        }
        QProcess owner;
        owner.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        owner.start(QStringLiteral("xclip"),
                    {QStringLiteral("-quiet"), QStringLiteral("-selection"),
                     QStringLiteral("clipboard"), QStringLiteral("-i"), file});
        QVERIFY2(owner.waitForStarted(20000), "xclip did not start (scripts/install-deps)");
        const auto end = qScopeGuard([&] {
            owner.kill();
            owner.waitForFinished();
        });
        QTRY_VERIFY_WITH_TIMEOUT(ClipboardHasOwner(), 20000);

        const ClipboardAnnouncement announced = AnnounceClipboardText();
        QCOMPARE(announced.offer, ClipboardAnnouncement::Offer::InChunks);
        QCOMPARE(announced.size, std::size_t{0});
        // The chunks are taken in on the event loop; a request that xclip gets before the last
        // one is lost.
        QTRY_VERIFY_WITH_TIMEOUT(!IsTakingChunks(), 20000);
        QCOMPARE(ReadWithXclip(folder), std::optional<QByteArray>(digits));

        TForm1 form(folder.filePath(QStringLiteral("tavolin.Def")));
        QSignalSpy refused(&form, &TForm1::PasteRefused);
        for (int paste = 1; paste <= 2; ++paste) {
            QVERIFY(ResetPeak());
            const qint64 before = PeakKibibytes();
            form.PasteFromClipboard();
            const qint64 growth = PeakKibibytes() - before;
            QCOMPARE(refused.count(), paste);
            QVERIFY2(growth < qint64{4} * 1024, qPrintable(QStringLiteral("%1 KiB").arg(growth)));
            QTRY_VERIFY_WITH_TIMEOUT(!IsTakingChunks(), 20000);
            QCOMPARE(ReadWithXclip(folder), std::optional<QByteArray>(digits));
        }
        QCOMPARE(form.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                 QString::fromLatin1(kTitleText));
    }
};

QTEST_MAIN(X11ClipboardTest)

#include "X11ClipboardTest.moc"
