// The history file of tavolin-calc, through the safe path of the files layer.
#include "HistoryStore.h"

#include "BaseFolders.h"
#include "CalcHistory.h"
#include "FilePlace.h"
#include "FileUpdate.h"

#include <utility>

HistoryFile::HistoryFile(std::string path) : m_path(std::move(path)) {}

std::optional<std::string> HistoryFile::DefaultPath() {
    const std::string state = StateHome();
    if (state.empty()) {
        return std::nullopt;
    }
    return state + "/tavolin/calc_history";
}

std::optional<std::string> HistoryFile::Load(size_t maxBytes) {
    m_error.clear();
    const FilePlace place = FindFilePlace(m_path);
    if (place.fault == FilePlace::Fault::Unreachable) {
        return std::nullopt; // no history yet: its folder is made by the first save
    }
    if (place.fault != FilePlace::Fault::None) {
        m_error = DescribeFault(place, m_path);
        return std::nullopt;
    }
    if (!place.file) {
        return std::nullopt;
    }
    std::optional<std::string> bytes = ReadFileStart(place, maxBytes);
    if (!bytes) {
        m_error = "cannot read " + m_path;
    }
    return bytes;
}

bool HistoryFile::Add(std::string_view line) {
    m_error.clear();
    const FilePlace place = FindFilePlace(m_path, true);
    if (place.fault != FilePlace::Fault::None) {
        m_error = DescribeFault(place, m_path);
        return false;
    }
    // The file as it is now, with the line added: the newest lines that the history keeps.
    const std::string added(line);
    const FileMerge merge = [&added](const FileContents& now) -> std::optional<std::string> {
        CalcHistory history;
        if (now.exists) {
            history.Load(now.bytes);
        }
        if (!history.Add(added)) {
            return std::nullopt;
        }
        return history.Bytes();
    };
    switch (UpdateFile(place, CalcHistory::kBytes, merge, 0600)) {
    case FileChange::Written:
    case FileChange::Unchanged:
    case FileChange::Frozen: return true;
    case FileChange::Refused: m_error = DescribeFault(place, m_path); break;
    case FileChange::Failed: m_error = "cannot write " + m_path; break;
    }
    return false;
}
