#include "Platform/Localisation/Localisation.h"

#include "Platform/Paths/AppPaths.h"
#include "Platform/Profile/Profile.h"

#include <mutex>

namespace zt::platform {

namespace {
std::mutex g_pathMutex;
QString g_pathOverride;

/// A language code is short (the library's own buffer held 16 characters).
constexpr int LangCodeBufferSize = 16;
} // namespace

QString localisationFilePath()
{
    {
        std::lock_guard lock(g_pathMutex);
        if (!g_pathOverride.isEmpty())
            return g_pathOverride;
    }
    return dataFolder() + QStringLiteral("Tonquil.ini");
}

void setLocalisationFilePath(const QString &path)
{
    std::lock_guard lock(g_pathMutex);
    g_pathOverride = path;
}

QString currentLangCode()
{
    return readProfileString(localisationFilePath(), QStringLiteral("Program"),
                             QStringLiteral("DefLang"), QString(), LangCodeBufferSize);
}

} // namespace zt::platform
