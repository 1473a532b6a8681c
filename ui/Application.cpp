// The application object: its name and icon, and the exception catch.
#include "Application.h"

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>

#include <utility>

namespace {

// The sizes of the window icon built into the program, from desktop/Icon.cmake.
constexpr int kWindowIconSizes[] = {TAVOLIN_WINDOW_ICON_SIZES};

// Tavolin's icon at the sizes of a title bar and a task switcher, from the raw RGBA pixels
// built into the program (":/icons/<size>x<size>/tavolin.rgba"): made without an image
// decoder, which would first load the image format plugins. The desktop takes the larger sizes
// from the installed icon theme.
QIcon TavolinIcon() {
    QIcon icon;
    for (const int side : kWindowIconSizes) {
        const QByteArray pixels =
            QResource(QStringLiteral(":/icons/%1x%1/tavolin.rgba").arg(side)).uncompressedData();
        if (pixels.size() != qsizetype{side} * side * 4)
            continue;
        const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), side, side,
                           qsizetype{side} * 4, QImage::Format_RGBA8888);
        icon.addPixmap(QPixmap::fromImage(image));
    }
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
