// The clipboard's text for a paste, its size asked of its owner over a connection to the X
// server of our own, and a refused transfer in chunks taken in without being read.
#include "ClipboardFetch.h"

#include "Clipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <poll.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace {

struct ConnectionCloser {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, ConnectionCloser>;

template <typename Reply> using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;
using EventPointer = std::unique_ptr<xcb_generic_event_t, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const ReplyPointer<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The length in bytes of a property of ours, read without its bytes; none when it is gone.
std::optional<std::size_t> PropertyLength(xcb_connection_t* connection, xcb_window_t window,
                                          xcb_atom_t property) {
    const ReplyPointer<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0),
            nullptr),
        &std::free);
    if (!reply || reply->type == XCB_ATOM_NONE)
        return std::nullopt;
    return std::size_t{reply->bytes_after};
}

// A refused INCR transfer, taken in on the event loop: each chunk that the owner puts on our
// property is deleted unread, which asks for the next, until the owner puts an empty one (the
// end), keeps silent for kClipboardProbeWait, or kClipboardDrainLimit passes. Then the
// connection closes and the object deletes itself.
class ChunkDrain : public QObject {
public:
    ChunkDrain(Connection connection, xcb_window_t owner, xcb_window_t window, xcb_atom_t property)
        : QObject(QGuiApplication::clipboard()), m_connection(std::move(connection)),
          m_owner(owner), m_window(window), m_property(property),
          m_notifier(new QSocketNotifier(xcb_get_file_descriptor(m_connection.get()),
                                         QSocketNotifier::Read, this)),
          m_silence(new QTimer(this)) {
        m_silence->setSingleShot(true);
        m_silence->setInterval(kClipboardProbeWait);
        connect(m_silence, &QTimer::timeout, this, &ChunkDrain::Finish);
        QTimer::singleShot(kClipboardDrainLimit, this, &ChunkDrain::Finish);
        connect(m_notifier, &QSocketNotifier::activated, this, &ChunkDrain::TakeChunks);
        // Deleting the INCR property starts the transfer.
        xcb_delete_property(m_connection.get(), m_window, m_property);
        xcb_flush(m_connection.get());
        m_silence->start();
        // Events that the probe's own replies brought in lie in the connection's queue already.
        TakeChunks();
    }

    xcb_window_t Owner() const { return m_owner; }

private:
    void TakeChunks() {
        xcb_connection_t* c = m_connection.get();
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            const EventPointer owned(event, &std::free);
            if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
                continue;
            const auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
            if (notify->window != m_window || notify->atom != m_property ||
                notify->state != XCB_PROPERTY_NEW_VALUE) {
                continue;
            }
            const std::optional<std::size_t> length = PropertyLength(c, m_window, m_property);
            if (!length)
                continue;
            xcb_delete_property(c, m_window, m_property);
            xcb_flush(c);
            if (*length == 0) {
                Finish(); // the empty chunk: the owner is done
                return;
            }
            m_silence->start();
        }
        if (xcb_connection_has_error(c) != 0)
            Finish();
    }

    void Finish() {
        m_notifier->setEnabled(false);
        m_silence->stop();
        deleteLater();
    }

    Connection m_connection;
    const xcb_window_t m_owner;
    const xcb_window_t m_window;
    const xcb_atom_t m_property;
    QSocketNotifier* m_notifier;
    QTimer* m_silence;
};

// The transfer in chunks being taken in, if any.
QPointer<ChunkDrain> g_drain;

// Waits for the owner's answer to our request: the property it wrote, or XCB_ATOM_NONE when it
// refused, the connection broke or the time ran out.
xcb_atom_t WaitForSelectionNotify(xcb_connection_t* connection, xcb_window_t window) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + kClipboardProbeWait;
    while (true) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const EventPointer owned(event, &std::free);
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

ClipboardAnnouncement AnnounceClipboardText() {
    using Offer = ClipboardAnnouncement::Offer;
    if (QGuiApplication::platformName() != QLatin1String("xcb") ||
        QGuiApplication::clipboard()->ownsClipboard()) {
        return {};
    }
    const QByteArray display = qgetenv("DISPLAY");
    int screenNumber = 0;
    Connection connection(
        xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screenNumber));
    xcb_connection_t* c = connection.get();
    if (xcb_connection_has_error(c) != 0)
        return {};
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0)
        return {};

    const xcb_atom_t clipboard = Atom(c, "CLIPBOARD");
    const xcb_atom_t utf8 = Atom(c, "UTF8_STRING");
    const xcb_atom_t incr = Atom(c, "INCR");
    const xcb_atom_t property = Atom(c, "TAVOLIN_CLIPBOARD_SIZE");
    const ReplyPointer<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr),
        &std::free);
    if (clipboard == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE || property == XCB_ATOM_NONE ||
        !owner || owner->owner == XCB_WINDOW_NONE) {
        return {};
    }
    // The owner is still sending us the text it offered in chunks: it would not answer.
    if (g_drain && g_drain->Owner() == owner->owner)
        return {Offer::InChunks, 0};

    // An unmapped window that only receives the owner's answer, and the chunks of a transfer
    // in chunks.
    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    xcb_convert_selection(c, window, clipboard, utf8, property, XCB_CURRENT_TIME);
    xcb_flush(c);
    if (WaitForSelectionNotify(c, window) != property)
        return {};

    // The first 32 bits only: enough for the INCR size, and for a text the length of the rest.
    const ReplyPointer<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1), nullptr),
        &std::free);
    if (!reply || reply->format == 0)
        return {};
    const std::size_t here = static_cast<std::size_t>(xcb_get_property_value_length(reply.get()));
    if (reply->type == incr) {
        uint32_t size = 0;
        if (reply->format == 32 && here == 4)
            std::memcpy(&size, xcb_get_property_value(reply.get()), sizeof size);
        // The window and the connection go with the drain, which frees the owner.
        g_drain = new ChunkDrain(std::move(connection), owner->owner, window, property);
        return {Offer::InChunks, size};
    }
    return {Offer::OneProperty, here + reply->bytes_after};
}

bool IsTakingChunks() { return !g_drain.isNull(); }

std::optional<QByteArray> ClipboardTextForPaste() {
    // A text that a paste takes is at most kLongestPaste bytes of UTF-8; the announced size may
    // count a final zero byte, and it stays generous for a text that later steps may shorten.
    // A number always fits in one property: a text offered in chunks is refused unread.
    constexpr std::size_t kLongestAnnounced = 4 * kLongestPaste + 1;
    const ClipboardAnnouncement announced = AnnounceClipboardText();
    if (announced.offer == ClipboardAnnouncement::Offer::InChunks ||
        (announced.offer == ClipboardAnnouncement::Offer::OneProperty &&
         announced.size > kLongestAnnounced)) {
        return std::nullopt;
    }
    const QString text = QGuiApplication::clipboard()->text();
    if (static_cast<std::size_t>(text.size()) > kLongestPaste)
        return std::nullopt;
    // The full-width digits, sign, point and separators that a Japanese input method types
    // ("１２３", "－１．５") read as their ASCII forms: Unicode's compatibility normalisation.
    return text.normalized(QString::NormalizationForm_KC).toUtf8();
}
