// The application object: its name, and the exception catch.
#include "Application.h"

#include <utility>

TavolinApplication::TavolinApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("tavolin"));
    setDesktopFileName(QStringLiteral("tavolin"));
}

bool TavolinApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (!m_pending)
            m_pending = std::current_exception();
        exit(0);
        return false;
    }
}

void TavolinApplication::RethrowPending() {
    if (std::exception_ptr pending = std::exchange(m_pending, nullptr)) {
        std::rethrow_exception(pending);
    }
}
