// The link opener over any link text (as a chart's link field or box link holds it): never a
// crash, and nothing reaches the desktop but a web address with a host, a mail address without
// a file to attach, or a local regular file that no one may execute and whose content is no
// program; the answer says whether the desktop was given the link. The launcher records
// instead of opening. The default folder holds documents beside programs, scripts and a
// desktop entry under the names of documents, for links to name.

#include "Tessarin/Services/ILinkLauncher.h"
#include "Tessarin/Services/LinkOpener.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeDatabase>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>

#include <cstddef>
#include <cstdint>

namespace {

bool linkFuzzIsProgramContent(const QString &path)
{
    const QMimeType content =
        QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchContent);
    for (const char *program : {"application/x-executable", "application/x-sharedlib",
                                "application/x-pie-executable", "application/x-desktop",
                                "application/x-ms-dos-executable"})
        if (content.inherits(QLatin1String(program)))
            return true;
    return false;
}

bool linkFuzzNamesAttachment(const QUrl &url)
{
    const QStringList items = url.query(QUrl::FullyEncoded).split(QLatin1Char('&'));
    for (const QString &item : items) {
        const QString name =
            QUrl::fromPercentEncoding(item.section(QLatin1Char('='), 0, 0).toUtf8()).trimmed();
        if (name.compare(QLatin1String("attach"), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String("attachment"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

class CFuzzLinkLauncher final : public kvx::ILinkLauncher
{
public:
    bool openUrl(const QUrl &url) override
    {
        ++m_calls;
        const QString scheme = url.scheme();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
            scheme == QLatin1String("ftp")) {
            if (url.host().isEmpty())
                __builtin_trap();
        } else if (scheme == QLatin1String("mailto")) {
            if (url.path().isEmpty() || linkFuzzNamesAttachment(url))
                __builtin_trap();
        } else if (url.isLocalFile()) {
            const QFileInfo file(url.toLocalFile());
            const QFileDevice::Permissions executable = QFileDevice::ExeOwner |
                                                        QFileDevice::ExeUser |
                                                        QFileDevice::ExeGroup |
                                                        QFileDevice::ExeOther;
            if (!file.isFile() || file.isSymLink() || (file.permissions() & executable) != 0 ||
                linkFuzzIsProgramContent(file.filePath()))
                __builtin_trap();
        } else {
            __builtin_trap();
        }
        return true;
    }

    int m_calls = 0;
};

void linkFuzzPut(const QString &folder, const char *name, const QByteArray &bytes)
{
    QFile file(folder + QLatin1Char('/') + QLatin1String(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

/// The default folder of the links, made once.
const QString &linkFuzzFolder()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString at = folder.path();
        linkFuzzPut(at, "notes.txt", "Minutes of the planning meeting.\n");
        linkFuzzPut(at, "report.pdf", "%PDF-1.4\n%%EOF\n");
        linkFuzzPut(at, "script.txt", "#!/bin/sh\necho started\n");
        linkFuzzPut(at, "readme.txt", "[Desktop Entry]\nType=Application\nExec=/bin/sh\n");
        QFile program(QStringLiteral("/bin/true"));
        if (program.open(QIODevice::ReadOnly)) {
            const QByteArray elf = program.readAll();
            linkFuzzPut(at, "elf.pdf", elf);
            linkFuzzPut(at, "elf.png", elf);
        }
        return at;
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString link =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    CFuzzLinkLauncher launcher;
    kvx::CLinkOpener opener(QStringLiteral("Veltrane Zentrel"), &launcher);
    opener.SetDefaultDir(linkFuzzFolder());
    const int opened = opener.OpenURL(link, 1, 0, nullptr);
    if (launcher.m_calls > 1 || opened != launcher.m_calls)
        __builtin_trap();
    if (link.trimmed().isEmpty() && launcher.m_calls != 0)
        __builtin_trap();
    return 0;
}
