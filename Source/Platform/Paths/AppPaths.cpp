#include "Platform/Paths/AppPaths.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <dlfcn.h>

namespace zt::platform {

namespace {
QString withSlash(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}
} // namespace

QString executablePath()
{
    static const QString path = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return path;
}

QString executableFolder()
{
    return withSlash(QFileInfo(executablePath()).absolutePath());
}

QString installPrefix()
{
    QDir dir(executableFolder());
    dir.cdUp();
    return withSlash(dir.absolutePath());
}

QString programFolder() { return installPrefix() + QStringLiteral("bin/"); }

QString libraryFolder() { return installPrefix() + QStringLiteral("lib/zentrel/"); }

QString pluginFolder() { return installPrefix() + QStringLiteral("lib/zentrel/plugins/"); }

QString dataFolder() { return installPrefix() + QStringLiteral("share/zentrel/"); }

QString moduleFolderOf(const void *address)
{
    Dl_info info{};
    if (!address || dladdr(address, &info) == 0 || !info.dli_fname || !*info.dli_fname)
        return {};
    const QString file = QString::fromLocal8Bit(info.dli_fname);
    const QFileInfo fi(file);
    if (file.contains(QLatin1Char('/')))
        return withSlash(fi.canonicalPath().isEmpty() ? fi.absolutePath() : fi.canonicalPath());
    // The main program reports its bare name.
    return executableFolder();
}

} // namespace zt::platform
