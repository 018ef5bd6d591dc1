#include "Panovex/Resources/MainProgramPath.h"

#include "Platform/Paths/AppPaths.h"
#include "Platform/Registry/Registry.h"

#include <QtCore/QFileInfo>

namespace kvx {
namespace {

bool isMainProgramFile(const QString &candidate)
{
    const QFileInfo info(candidate);
    return !candidate.isEmpty() && info.exists() && !info.isDir();
}

QString withoutOneTrailingSeparator(QString folder)
{
    if (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        folder.chop(1);
    return folder;
}

/// The "InstallDir" text of the installation's key (at most 260 characters); empty when the
/// key or the value cannot be read.
QString recordedInstallFolder()
{
    using namespace zt::platform;
    RegKey key;
    if (key.open(HKEY_LOCAL_MACHINE, QString::fromLatin1(kInstallationKey)) != ERROR_SUCCESS)
        return {};
    std::uint32_t type = REG_NONE;
    QByteArray data;
    if (key.queryValue(QString::fromLatin1(kInstallDirValue), &type, &data) != ERROR_SUCCESS
        || (type != REG_SZ && type != REG_EXPAND_SZ) || data.size() > 260 * 2)
        return {};
    QString folder = QString::fromUtf16(reinterpret_cast<const char16_t *>(data.constData()),
                                        data.size() / 2);
    const qsizetype zero = folder.indexOf(QChar(0));
    if (zero >= 0)
        folder.truncate(zero);
    return folder;
}

} // namespace

int GetMainProgramPathFrom(const QString &programFolder, QString &path)
{
    if (programFolder.isEmpty())
        return 0;
    const QString fileName = QString::fromLatin1(kMainProgramFileName);
    QString candidate = withoutOneTrailingSeparator(programFolder) + u'/' + fileName;
    bool found = isMainProgramFile(candidate);
    if (!found) {
        const QString recorded = recordedInstallFolder();
        if (!recorded.isEmpty()) {
            candidate = withoutOneTrailingSeparator(recorded) + u'/' + fileName;
            found = isMainProgramFile(candidate);
        }
    }
    path = candidate;
    return found ? 1 : 0;
}

int g_fnGetMainProgramPath(QString &path)
{
    if (zt::platform::executablePath().isEmpty())
        return 0;
    return GetMainProgramPathFrom(zt::platform::programFolder(), path);
}

} // namespace kvx
