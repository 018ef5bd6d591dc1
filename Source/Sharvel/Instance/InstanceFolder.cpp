#include "Sharvel/Instance/InstanceFolder.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace kvx::nmInstance {

namespace {

/// Whether `path` is a folder (not a link) of this user that no one else may enter; a folder
/// of the user's with a wider mode is closed first.
bool instanceFolderIsPrivate(const QByteArray &path)
{
    struct stat info {};
    if (lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != geteuid())
        return false;
    if ((info.st_mode & 077) != 0 && chmod(path.constData(), 0700) != 0)
        return false;
    return true;
}

std::atomic<unsigned> instanceSocketCounter{0};

} // namespace

QString instanceSocketFolder(const QString &propName, bool create)
{
    if (propName.isEmpty() || propName.contains(u'/') || propName == u"." || propName == u"..")
        return {};
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return {};
    const QString folder = QDir(runtime).filePath(propName);
    const QByteArray encoded = QFile::encodeName(folder);
    if (create && mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    return instanceFolderIsPrivate(encoded) ? folder : QString();
}

QStringList instanceSockets(const QString &folder)
{
    QStringList paths;
    const QDir dir(folder);
    const QStringList names =
        dir.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        struct stat info {};
        const QString path = dir.filePath(name);
        if (lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode))
            paths.append(path);
    }
    return paths;
}

QString newInstanceSocketPath(const QString &folder)
{
    // Milliseconds since the epoch in 13 digits keep the names in the order they were made
    // until the year 2286; the process id and a counter keep them apart.
    const QString name = QStringLiteral("%1-%2-%3")
                             .arg(QDateTime::currentMSecsSinceEpoch(), 13, 10, QLatin1Char('0'))
                             .arg(qint64(getpid()), 10, 10, QLatin1Char('0'))
                             .arg(instanceSocketCounter.fetch_add(1), 4, 10, QLatin1Char('0'));
    return QDir(folder).filePath(name);
}

} // namespace kvx::nmInstance
