#include "Sharvel/Desktop/ZTDocManager.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>

namespace kvx {

namespace {

/// Puts `bytes` in `path` unless it holds them already; `changed` counts a write.
bool docManagerWrite(const QString &path, const QByteArray &bytes, int &changed)
{
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == bytes)
        return true;
    current.close();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return false;
    ++changed;
    return true;
}

/// Removes `path` when it exists; `changed` counts a removal.
bool docManagerRemove(const QString &path, int &changed)
{
    if (!QFile::exists(path))
        return true;
    if (!QFile::remove(path))
        return false;
    ++changed;
    return true;
}

QByteArray docManagerRead(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString docManagerHome(const char *variable, const char *fallback)
{
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return value;
    return QDir::home().filePath(QString::fromLatin1(fallback));
}

} // namespace

CZTDocManager::CZTDocManager() = default;
CZTDocManager::~CZTDocManager() = default;

void CZTDocManager::AddDocTemplate(const nmDesktop::ShellFileType &type)
{
    m_types.push_back(type);
}

QString CZTDocManager::DataHome()
{
    return docManagerHome("XDG_DATA_HOME", ".local/share");
}

QString CZTDocManager::ConfigHome()
{
    return docManagerHome("XDG_CONFIG_HOME", ".config");
}

std::vector<nmDesktop::ShellFileType> CZTDocManager::RegisteredTypes() const
{
    std::vector<nmDesktop::ShellFileType> types;
    for (const nmDesktop::ShellFileType &type : m_types) {
        if (!type.typeId.isEmpty())
            types.push_back(type);
    }
    return types;
}

bool CZTDocManager::RunDatabaseTool(const QString &tool, const QString &folder)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return false;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, {folder});
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

bool CZTDocManager::RegisterShellFileTypes(bool bCompat)
{
    m_nChanged = 0;
    const std::vector<nmDesktop::ShellFileType> types = RegisteredTypes();
    if (types.empty())
        return true;
    const QDir data(DataHome());
    const QString applications = data.filePath(QStringLiteral("applications"));
    const QString mime = data.filePath(QStringLiteral("mime"));
    const QString desktopId = QString::fromLatin1(nmDesktop::kDesktopFileName);

    int mimeChanged = 0;
    if (!docManagerWrite(QDir(mime).filePath(QStringLiteral("packages/")) +
                             QString::fromLatin1(nmDesktop::kMimePackageName),
                         nmDesktop::mimePackageText(types, bCompat), mimeChanged))
        return false;
    int desktopChanged = 0;
    if (!docManagerWrite(QDir(applications).filePath(desktopId),
                         nmDesktop::desktopEntryText(types, bCompat), desktopChanged))
        return false;
    std::vector<QString> mimeTypes;
    for (const nmDesktop::ShellFileType &type : types)
        mimeTypes.push_back(nmDesktop::mimeTypeOf(type));
    const QString listPath = QDir(ConfigHome()).filePath(QStringLiteral("mimeapps.list"));
    int listChanged = 0;
    if (!docManagerWrite(listPath,
                         nmDesktop::withDefaults(docManagerRead(listPath), desktopId, mimeTypes),
                         listChanged))
        return false;
    m_nChanged = mimeChanged + desktopChanged + listChanged;
    // A database that cannot be updated (its tool missing) leaves the files for the next
    // update the desktop makes.
    if (mimeChanged)
        RunDatabaseTool(QStringLiteral("update-mime-database"), mime);
    if (desktopChanged)
        RunDatabaseTool(QStringLiteral("update-desktop-database"), applications);
    return true;
}

bool CZTDocManager::UnregisterShellFileTypes()
{
    m_nChanged = 0;
    const QDir data(DataHome());
    const QString applications = data.filePath(QStringLiteral("applications"));
    const QString mime = data.filePath(QStringLiteral("mime"));
    const QString desktopId = QString::fromLatin1(nmDesktop::kDesktopFileName);
    int mimeChanged = 0;
    bool removed = docManagerRemove(QDir(mime).filePath(QStringLiteral("packages/")) +
                                        QString::fromLatin1(nmDesktop::kMimePackageName),
                                    mimeChanged);
    int desktopChanged = 0;
    removed = docManagerRemove(QDir(applications).filePath(desktopId), desktopChanged) && removed;
    const QString listPath = QDir(ConfigHome()).filePath(QStringLiteral("mimeapps.list"));
    int listChanged = 0;
    if (QFile::exists(listPath)) {
        const QByteArray kept = nmDesktop::withoutDefaults(docManagerRead(listPath), desktopId);
        removed = (kept.trimmed().isEmpty() ? docManagerRemove(listPath, listChanged)
                                            : docManagerWrite(listPath, kept, listChanged)) &&
                  removed;
    }
    m_nChanged = mimeChanged + desktopChanged + listChanged;
    if (mimeChanged)
        RunDatabaseTool(QStringLiteral("update-mime-database"), mime);
    if (desktopChanged)
        RunDatabaseTool(QStringLiteral("update-desktop-database"), applications);
    return removed;
}

} // namespace kvx
