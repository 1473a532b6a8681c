// The application object: its name and icon, and the exception catch.
#include "Application.h"

#include <QDir>
#include <QIcon>

#include <utility>

namespace {

// Tavolin's icon at every size built into the program (":/icons/<size>x<size>/tavolin.png").
QIcon TavolinIcon() {
    QIcon icon;
    const QDir sizes(QStringLiteral(":/icons"));
    for (const QString& size : sizes.entryList(QDir::Dirs))
        icon.addFile(sizes.filePath(size + QStringLiteral("/tavolin.png")));
    return icon;
}

} // namespace

TavolinApplication::TavolinApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("tavolin"));
    setDesktopFileName(QStringLiteral("tavolin"));
    setWindowIcon(TavolinIcon());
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
