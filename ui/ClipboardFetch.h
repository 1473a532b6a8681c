// The clipboard's text for a paste, fetched within bounds: on X11 its size is asked of its
// owner before any of it is transferred.
#pragma once

#include <QByteArray>

#include <chrono>
#include <cstddef>
#include <optional>

// How long the probe waits for the clipboard's owner to answer.
inline constexpr std::chrono::milliseconds kClipboardProbeWait{2000};

// The size in bytes that the owner of the X clipboard announces for its text (UTF8_STRING), or
// none when it is not known: not on X11, no owner or this process is it (Qt then reads its own
// copy, with no transfer), or no answer within kClipboardProbeWait. Qt fetches and converts the
// whole clipboard before it says how long it is (Qt 6.4 has no way to ask the size first), so
// a text of a hundred megabytes costs three times that in memory; this asks on a connection of
// its own, as ICCCM describes: the owner puts the text on a property of a window of ours, or,
// for a text longer than one request carries, an INCR property whose value is the size, and
// the property's length is read without its bytes. An INCR transfer is never started, and the
// window and whatever lies on it go with the connection.
std::optional<std::size_t> AnnouncedClipboardTextSize();

// The clipboard's text as UTF-8 for PasteNumber, or none when it is longer than a paste takes
// (kLongestPaste): refused on the size that its owner announces, before any transfer, where the
// platform tells it (AnnouncedClipboardTextSize), and otherwise, once Qt has fetched it, before
// it is converted again. Full-width forms come as their ASCII ones (Unicode NFKC).
std::optional<QByteArray> ClipboardTextForPaste();
