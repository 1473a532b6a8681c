// The choice between the settings file beside the program and the one in the user's
// configuration folder, and the reading and writing of the file.
#include "SettingsLocation.h"

#include "BaseFolders.h"
#include "FilePlace.h"
#include "FileUpdate.h"
#include "SettingsFile.h"
#include "TapeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRect>
#include <QScreen>
#include <QGuiApplication>
#include <QFileInfo>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <string>

namespace {

// $XDG_CONFIG_HOME/tavolin, or ~/.config/tavolin when XDG_CONFIG_HOME is unset, empty or
// relative (ConfigHome). The folder is named after the application, "tavolin"
// (TavolinApplication). Empty without a home folder.
QString ConfigFolder() {
    const QString base = QFile::decodeName(ConfigHome().c_str());
    if (base.isEmpty())
        return {};
    return QDir::cleanPath(base + QLatin1Char('/') + QCoreApplication::applicationName());
}

// Whether the program lies under /usr, where installed programs lie (the package's /usr/bin,
// /usr/local/bin of `make install`). Root may write there, but files among the installed ones
// belong to the package manager or the installer, and removing Tavolin would leave them.
bool IsInstalled(const QString& programPath) {
    return QFileInfo(programPath).absoluteFilePath().startsWith(QLatin1String("/usr/"));
}

// The settings file in the configuration folder, or "" without one.
QString ConfigPath() {
    const QString folder = ConfigFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/tavolin.Def");
}

FilePlace PlaceOf(const QString& path, bool makeFolders = false) {
    return FindFilePlace(QFile::encodeName(path).toStdString(), makeFolders);
}

// A place that the save must not use, wherever else it may go.
bool IsRefused(const FilePlace& place) {
    return place.fault == FilePlace::Fault::ForeignLink ||
           place.fault == FilePlace::Fault::OpenFolder ||
           place.fault == FilePlace::Fault::ForeignEntry;
}

QString Refusal(const FilePlace& place) {
    return QFile::decodeName(DescribeFault(place, place.faultPath).c_str());
}

// The place where a save writes: the configuration folder is made by the first save that goes
// there; a settings file anywhere else needs its folder to exist already.
FilePlace PlaceForSave(const QString& path) { return PlaceOf(path, path == ConfigPath()); }

} // namespace

QString SettingsPathFor(const QString& programPath) {
    const QByteArray program = QFile::encodeName(programPath);
    QString beside = QFile::decodeName(SettingsPathForProgram(program.toStdString()).c_str());
    // A read-only file in a folder that can be written stays the place: it freezes the
    // settings. A FIFO or a folder there is left alone by both the read and the save.
    if (!IsInstalled(programPath)) {
        const FilePlace place = PlaceOf(beside);
        const bool found =
            place.fault == FilePlace::Fault::None || place.fault == FilePlace::Fault::NotAFile;
        if (found && (CanWriteFile(place) || CanMakeFileIn(place)))
            return beside;
    }
    // Without a home folder there is no better place: the save at exit is then skipped.
    const QString config = ConfigPath();
    return config.isEmpty() ? beside : config;
}

StoredSettings LoadSettingsFile(const QString& path) {
    const std::optional<std::string> bytes = ReadFileStart(PlaceOf(path), kSettingsFileSize);
    if (!bytes)
        return {};
    return ParseSettingsFile(std::as_bytes(std::span(bytes->data(), bytes->size())));
}

SaveOutcome SaveSettingsFile(const QString& path, const StoredSettings& stored,
                             SettingsParts parts) {
    FilePlace place = PlaceForSave(path);
    if (IsRefused(place)) {
        SaveOutcome refused{false, Refusal(place)};
        const QString config = ConfigPath();
        if (config.isEmpty() || path == config)
            return refused;
        place = PlaceForSave(config);
        if (IsRefused(place)) {
            refused.refusal += QStringLiteral(", and ") + Refusal(place);
            return refused;
        }
    }
    const FileChange change = UpdateFile(place, kSettingsFileSize, [&](const FileContents& now) {
        const auto merged = MergeSettingsFile(
            std::as_bytes(std::span(now.bytes.data(), now.bytes.size())), stored, parts);
        std::string bytes(kSettingsFileSize, '\0');
        std::memcpy(bytes.data(), merged.data(), merged.size());
        return now.whole && now.bytes == bytes ? std::nullopt : std::optional(bytes);
    });
    // A read-only file (FileChange::Frozen) is the user's decision to freeze the settings.
    return {change == FileChange::Written || change == FileChange::Unchanged, {}};
}

StoredSettings SettingsStore::Load() {
    const std::optional<std::string> bytes = ReadFileStart(PlaceOf(m_path), kSettingsFileSize);
    if (!bytes)
        return {};
    const auto read = std::as_bytes(std::span(bytes->data(), bytes->size()));
    m_known = ParseSettingsFile(read);
    // A file with a field out of its range, or cut, is written at the first save.
    const auto valid = FormatSettingsFile(m_known);
    m_fileIsKnown = std::equal(read.begin(), read.end(), valid.begin(), valid.end());
    return m_known;
}

void SettingsStore::Save(const StoredSettings& stored) {
    const SettingsParts changed = ChangedParts(m_known, stored);
    if (!changed.Any() && m_fileIsKnown)
        return;
    const SaveOutcome outcome = SaveSettingsFile(m_path, stored, changed);
    if (outcome.saved) {
        m_known = stored;
        m_fileIsKnown = true;
    }
    if (outcome.refusal.isEmpty() || m_refusalShown)
        return;
    m_refusalShown = true;
    std::fprintf(stderr, "tavolin: the settings are not saved: %s\n",
                 outcome.refusal.toLocal8Bit().constData());
    std::fflush(stderr);
}

namespace {

// The height assumed for a title bar when a stored position is checked, before the window
// has a frame to measure.
constexpr int kTitleBarHeight = 24;
// The least part of the title bar that must lie on a screen for the user to grab it.
constexpr int kGrabWidth = 40;
constexpr int kGrabHeight = 8;

} // namespace

QString DefaultSettingsPath() { return SettingsPathFor(QCoreApplication::applicationFilePath()); }

QString DefaultPreferencesPath() {
    const QString folder = ConfigFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/tavolin.ini");
}

QString DefaultTapePath() {
    const std::optional<std::string> path = TapeFile::DefaultPath();
    return path ? QFile::decodeName(QByteArray::fromStdString(*path)) : QString();
}

// The edges are summed in 64 bits: a stored Top or Left may lie anywhere in the 32-bit range,
// and near its ends a 32-bit right or bottom edge would wrap around onto the screen.
bool IsTitleBarOnScreen(int top, int left, int width) {
    const int64_t barLeft = left;
    const int64_t barTop = top;
    const int64_t barRight = barLeft + width; // one past the last column
    const int64_t barBottom = barTop + kTitleBarHeight;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->geometry();
        const int64_t areaRight = int64_t{area.x()} + area.width();
        const int64_t areaBottom = int64_t{area.y()} + area.height();
        const int64_t shownWidth =
            std::min(barRight, areaRight) - std::max(barLeft, int64_t{area.x()});
        const int64_t shownHeight =
            std::min(barBottom, areaBottom) - std::max(barTop, int64_t{area.y()});
        if (shownWidth >= kGrabWidth && shownHeight >= kGrabHeight)
            return true;
    }
    return false;
}
