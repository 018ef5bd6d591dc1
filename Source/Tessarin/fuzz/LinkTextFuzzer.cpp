// The link opener over any link text (as a chart's link field or box link holds it): never a
// crash, and nothing reaches the desktop but a web address with a host, a mail address or a
// local regular file that no one may execute; the answer says whether the desktop was given
// the link. The launcher records instead of opening.

#include "Tessarin/Services/ILinkLauncher.h"
#include "Tessarin/Services/LinkOpener.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <cstddef>
#include <cstdint>

namespace {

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
            if (url.path().isEmpty())
                __builtin_trap();
        } else if (url.isLocalFile()) {
            const QFileInfo file(url.toLocalFile());
            const QFileDevice::Permissions executable = QFileDevice::ExeOwner |
                                                        QFileDevice::ExeUser |
                                                        QFileDevice::ExeGroup |
                                                        QFileDevice::ExeOther;
            if (!file.isFile() || file.isSymLink() || (file.permissions() & executable) != 0)
                __builtin_trap();
        } else {
            __builtin_trap();
        }
        return true;
    }

    int m_calls = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString link =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    CFuzzLinkLauncher launcher;
    kvx::CLinkOpener opener(QStringLiteral("Veltrane Zentrel"), &launcher);
    opener.SetDefaultDir(QDir::tempPath());
    const int opened = opener.OpenURL(link, 1, 0, nullptr);
    if (launcher.m_calls > 1 || opened != launcher.m_calls)
        __builtin_trap();
    if (link.trimmed().isEmpty() && launcher.m_calls != 0)
        __builtin_trap();
    return 0;
}
