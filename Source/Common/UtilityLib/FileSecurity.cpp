#include "Common/UtilityLib/FileSecurity.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace zt {

int32_t GetFileDacl(const QString &path, FileDacl &dacl)
{
    dacl = FileDacl();
    if (path.isEmpty() || !platform::readFileAccessInfo(path, dacl.info))
        return kDaclFail;
    dacl.valid = true;
    return kDaclOk;
}

uint32_t GetEffectiveRights(uid_t user, const FileDacl &dacl)
{
    if (!dacl.valid)
        return 0;
    return platform::accessMaskFor(dacl.info, user, platform::groupsOfUser(user));
}

uint32_t GetRightsOnPath(uid_t user, const QString &path)
{
    FileDacl dacl;
    if (GetFileDacl(path, dacl) != kDaclOk)
        return 0;
    return GetEffectiveRights(user, dacl);
}

bool CanCreateFilesIn(const QString &path)
{
    const qsizetype separator =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    if (separator < 0)
        return false;
    if (separator == 0)
        return true;
    // FILE_ADD_FILE shares its bit with a file's FILE_WRITE_DATA: only a folder takes files.
    FileDacl dacl;
    if (GetFileDacl(path.left(separator), dacl) != kDaclOk || !S_ISDIR(dacl.info.mode))
        return false;
    return (GetEffectiveRights(::geteuid(), dacl) & platform::FILE_ADD_FILE) != 0;
}

} // namespace zt
