#include "FileNameParts.h"

#include "Common/UtilityLib/PathUtils.h"

namespace sm {

bool GetFileName(const QString *path, QString *name)
{
    if (!path || !name)
        return false;
    *name = zt::FileNameOfPath(*path, true);
    return true;
}

bool GetFilePath(const QString *path, QString *folder)
{
    if (!path || !folder)
        return false;
    *folder = zt::FolderOfPath(*path);
    return true;
}

} // namespace sm
