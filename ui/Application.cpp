// The application object's exception catch.
#include "Application.h"

#include <utility>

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
