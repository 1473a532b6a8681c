// The quit requests from outside: the signal handlers with their socket pair, and the watch
// for a destroyed window among the X events.
#include "QuitRequests.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <xcb/xcb.h>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

// A signal handler may only do async-signal-safe work, so it writes the signal's number to
// the first socket; a notifier on the second one wakes the message loop, which quits.
int g_signalSockets[2] = {-1, -1};

void WriteSignalNumber(int signalNumber) {
    const int savedErrno = errno;
    const char byte = static_cast<char>(signalNumber);
    // The socket does not block: when it is full, a quit is on its way already.
    [[maybe_unused]] const ssize_t written = ::write(g_signalSockets[0], &byte, 1);
    errno = savedErrno;
}

} // namespace

QuitRequests::QuitRequests(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installNativeEventFilter(this);
    // Without the socket pair the signals keep their default actions.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, g_signalSockets) !=
        0) {
        return;
    }
    m_notifier = new QSocketNotifier(g_signalSockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitRequests::SignalArrived);

    struct sigaction action = {};
    action.sa_handler = WriteSignalNumber;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : kQuitSignals) {
        // A signal that the program was started ignoring (as nohup does for SIGHUP) stays
        // ignored.
        struct sigaction previous = {};
        if (::sigaction(signalNumber, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signalNumber, &action, nullptr);
    }
}

QuitRequests::~QuitRequests() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
    if (m_notifier == nullptr)
        return;
    for (const int signalNumber : kQuitSignals) {
        struct sigaction previous = {};
        if (::sigaction(signalNumber, nullptr, &previous) == 0 &&
            previous.sa_handler == WriteSignalNumber) {
            ::signal(signalNumber, SIG_DFL);
        }
    }
    delete m_notifier;
    for (int& socket : g_signalSockets) {
        ::close(socket);
        socket = -1;
    }
}

void QuitRequests::WatchWindow(QWidget& window) { m_watchedWindows.append(&window); }

void QuitRequests::SignalArrived() {
    char bytes[16];
    while (::read(g_signalSockets[1], bytes, sizeof bytes) > 0) {
    }
    QCoreApplication::quit();
}

// The X server reports the destruction of each of the program's windows. A window that Qt
// destroyed itself no longer has that native window, so only a destruction from outside
// matches a watched window's current one.
bool QuitRequests::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_DESTROY_NOTIFY)
        return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    for (const QPointer<QWidget>& window : m_watchedWindows) {
        if (window != nullptr && window->internalWinId() == destroyed->window) {
            QCoreApplication::quit();
            break;
        }
    }
    return false;
}
