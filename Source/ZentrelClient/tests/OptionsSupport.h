#pragma once
// A profile of its own for option tests: a temporary config folder (where the registry store
// and the key file live) and the program's profile key; both put back at the end.

#include "Common/TestSupport/TestSupport.h"
#include "Platform/Registry/AppProfile.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>

namespace kvx::test {

class CScopedOptionsProfile
{
public:
    CScopedOptionsProfile()
        : m_config("XDG_CONFIG_HOME",
                   zt::test::makeTempFolder(QStringLiteral("options")).toLocal8Bit())
    {
        zt::platform::setProfileRegistryKey(QStringLiteral("Veltrane"),
                                            QStringLiteral("Zentrel Options Tests"));
    }
    ~CScopedOptionsProfile() { zt::platform::setProfileRegistryKey({}, {}); }
    CScopedOptionsProfile(const CScopedOptionsProfile &) = delete;
    CScopedOptionsProfile &operator=(const CScopedOptionsProfile &) = delete;

    static QString ConfigFolder() { return qEnvironmentVariable("XDG_CONFIG_HOME"); }

private:
    zt::test::ScopedEnv m_config;
};

/// Writes a number into section "Options" of the profile of the program whose settings
/// folder is `configFolder` (as a user's earlier run would have left it).
inline bool writeProgramOption(const QString &configFolder, const QString &entry, int value)
{
    const QString formerKey = zt::platform::profileRegistryKey();
    const QString formerName = zt::platform::profileName();
    zt::test::ScopedEnv config("XDG_CONFIG_HOME", configFolder.toLocal8Bit());
    zt::platform::setProfileRegistryKey(QStringLiteral("Veltrane"),
                                        QStringLiteral("Veltrane Zentrel"));
    const bool written = zt::platform::writeProfileInt(QStringLiteral("Options"), entry, value);
    zt::platform::setProfileRegistryKey(formerKey, formerName);
    return written;
}

/// The files under `folder` whose bytes hold `needle`.
inline QStringList FilesHolding(const QString &folder, const QByteArray &needle)
{
    QStringList found;
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(needle))
            found << file.fileName();
    }
    return found;
}

} // namespace kvx::test
