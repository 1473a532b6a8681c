// The clipboard's text for a paste, and its size asked of its owner over a connection to the
// X server of our own.
#include "ClipboardFetch.h"

#include "Clipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>

#include <poll.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct ConnectionCloser {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, ConnectionCloser>;

template <typename Reply> using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const ReplyPointer<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Waits for the owner's answer to our request: the property it wrote, or XCB_ATOM_NONE when it
// refused, the connection broke or the time ran out.
xcb_atom_t WaitForSelectionNotify(xcb_connection_t* connection, xcb_window_t window) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + kClipboardProbeWait;
    while (true) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event,
                                                                                   &std::free);
            if ((event->response_type & 0x7F) != XCB_SELECTION_NOTIFY)
                continue;
            const auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event);
            if (notify->requestor == window)
                return notify->property;
        }
        if (xcb_connection_has_error(connection) != 0)
            return XCB_ATOM_NONE;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return XCB_ATOM_NONE;
        pollfd wait = {xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&wait, 1, static_cast<int>(left.count()));
    }
}

} // namespace

std::optional<std::size_t> AnnouncedClipboardTextSize() {
    if (QGuiApplication::platformName() != QLatin1String("xcb") ||
        QGuiApplication::clipboard()->ownsClipboard()) {
        return std::nullopt;
    }
    const QByteArray display = qgetenv("DISPLAY");
    int screenNumber = 0;
    const Connection connection(
        xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screenNumber));
    xcb_connection_t* c = connection.get();
    if (xcb_connection_has_error(c) != 0)
        return std::nullopt;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0)
        return std::nullopt;

    const xcb_atom_t clipboard = Atom(c, "CLIPBOARD");
    const xcb_atom_t utf8 = Atom(c, "UTF8_STRING");
    const xcb_atom_t incr = Atom(c, "INCR");
    const xcb_atom_t property = Atom(c, "TAVOLIN_CLIPBOARD_SIZE");
    const ReplyPointer<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr),
        &std::free);
    if (clipboard == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE || property == XCB_ATOM_NONE ||
        !owner || owner->owner == XCB_WINDOW_NONE) {
        return std::nullopt;
    }

    // An unmapped window that only receives the owner's answer.
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_convert_selection(c, window, clipboard, utf8, property, XCB_CURRENT_TIME);
    xcb_flush(c);
    if (WaitForSelectionNotify(c, window) != property)
        return std::nullopt;

    // The first 32 bits only: enough for the INCR size, and for a text the length of the rest.
    const ReplyPointer<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1), nullptr),
        &std::free);
    if (!reply || reply->format == 0)
        return std::nullopt;
    const std::size_t here = static_cast<std::size_t>(xcb_get_property_value_length(reply.get()));
    if (reply->type == incr && reply->format == 32 && here == 4) {
        // The owner's lower bound of the text's size.
        uint32_t size = 0;
        std::memcpy(&size, xcb_get_property_value(reply.get()), sizeof size);
        return size;
    }
    return here + reply->bytes_after;
}

std::optional<QByteArray> ClipboardTextForPaste() {
    // A text that a paste takes is at most kLongestPaste bytes of UTF-8; the announced size may
    // count a final zero byte, and it stays generous for a text that later steps may shorten.
    constexpr std::size_t kLongestAnnounced = 4 * kLongestPaste + 1;
    if (const std::optional<std::size_t> size = AnnouncedClipboardTextSize();
        size && *size > kLongestAnnounced) {
        return std::nullopt;
    }
    const QString text = QGuiApplication::clipboard()->text();
    if (static_cast<std::size_t>(text.size()) > kLongestPaste)
        return std::nullopt;
    // The full-width digits, sign, point and separators that a Japanese input method types
    // ("１２３", "－１．５") read as their ASCII forms: Unicode's compatibility normalisation.
    return text.normalized(QString::NormalizationForm_KC).toUtf8();
}
