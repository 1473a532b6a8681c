// The preferences' keys in the INI text, and their file through the files layer.
#include "Preferences.h"

#include "FilePlace.h"
#include "FileUpdate.h"
#include "IniText.h"

#include <optional>
#include <utility>

namespace {

// Maps two panel flags to keys of one INI group and keeps them in a file that several windows may
// share. Load fills m_known, the state that Save compares with to find this window's own changes.
// Save then hands UpdateFile a merge that runs WritePreferences on the file's present bytes, so
// the other keys come from the file and not from memory.
constexpr std::string_view kPanels = "panels";
constexpr std::string_view kBits = "bits";
constexpr std::string_view kTape = "tape";

// `lower` must already be in lower case, since only `text` is folded. The folding covers A to Z
// alone and so does not depend on the locale.
bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c =
            text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lower[i])
            return false;
    }
    return true;
}

// The key's value when it is a boolean, else the default.
bool ReadFlag(const IniText& ini, std::string_view key, bool fallback) {
    // The last line of a key counts even when it is no boolean: "bits=true" followed by
    // "bits=maybe" gives the default.
    const std::optional<std::string> value = ini.Value(kPanels, key);
    if (value && EqualsIgnoringCase(*value, "true"))
        return true;
    if (value && EqualsIgnoringCase(*value, "false"))
        return false;
    return fallback;
}

std::string_view FlagText(bool value) { return value ? "true" : "false"; }

PanelPreferences PreferencesOf(const IniText& ini) {
    const PanelPreferences defaults;
    return {ReadFlag(ini, kBits, defaults.bits), ReadFlag(ini, kTape, defaults.tape)};
}

} // namespace

PanelPreferences ReadPreferences(std::string_view text) { return PreferencesOf(IniText(text)); }

PreferenceKeys ChangedKeys(const PanelPreferences& before, const PanelPreferences& after) {
    return {before.bits != after.bits, before.tape != after.tape};
}

std::string WritePreferences(std::string_view text, const PanelPreferences& mine,
                             PreferenceKeys changed) {
    IniText ini(text);
    PanelPreferences written = PreferencesOf(ini);
    if (changed.bits)
        written.bits = mine.bits;
    if (changed.tape)
        written.tape = mine.tape;
    // An empty text with only bits changed to true becomes "[panels]", "bits=true", "tape=false":
    // the first Set adds the header, the second puts its key below the first.
    if (!ini.HasGroup(kPanels))
        changed = {true, true};
    // The keys in the group's order, however the changes came.
    if (changed.bits)
        ini.Set(kPanels, kBits, FlagText(written.bits));
    if (changed.tape)
        ini.Set(kPanels, kTape, FlagText(written.tape));
    return ini.Text();
}

PreferencesStore::PreferencesStore(std::string path) : m_path(std::move(path)) {}

PanelPreferences PreferencesStore::Load() {
    // Reset first, so that a file that cannot be read leaves the defaults as the state that the
    // next Save compares with.
    m_known = {};
    if (m_path.empty())
        return m_known;
    const std::optional<std::string> text =
        ReadFileStart(FindFilePlace(m_path), kPreferencesFileLimit);
    if (text)
        m_known = ReadPreferences(*text);
    return m_known;
}

std::string PreferencesStore::Save(const PanelPreferences& preferences) {
    // Compared with m_known and not with the file: a key that another window has changed meanwhile
    // does not count as a change here.
    const PreferenceKeys changed = ChangedKeys(m_known, preferences);
    if (!changed.Any() || m_path.empty())
        return {};
    const FilePlace place = FindFilePlace(m_path, true);
    switch (place.fault) {
    case FilePlace::Fault::None: break;
    case FilePlace::Fault::NotAFile: return {}; // a folder or a FIFO there is left alone
    default: return DescribeFault(place, m_path);
    }
    // The merge can only return a text or none, so its reason for refusing leaves through this
    // variable.
    std::string problem;
    const FileMerge merge = [&](const FileContents& now) -> std::optional<std::string> {
        if (now.exists && !now.whole) {
            // Its lines past the limit would be lost.
            problem = now.bytes.size() >= kPreferencesFileLimit ? m_path + " is larger than 64 KiB"
                                                                : m_path + " cannot be read";
            return std::nullopt;
        }
        std::string text = WritePreferences(now.bytes, preferences, changed);
        if (now.exists && text == now.bytes)
            return std::nullopt;
        return text;
    };
    switch (UpdateFile(place, kPreferencesFileLimit, merge)) {
    case FileChange::Written:
    case FileChange::Unchanged:
        // After a refused merge m_known stays as it was, so the next Save still finds the same
        // keys changed and tries again.
        if (problem.empty())
            m_known = preferences;
        return problem;
    case FileChange::Frozen: return {}; // a read-only file: the user's decision
    case FileChange::Refused: return DescribeFault(place, m_path);
    case FileChange::Failed: break;
    }
    return m_path + " cannot be written";
}
