// The clipboard's text for a paste, fetched within bounds: on X11 its size is asked of its
// owner before any of it is transferred.
#pragma once

#include <QByteArray>

#include <chrono>
#include <cstddef>
#include <optional>

// How long the probe waits for the clipboard's owner to answer.
inline constexpr std::chrono::milliseconds kClipboardProbeWait{2000};

// How long a refused transfer in chunks is taken in and thrown away at most (see
// AnnounceClipboardText); an owner that sends chunks for longer is left to itself.
inline constexpr std::chrono::milliseconds kClipboardDrainLimit{30000};

// What the owner of the X clipboard answers for its text (UTF8_STRING) before any of it is
// transferred.
struct ClipboardAnnouncement {
    enum class Offer {
        Unknown,     // not on X11, no owner or this process is it, or no answer in time
        OneProperty, // the whole text on one property: `size` is its length in bytes
        InChunks,    // an INCR transfer, which no number needs: `size` is the owner's lower
                     // bound of the length, 0 when it gives none (xclip gives none)
    };
    Offer offer = Offer::Unknown;
    std::size_t size = 0;
};

// Asks the owner of the X clipboard for its text, on a connection of our own, as ICCCM
// describes, and reads the answer's length without its bytes. Qt fetches and converts the
// whole clipboard before it says how long it is (Qt 6.4 has no way to ask the size first), so
// a text of a hundred megabytes would cost three times that in memory. Unknown when the answer
// does not come within kClipboardProbeWait.
//
// An owner that answers with INCR waits for its requestor to take the text in chunks and
// serves nobody else until the last one: the transfer is taken in on the event loop and thrown
// away chunk by chunk, never read, so that the owner is free again at once (300 MB from xclip
// take about a tenth of a second); the connection ends with the last chunk, after
// kClipboardProbeWait without one, or after kClipboardDrainLimit. While it lasts, the same
// owner's clipboard is announced InChunks again without a second request.
ClipboardAnnouncement AnnounceClipboardText();

// Whether a refused transfer in chunks is still being taken in.
bool IsTakingChunks();

// The clipboard's text as UTF-8 for PasteNumber, or none when it is longer than a paste takes
// (kLongestPaste): refused on the size that its owner announces, or at once for a text offered
// in chunks, before any transfer, where the platform tells it (AnnounceClipboardText), and
// otherwise, once Qt has fetched it, before it is converted again. Full-width forms come as
// their ASCII ones (Unicode NFKC).
std::optional<QByteArray> ClipboardTextForPaste();
