// The choice between the settings file beside the program and the one in the user's
// configuration folder, and the reading and writing of the file.
#include "SettingsLocation.h"

#include "FilePlace.h"
#include "SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace {

// $XDG_CONFIG_HOME/tavolin, or ~/.config/tavolin when XDG_CONFIG_HOME is unset, empty or
// relative (the XDG base directory rules ignore a relative value). The folder is named after
// the application, "tavolin" (TavolinApplication). Empty without a home folder.
QString ConfigFolder() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base)) {
        const QString home = qEnvironmentVariable("HOME");
        if (home.isEmpty() || QDir::isRelativePath(home))
            return {};
        base = home + QStringLiteral("/.config");
    }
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
           place.fault == FilePlace::Fault::OpenFolder;
}

QString Refusal(const FilePlace& place) {
    const QString where = QFile::decodeName(place.faultPath.c_str());
    return place.fault == FilePlace::Fault::ForeignLink
               ? QStringLiteral("%1 is a symbolic link owned by another user").arg(where)
               : QStringLiteral("%1 is a folder that other users can write").arg(where);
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

SaveOutcome SaveSettingsFile(const QString& path, const StoredSettings& stored) {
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
    // A read-only file is the user's decision to freeze the settings.
    if (IsReadOnlyFile(place))
        return {};
    return {ReplaceFile(place, FormatSettingsFile(stored)), {}};
}

StoredSettings SettingsStore::Load() {
    const std::optional<std::string> bytes = ReadFileStart(PlaceOf(m_path), kSettingsFileSize);
    if (!bytes)
        return {};
    const auto read = std::as_bytes(std::span(bytes->data(), bytes->size()));
    if (read.size() == kSettingsFileSize) {
        m_known.emplace();
        std::copy(read.begin(), read.end(), m_known->begin());
    }
    return ParseSettingsFile(read);
}

void SettingsStore::Save(const StoredSettings& stored) {
    if (m_known == FormatSettingsFile(stored))
        return;
    const SaveOutcome outcome = SaveSettingsFile(m_path, stored);
    if (outcome.saved)
        m_known = FormatSettingsFile(stored);
    if (outcome.refusal.isEmpty() || m_refusalShown)
        return;
    m_refusalShown = true;
    std::fprintf(stderr, "tavolin: the settings are not saved: %s\n",
                 outcome.refusal.toLocal8Bit().constData());
    std::fflush(stderr);
}
