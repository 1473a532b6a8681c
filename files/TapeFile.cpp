// The tape file: its read under the lock of its folder, the appends with their synchronisation,
// the compaction to the newest entries and "Clear tape".
#include "TapeFile.h"

#include "BaseFolders.h"
#include "FilePlace.h"
#include "FileUpdate.h"
#include "FolderLock.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

constexpr std::string_view kHeader = kTapeFileHeader;
// The bytes of the version line with its newline: what an update reads of the file's start.
constexpr size_t kHeaderBytes = kHeader.size() + 1;
// After a compaction that failed (a full disk), the appends that go by before the next try.
constexpr size_t kCompactionRetry = 100;
constexpr size_t kMebibyte = size_t{1024} * 1024;

// Whether the bytes begin with the version line: followed by a newline, or alone in the file.
// An empty file counts as a tape of no entries.
bool BeginsWithHeader(std::string_view bytes) {
    return bytes.empty() || (bytes.substr(0, kHeader.size()) == kHeader &&
                             (bytes.size() == kHeader.size() || bytes[kHeader.size()] == '\n'));
}

// The file at a place as a read finds it: whether it begins with the version line, and the
// lines after that line, or of a file longer than kLongestRead those of its end, from the start
// of a line. Takes no lock: the caller holds the folder's.
struct TapeText {
    enum class Fault { None, Missing, NotAFile, Unreadable };
    Fault fault = Fault::None;
    int error = 0; // the errno of Unreadable
    bool hasHeader = true;
    std::string body;
    bool cut = false; // body holds the file's end only
};

TapeText ReadTapeText(const FilePlace& place) {
    TapeText text;
    const FileDescriptor file = OpenToRead(place);
    struct stat status = {};
    if (!file.IsOpen()) {
        text.error = errno;
        text.fault = errno == ENOENT  ? TapeText::Fault::Missing
                     : errno == ELOOP ? TapeText::Fault::NotAFile
                                      : TapeText::Fault::Unreadable;
        return text;
    }
    if (fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        text.fault = TapeText::Fault::NotAFile;
        return text;
    }
    std::string head;
    if (!ReadFileBytes(file.Get(), 0, kHeaderBytes, head)) {
        text.error = errno;
        text.fault = TapeText::Fault::Unreadable;
        return text;
    }
    text.hasHeader = BeginsWithHeader(head);
    if (!text.hasHeader || head.size() < kHeaderBytes)
        return text;
    // The end of a longer file, read from the byte before it, so that the line cut at its start
    // is dropped up to its newline (just that newline when the cut falls between lines).
    const auto size = static_cast<size_t>(status.st_size);
    const size_t bodyStart = kHeaderBytes;
    size_t from = bodyStart;
    if (size > bodyStart + TapeFile::kLongestRead) {
        from = size - TapeFile::kLongestRead - 1;
        text.cut = true;
    }
    if (!ReadFileBytes(file.Get(), static_cast<off_t>(from), TapeFile::kLongestRead + 1,
                       text.body)) {
        text.error = errno;
        text.fault = TapeText::Fault::Unreadable;
        return text;
    }
    if (text.cut) {
        const size_t newline = text.body.find('\n');
        text.body.erase(0, newline == std::string::npos ? text.body.size() : newline + 1);
    }
    return text;
}

// The lines of a body, newest first, read until `wanted` entries are found: each entry given to
// keep(line, entry), the damaged lines counted, the first of them in the file's order named.
struct Scan {
    size_t lines = 0; // every line of the body
    size_t skipped = 0;
    std::string firstSkipped;
};

