// The application object: Qt's, plus the catch that carries an exception thrown by an event
// handler out of the message loop instead of letting it unwind through the toolkit.
#pragma once

#include <QApplication>

#include <exception>

class TavolinApplication : public QApplication {
public:
    // Names the application "tavolin", after its menu entry: the name of its configuration
    // folder and of its windows' class, so that docks group them with the entry. Every window
    // shows Tavolin's icon.
    TavolinApplication(int& argc, char** argv);

    // Delivers an event; an exception from its handler is kept and the message loop told to
    // end.
    bool notify(QObject* receiver, QEvent* event) override;

    // Rethrows the exception that ended the message loop, if one did.
    void RethrowPending();

private:
    std::exception_ptr m_pending;
};
