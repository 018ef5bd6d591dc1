#pragma once
// The links tests' launcher: records what the link opener hands to the desktop and takes it,
// so a test sees exactly which links reached the desktop and which were refused before it.

#include "Common/TestSupport/TestSupport.h"
#include "Tessarin/Services/ILinkLauncher.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <mutex>

namespace kvx::test {

class CRecordingLinkLauncher final : public ILinkLauncher
{
public:
    bool openUrl(const QUrl &url) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_opened.push_back(url.toString());
        return true;
    }

    QStringList opened() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_opened;
    }

private:
    mutable std::mutex m_mutex;
    QStringList m_opened;
};

/// A folder with a document and the things a link must never start: a script, a program
/// file and a desktop entry.
struct CLinkTargets
{
    QString dir = QDir(zt::test::makeTempFolder(QStringLiteral("links"))).canonicalPath();

    CLinkTargets()
    {
        put("notes.txt", "Minutes of the planning meeting.\n", false);
        put("log.xml", "<?xml version=\"1.0\"?>\n<refresh result=\"done\"/>\n", false);
        put("run.sh", "#!/bin/sh\necho started\n", true);
        put("app.desktop", "[Desktop Entry]\nType=Application\nName=App\nExec=/bin/sh\n", false);
        QFile program(QStringLiteral("/bin/true"));
        if (program.open(QIODevice::ReadOnly))
            put("program", program.readAll(), true);
    }

    QString path(const char *name) const { return dir + QLatin1Char('/') + QLatin1String(name); }
    QString fileUrl(const char *name) const { return QUrl::fromLocalFile(path(name)).toString(); }

    void put(const char *name, const QByteArray &bytes, bool executable)
    {
        zt::test::writeFile(path(name), bytes);
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            permissions |= QFile::ExeOwner;
        QFile::setPermissions(path(name), permissions);
    }
};

} // namespace kvx::test