template <typename Keep>
Scan ScanNewestFirst(std::string_view body, bool cut, size_t wanted, const Keep& keep) {
    std::vector<std::string_view> lines;
    for (size_t start = 0; start < body.size();) {
        const size_t newline = body.find('\n', start);
        const size_t end = newline == std::string_view::npos ? body.size() : newline;
        lines.push_back(body.substr(start, end - start));
        start = end + 1;
    }
    Scan scan;
    scan.lines = lines.size();
    size_t found = 0;
    std::string reason;
    for (size_t i = lines.size(); i-- > 0 && found < wanted;) {
        std::optional<TapeEntry> entry = ParseTapeFileLine(lines[i], reason);
        if (entry) {
            keep(lines[i], std::move(*entry));
            ++found;
            continue;
        }
        // Going back, the last one met is the first in the file. The version line is line 1;
        // in the end of a longer file the lines have no number that means anything.
        ++scan.skipped;
        scan.firstSkipped =
            (cut ? std::string("a line") : "line " + std::to_string(i + 2)) + ": " + reason;
    }
    return scan;
}

std::string Plural(size_t count, const char* one, const char* many) {
    return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

} // namespace

TapeFile::TapeFile(std::string path) : m_path(std::move(path)) {}

std::optional<std::string> TapeFile::DefaultPath() {
    const std::string state = StateHome();
    if (state.empty())
        return std::nullopt;
    return state + "/tavolin/tape";
}

std::string TapeFile::RefusedText(const FilePlace& place) const {
    return "the tape is not kept: " + DescribeFault(place, m_path);
}

std::string TapeFile::OtherKindText() const {
    return "the tape file " + m_path + " does not begin with \"" + std::string(kHeader) +
           "\": it is left as it is, and the tape is not kept in it";
}

TapeFileRead TapeFile::Read() {
    TapeFileRead result;
    const FilePlace place = FindFilePlace(m_path);
    const auto fresh = [this, &result] {
        // No file (or no folder) yet: the first append makes them.
        m_otherKind = false;
        m_lines = 0;
        return result;
    };
    if (place.fault == FilePlace::Fault::Unreachable)
        return fresh();
    if (place.fault != FilePlace::Fault::None) {
        const bool notAFile = place.fault == FilePlace::Fault::NotAFile;
        result.outcome =
            notAFile ? TapeFileRead::Outcome::Unreadable : TapeFileRead::Outcome::Refused;
        result.message = RefusedText(place);
        return result;
    }
    if (!place.file)
        return fresh();

    const FolderLock lock(place.folder);
    TapeText text = ReadTapeText(place);
    switch (text.fault) {
    case TapeText::Fault::None: break;
    case TapeText::Fault::Missing: return fresh();
    case TapeText::Fault::NotAFile:
        result.outcome = TapeFileRead::Outcome::Unreadable;
        result.message = "the tape is not kept: " + m_path + " is not a regular file";
        return result;
    case TapeText::Fault::Unreadable:
        result.outcome = TapeFileRead::Outcome::Unreadable;
        result.message = "cannot read the tape file " + m_path + ": " + std::strerror(text.error);
        return result;
    }
    m_otherKind = !text.hasHeader;
    if (m_otherKind) {
        result.outcome = TapeFileRead::Outcome::OtherKind;
        result.message = OtherKindText();
        return result;
    }

    const Scan scan = ScanNewestFirst(text.body, text.cut, Tape::kCapacity,
                                      [&result](std::string_view, TapeEntry&& entry) {
                                          result.entries.push_back(std::move(entry));
                                      });
    std::reverse(result.entries.begin(), result.entries.end());
    // A file cut to its end is compacted at the next append.
    m_lines = text.cut ? kCompactionLines + 1 : scan.lines;
    result.skipped = scan.skipped;
    result.firstSkipped = scan.firstSkipped;
    std::string problems;
    if (text.cut) {
        problems = "longer than " + std::to_string(kLongestRead / kMebibyte) +
                   " MiB, only its end was read";
    }
    if (scan.skipped > 0) {
        problems += (problems.empty() ? "" : "; ") +
                    Plural(scan.skipped, "damaged line", "damaged lines") + " skipped (" +
                    scan.firstSkipped + ")";
    }
    if (!problems.empty())
        result.message = "the tape file " + m_path + ": " + problems;
    return result;
}

