// The requests to end the program that come from outside its windows: the signals SIGTERM,
// SIGINT and SIGHUP, and a window destroyed by another X client. Each ends the message loop as
// closing the main window does, so the windows are destroyed in their order, the main window
// saves the settings file and the program exits with status 0.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>
#include <QPointer>

class QSocketNotifier;
class QWidget;

class QuitRequests : public QObject, public QAbstractNativeEventFilter {
public:
    // Catches the three signals from now on; the application object must exist. One object
    // per process.
    explicit QuitRequests(QObject* parent = nullptr);
    // Gives the three signals back their default actions.
    ~QuitRequests() override;

    // Quits when the native window of `window` is destroyed by another program.
    void WatchWindow(QWidget& window);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void SignalArrived();

    QSocketNotifier* m_notifier = nullptr;
    QList<QPointer<QWidget>> m_watchedWindows;
};
