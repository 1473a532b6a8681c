// The tape kept across starts: the file $XDG_STATE_HOME/tavolin/tape, read whole, added to entry
// by entry, compacted now and then and emptied, through the safe path of the files layer.
//
// The file is the version line kTapeFileHeader, then one entry a line, oldest first, each
// written by TapeFileLine (TapeText.h), every value exactly. Only this store writes it:
//
// - an entry is appended (AppendToFile), so that two windows that add to the one file at the
//   same time keep each other's entries; each sees the other's when it next reads the file;
// - once the file holds more than kCompactionLines lines, it is rewritten whole with its newest
//   Tape::kCapacity entries (UpdateFile: under the same lock as the appends, so what another
//   window appended meanwhile is kept, and the old file stays whole until the new one is
//   complete);
// - "Clear tape" leaves the version line alone.
//
// A file that does not begin with the version line (another program's, or a later version's) is
// never changed: it is read as no entries with one message, and nothing is appended to it. A
// damaged line is skipped, counted and named in one message of the read; the lines around it
// stay. The file is reached only as FindFilePlace allows: never through another user's
// symbolic link, never in a folder that other users can write.
//
// A line appended is in the system's hands once Append returns: a process killed after it loses
// nothing. What a crash of the whole system may lose is bounded by the synchronisation to the
// disk: an append synchronises the file when the last synchronisation is kSyncInterval old or
// older, and otherwise leaves it pending (SyncPending); the window calls Sync at its exit, and
// may call it a kSyncInterval after an append that left it pending, so that no entry stays
// unsynchronised longer than that while the window runs.
#pragma once

#include "Tape.h"
#include "TapeText.h"

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct FilePlace;

// What a read of the tape file found.
struct TapeFileRead {
    enum class Outcome {
        Read,       // the file's entries; none when there is no file yet
        OtherKind,  // the file does not begin with kTapeFileHeader: it is left as it is
        Refused,    // its place has a fault (FindFilePlace): another user's link, an open folder
        Unreadable, // something else than a regular file stands there, or it cannot be read
    };
    Outcome outcome = Outcome::Read;
    // The newest Tape::kCapacity entries at most, oldest first.
    std::vector<TapeEntry> entries;
    // The damaged lines that were left out, among those read (a line older than the newest
    // Tape::kCapacity entries is not looked at), and the first of them in the file's order:
    // "line 7: the value's digit G is not of radix 16".
    size_t skipped = 0;
    std::string firstSkipped;
    // What the window writes on standard error, once, after "tavolin: ": why nothing was read,
    // or how many lines were skipped and the first; empty when the file was read whole.
    std::string message;
};

class TapeFile {
public:
    using Clock = std::chrono::steady_clock;

    // An append synchronises the file to the disk when the last synchronisation is this old.
    static constexpr Clock::duration kSyncInterval = std::chrono::seconds(1);
    // The file is compacted to the newest Tape::kCapacity entries once it holds more lines.
    static constexpr size_t kCompactionLines = 2 * Tape::kCapacity;
    // Of a longer file only the end is read: room for as many lines of the longest as the file
    // holds before it is compacted.
    static constexpr size_t kLongestRead = size_t{16} * 1024 * 1024;
    static_assert(kLongestRead >= kCompactionLines * (kLongestTapeLine + 1));

    explicit TapeFile(std::string path);

    // $XDG_STATE_HOME/tavolin/tape, or with XDG_STATE_HOME unset, empty or not an absolute
    // path, $HOME/.local/state/tavolin/tape; nothing without an absolute HOME.
    static std::optional<std::string> DefaultPath();

    const std::string& Path() const { return m_path; }

    // Reads the file as it is now, under the lock of its folder. Changes nothing.
    TapeFileRead Read();

    // Appends the entry's line, first making the file (with the version line) and its folders
    // (mode 0700; the file 0600) where they are missing; then compacts the file if it has grown
    // past kCompactionLines lines. now decides the synchronisation (kSyncInterval). False when
    // the entry could not be kept (Error says why): a refused place, a full disk, a file of
    // another kind. A read-only file is the user's decision that it stays as it is: nothing is
    // appended, and that is no error.
    bool Append(const TapeEntry& entry, Clock::time_point now = Clock::now());

    // Empties the file to its version line ("Clear tape"); a missing file stays missing, a
    // read-only file as it is. False when it could not be emptied (Error): then it holds what
    // it held, whole (a full disk never empties it half way).
    bool Clear();

    // Whether an append since the last synchronisation left the file unsynchronised, and its
    // synchronisation to the disk; false when that failed (Error).
    bool SyncPending() const { return m_syncPending; }
    bool Sync();

    // Why the last Append, Clear or Sync failed, in words for a message after "tavolin: ";
    // empty after one that succeeded.
    const std::string& Error() const { return m_error; }

private:
    struct Identity {
        dev_t device;
        ino_t inode;
        off_t size;
        bool operator==(const Identity&) const = default;
    };

    bool Begin(const FilePlace& place, const std::string& line, bool& existed);
    bool CheckBeforeAppend(const FilePlace& place);
    void Compact(const FilePlace& place);
    std::string RefusedText(const FilePlace& place) const;
    std::string OtherKindText() const;

    std::string m_path;
    std::string m_error;
    // The last read or change found a file of another kind: it is not changed.
    bool m_otherKind = false;
    // The lines after the version line, as far as this store knows: those it read or left at
    // its last compaction and those it appended since (another window's appends show at the
    // next read).
    size_t m_lines = 0;
    // The file as this store's last append left it: an append to the same file of the same size
    // need not look at its first line and its last byte again.
    std::optional<Identity> m_known;
    std::optional<Clock::time_point> m_lastSync;
    bool m_syncPending = false;
};