// A missing or empty file is made whole at once, the version line and the first entry, by
// replacement. existed: another window made it meanwhile, and the entry is to be appended.
bool TapeFile::Begin(const FilePlace& place, const std::string& line, bool& existed) {
    existed = false;
    const FileChange change = UpdateFile(
        place, kHeaderBytes,
        [&](const FileContents& now) -> std::optional<std::string> {
            if (now.exists && !now.bytes.empty()) {
                existed = true;
                return std::nullopt;
            }
            return std::string(kHeader) + '\n' + line;
        },
        0600);
    switch (change) {
    case FileChange::Written: m_lines = 1; return true;
    case FileChange::Unchanged:
    case FileChange::Frozen: return true;
    case FileChange::Refused: m_error = RefusedText(place); break;
    case FileChange::Failed: m_error = "cannot write the tape file " + m_path; break;
    }
    return false;
}

// Before an append to a file that this store did not leave as it is now: it must begin with
// the version line. (A last line left without its newline, by another program or a write that
// stopped, gets one from the append itself, which looks under the folder's lock.)
bool TapeFile::CheckBeforeAppend(const FilePlace& place) {
    const Identity found{place.file->st_dev, place.file->st_ino, place.file->st_size};
    if (m_known == found)
        return true;
    const FileDescriptor file = OpenToRead(place);
    if (!file.IsOpen())
        return true; // the append finds out what stands there
    std::string head;
    if (!ReadFileBytes(file.Get(), 0, kHeaderBytes, head))
        return true;
    if (!BeginsWithHeader(head)) {
        m_otherKind = true;
        m_error = OtherKindText();
        return false;
    }
    return true;
}

bool TapeFile::Append(const TapeEntry& entry, Clock::time_point now) {
    m_error.clear();
    if (m_otherKind) {
        m_error = OtherKindText();
        return false;
    }
    FilePlace place = FindFilePlace(m_path, true);
    if (place.fault != FilePlace::Fault::None) {
        m_error = RefusedText(place);
        return false;
    }
    const std::string line = TapeFileLine(entry) + '\n';
    if (!place.file || place.file->st_size == 0) {
        bool existed = false;
        if (!Begin(place, line, existed))
            return false;
        if (!existed) {
            // Written whole and synchronised, or a read-only file left alone.
            m_lastSync = now;
            m_syncPending = false;
            return true;
        }
        // Made by another window since the place was found: appended to as it stands now.
        place = FindFilePlace(m_path);
        if (place.fault != FilePlace::Fault::None || !place.file) {
            m_error = RefusedText(place);
            return false;
        }
    }
    if (!CheckBeforeAppend(place))
        return false;

    const bool synchronise = !m_lastSync || now - *m_lastSync >= kSyncInterval;
    const FileChange change = AppendToFile(place, line, synchronise, true);
    const int error = errno;
    switch (change) {
    case FileChange::Written: break;
    case FileChange::Unchanged:
    case FileChange::Frozen: return true;
    case FileChange::Refused: m_error = RefusedText(place); return false;
    case FileChange::Failed:
        m_error = "cannot write the tape file " + m_path + ": " + std::strerror(error);
        return false;
    }
    if (place.file) {
        m_known = Identity{place.file->st_dev, place.file->st_ino,
                           place.file->st_size + static_cast<off_t>(line.size())};
    }
    if (synchronise)
        m_lastSync = now;
    m_syncPending = !synchronise;
    if (++m_lines > kCompactionLines)
        Compact(place);
    return true;
}

