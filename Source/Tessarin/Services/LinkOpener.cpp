#include "Tessarin/Services/LinkOpener.h"

#include "Tessarin/Services/DesktopLinkLauncher.h"
#include "Tessarin/Services/ILinkLauncher.h"
#include "Tessarin/Services/ILinkOpenerHelper.h"
#include "Tessarin/Services/LinkDocuments.h"

#include <QtCore/QStringList>
#include <QtCore/QUrl>

namespace kvx {
namespace {

bool isLinkWebUrl(const QUrl &url)
{
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
            scheme == QLatin1String("ftp"));
}

// A mail parameter that names a file to attach: some mail programs attach the local file
// named, so that a link could send the user's files away.
bool isMailAttachmentParameter(const QString &item)
{
    const QString name =
        QUrl::fromPercentEncoding(item.section(QLatin1Char('='), 0, 0).toUtf8()).trimmed();
    return name.compare(QLatin1String("attach"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("attachment"), Qt::CaseInsensitive) == 0;
}

QUrl mailWithoutAttachments(QUrl url)
{
    if (!url.hasQuery())
        return url;
    QStringList kept;
    const QStringList items =
        url.query(QUrl::FullyEncoded).split(QLatin1Char('&'), Qt::SkipEmptyParts);
    for (const QString &item : items)
        if (!isMailAttachmentParameter(item))
            kept.append(item);
    url.setQuery(kept.isEmpty() ? QString() : kept.join(QLatin1Char('&')), QUrl::StrictMode);
    return url;
}

} // namespace

CLinkOpener::CLinkOpener(const QString &serviceName, ILinkLauncher *launcher)
    : m_serviceName(serviceName), m_launcher(launcher ? *launcher : desktopLinkLauncher())
{
}

CLinkOpener::~CLinkOpener() = default;

void CLinkOpener::SetDefaultDir(const QString &folder)
{
    m_defaultDir = folder;
}

EnProto CLinkOpener::GetProto(const QString &link)
{
    const QString text = link.toLower();
    if (text.startsWith(QLatin1String("http:")))
        return protoHttp;
    if (text.startsWith(QLatin1String("https:")))
        return protoHttps;
    if (text.startsWith(QLatin1String("ftp:")))
        return protoFtp;
    if (text.startsWith(QLatin1String("mailto:")))
        return protoMailto;
    if (text.startsWith(QLatin1String("www.")))
        return protoHttp;
    if (text.startsWith(QLatin1String("zentrel:")))
        return protoInnerLink;
    if (text.endsWith(QLatin1String(".html")) || text.endsWith(QLatin1String(".htm")))
        return protoHtmlFile;
    if (text.endsWith(QLatin1String(".qy")))
        return protoQyFile;
    if (text.endsWith(QLatin1String(".qyv")))
        return protoQyvFile;
    if (text.endsWith(QLatin1String(".ztml")))
        return protoZtmlFile;
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    if (at > 0 && at < text.size() - 1 && text.indexOf(QLatin1Char('@'), at + 1) < 0)
        return protoEmail;
    return protoOther;
}

int CLinkOpener::OpenURL(const QString &link, int tryIE, int forceIE, ILinkOpenerHelper *helper)
{
    const QString text = link.trimmed();
    if (text.isEmpty())
        return 0;
    const EnProto proto = GetProto(text);
    int opened = 0;
    switch (proto) {
    case protoHttp:
    case protoHttps:
        opened = OpenHttpURL(text, tryIE);
        break;
    case protoFtp:
        opened = OpenFtpURL(text, tryIE);
        break;
    case protoMailto:
        opened = OpenMailtoURL(text, 1);
        break;
    case protoEmail:
        opened = OpenEmail(text, 1);
        break;
    case protoHtmlFile:
        opened = OpenHtmlFile(text, tryIE, forceIE);
        break;
    case protoZtmlFile:
        opened = OpenZtmlFile(text, tryIE);
        break;
    case protoQyFile:
    case protoQyvFile:
        opened = OpenQyFile(text, tryIE);
        break;
    case protoInnerLink:
        opened = OpenLinkToZTObject(link);
        break;
    case protoOther:
        opened = OpenSimple(text);
        break;
    }
    if (opened == 0 && helper != nullptr)
        opened = helper->OpenUnhandledLink(link, tryIE, proto);
    return opened;
}

int CLinkOpener::openWebAddress(const QString &link)
{
    const QString address = link.startsWith(QLatin1String("www."), Qt::CaseInsensitive)
                                ? QStringLiteral("http://") + link
                                : link;
    const QUrl url(address);
    if (!isLinkWebUrl(url))
        return 0;
    return m_launcher.openUrl(url) ? 1 : 0;
}

int CLinkOpener::openDocument(const QString &link)
{
    const std::optional<QUrl> document = openableLinkDocument(link, m_defaultDir);
    if (!document)
        return 0;
    return m_launcher.openUrl(*document) ? 1 : 0;
}

int CLinkOpener::OpenHttpURL(const QString &link, int)
{
    return openWebAddress(link);
}

int CLinkOpener::OpenFtpURL(const QString &link, int)
{
    return openWebAddress(link);
}

int CLinkOpener::OpenMailtoURL(const QString &link, int)
{
    const QUrl url(link);
    if (!url.isValid() || url.scheme() != QLatin1String("mailto") || url.path().isEmpty())
        return 0;
    return m_launcher.openUrl(mailWithoutAttachments(url)) ? 1 : 0;
}

int CLinkOpener::OpenEmail(const QString &address, int unused)
{
    return OpenMailtoURL(QStringLiteral("mailto:") + address, unused);
}

int CLinkOpener::OpenHtmlFile(const QString &link, int, int)
{
    return openDocument(link);
}

int CLinkOpener::OpenZtmlFile(const QString &link, int)
{
    return openDocument(link);
}

int CLinkOpener::OpenQyFile(const QString &link, int)
{
    return openDocument(link);
}

int CLinkOpener::OpenLinkToZTObject(const QString &)
{
    return 0;
}

int CLinkOpener::OpenSimple(const QString &link)
{
    return openDocument(link);
}

int CLinkOpener::OpenInDefaultBrowser(const QString &link, int)
{
    CLinkOpener opener(QString{});
    return opener.OpenURL(link, 0, 0, nullptr);
}

} // namespace kvx
