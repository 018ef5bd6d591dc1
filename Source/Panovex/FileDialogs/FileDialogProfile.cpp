#include "Panovex/FileDialogs/FileDialogProfile.h"

#include "Panovex/Utilities/AppFolders.h"
#include "Platform/Registry/AppProfile.h"

namespace kvx::FileDialog {

const char *RecentPathEntry(std::uint32_t kind)
{
    switch (kind & 0x0F) {
    case 1:
        return "ChartPath";
    case 2:
        return "PicPath";
    case 4:
        return "DeltaRep";
    case 5:
        return "ExportFiles";
    case 6:
        return "ProfilesIcons";
    default:
        return nullptr;
    }
}

bool GetRecentPath(std::uint32_t kind, QString &folder)
{
    const char *entry = RecentPathEntry(kind);
    if (!entry)
        return false;
    const QString kept =
        zt::platform::getProfileString(QLatin1String(kSection), QLatin1String(entry));
    if (!kept.isEmpty()) {
        folder = kept;
        return true;
    }
    QString fallback;
    bool found = false;
    if ((kind & 0x0F) == 2) {
        found = GetMyPicturesFolder(fallback);
    } else {
        found = GetMyChartsFolder(fallback);
        if (found && (kind & 0x0F) == 6)
            fallback = appendFolderLevel(fallback, QStringLiteral("symbols"));
    }
    if (!found || fallback.isEmpty())
        return false;
    folder = fallback;
    return true;
}

void SaveRecentPath(std::uint32_t kind, const QString &folder)
{
    if (const char *entry = RecentPathEntry(kind))
        zt::platform::writeProfileString(QLatin1String(kSection), QLatin1String(entry), folder);
}

} // namespace kvx::FileDialog