// Rewrites the file with its newest Tape::kCapacity entries, as it stands under the lock (with
// what other windows appended), without its damaged lines; a file that holds no more than those
// is left as it is.
void TapeFile::Compact(const FilePlace& place) {
    size_t kept = 0;
    bool otherKind = false;
    const FileChange change = UpdateFile(
        place, kHeaderBytes,
        [&](const FileContents& now) -> std::optional<std::string> {
            if (!now.exists)
                return std::nullopt;
            const TapeText text = ReadTapeText(place);
            if (text.fault != TapeText::Fault::None)
                return std::nullopt;
            if (!text.hasHeader) {
                otherKind = true;
                return std::nullopt;
            }
            std::vector<std::string_view> lines; // newest first
            const Scan scan = ScanNewestFirst(
                text.body, text.cut, Tape::kCapacity,
                [&lines](std::string_view line, TapeEntry&&) { lines.push_back(line); });
            kept = lines.size();
            if (!text.cut && scan.skipped == 0 && scan.lines <= Tape::kCapacity)
                return std::nullopt;
            std::string bytes(kHeader);
            bytes += '\n';
            for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
                bytes += *line;
                bytes += '\n';
            }
            return bytes;
        },
        0600);
    m_otherKind = otherKind;
    switch (change) {
    case FileChange::Written:
        // The new file is synchronised, the entries appended before it with it.
        m_syncPending = false;
        m_known.reset();
        m_lines = kept;
        break;
    case FileChange::Unchanged: m_lines = kept; break;
    case FileChange::Frozen:
    case FileChange::Refused:
    case FileChange::Failed:
        // Tried again after some more appends, not at each one.
        m_lines = kCompactionLines - kCompactionRetry;
        break;
    }
}

bool TapeFile::Clear() {
    m_error.clear();
    if (m_otherKind) {
        m_error = OtherKindText();
        return false;
    }
    const FilePlace place = FindFilePlace(m_path);
    if (place.fault == FilePlace::Fault::Unreachable ||
        (place.fault == FilePlace::Fault::None && !place.file)) {
        m_lines = 0;
        return true; // nothing to empty
    }
    if (place.fault != FilePlace::Fault::None) {
        m_error = RefusedText(place);
        return false;
    }
    bool otherKind = false;
    const std::string emptied = std::string(kHeader) + '\n';
    const FileChange change = UpdateFile(
        place, kHeaderBytes,
        [&](const FileContents& now) -> std::optional<std::string> {
            if (!now.exists)
                return std::nullopt;
            if (!BeginsWithHeader(now.bytes)) {
                otherKind = true;
                return std::nullopt;
            }
            if (now.whole && (now.bytes.empty() || now.bytes == emptied))
                return std::nullopt;
            return emptied;
        },
        0600);
    if (otherKind) {
        m_otherKind = true;
        m_error = OtherKindText();
        return false;
    }
    switch (change) {
    case FileChange::Written:
        m_syncPending = false;
        m_known.reset();
        m_lines = 0;
        return true;
    case FileChange::Unchanged: m_lines = 0; return true;
    case FileChange::Frozen: return true;
    case FileChange::Refused: m_error = RefusedText(place); break;
    case FileChange::Failed: m_error = "cannot empty the tape file " + m_path; break;
    }
    return false;
}

bool TapeFile::Sync() {
    m_error.clear();
    if (!m_syncPending)
        return true;
    const FilePlace place = FindFilePlace(m_path);
    if (place.fault == FilePlace::Fault::Unreachable ||
        (place.fault == FilePlace::Fault::None && !place.file)) {
        m_syncPending = false; // removed meanwhile: nothing left to synchronise
        return true;
    }
    // An append of nothing: the file's synchronisation under the same checks and lock.
    switch (AppendToFile(place, {}, true)) {
    case FileChange::Written:
    case FileChange::Unchanged:
    case FileChange::Frozen: m_syncPending = false; return true;
    case FileChange::Refused: m_error = RefusedText(place); return false;
    case FileChange::Failed: m_error = "cannot write the tape file " + m_path; return false;
    }
    return false;
}
