// The choice between the settings file beside the program and the one in the user's
// configuration folder, and the reading and writing of the file.
#include "SettingsLocation.h"

#include "FilePlace.h"
#include "SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The folder is named after the application, "tavolin" (TavolinApplication). Empty without a
// home folder.
QString ConfigFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

// Whether the program lies under /usr, where installed programs lie (the package's /usr/bin,
// /usr/local/bin of `make install`). Root may write there, but files among the installed ones
// belong to the package manager or the installer, and removing Tavolin would leave them.
bool IsInstalled(const QString& programPath) {
    return QFileInfo(programPath).absoluteFilePath().startsWith(QLatin1String("/usr/"));
}

} // namespace

QString SettingsPathFor(const QString& programPath) {
    const QByteArray program = QFile::encodeName(programPath);
    const QString beside = QFile::decodeName(SettingsPathForProgram(program.toStdString()).c_str());
    // A file that cannot be written in a folder that can is still replaced by the save.
    const QFileInfo file(beside);
    if (!IsInstalled(programPath) &&
        (file.isWritable() || QFileInfo(file.absolutePath()).isWritable()))
        return beside;
    // Without a home folder there is no better place: the save at exit is then skipped.
    const QString folder = ConfigFolder();
    if (folder.isEmpty())
        return beside;
    return folder + QStringLiteral("/tavolin.Def");
}

void MakeSettingsFolder(const QString& settingsPath) {
    const QString folder = QFileInfo(settingsPath).absolutePath();
    if (!folder.isEmpty() && folder == ConfigFolder())
        QDir().mkpath(folder);
}

StoredSettings LoadSettingsFile(const QString& path) {
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.read(kSettingsFileSize);
    return ParseSettingsFile(std::as_bytes(std::span(bytes.constData(), bytes.size())));
}

void SaveSettingsFile(const QString& path, const StoredSettings& stored) {
    MakeSettingsFolder(path);
    const FilePlace place = FindFilePlace(QFile::encodeName(path).toStdString());
    ReplaceFile(place, FormatSettingsFile(stored));
}
