#include "Panovex/Notices/NoticeParts.h"

#include "Common/UtilityLib/AppDataSettings.h"

#include <QtCore/QUrl>
#include <QtGui/QFont>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontInfo>

#ifndef ZT_SUPPORT_ADDRESS
#define ZT_SUPPORT_ADDRESS "support@zentrel.org"
#endif
#ifndef ZT_SITE_ADDRESS
#define ZT_SITE_ADDRESS "https://www.zentrel.org/"
#endif
#ifndef ZT_SITE_TEXT
#define ZT_SITE_TEXT "www.zentrel.org"
#endif

namespace kvx::notices {

QString BuiltInSupportAddress() { return QStringLiteral(ZT_SUPPORT_ADDRESS); }
QString BuiltInSiteAddress() { return QStringLiteral(ZT_SITE_ADDRESS); }
QString BuiltInSiteText() { return QStringLiteral(ZT_SITE_TEXT); }

QString NoticeHtmlSafe(const QString &text)
{
    QString out = text.toHtmlEscaped();
    out.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    return out;
}

QString MakeSupportMailLink()
{
    QString address =
        zt::GetAppDataSectionSetting(QStringLiteral("Default"), zt::SectionSupportEmail).trimmed();
    if (address.isEmpty())
        address = BuiltInSupportAddress();
    const QString target = QStringLiteral("mailto:") + address +
                           QStringLiteral("?subject=Need Zentrel Upgrade");
    return QStringLiteral("<a href=\"%1\">&quot;%2&quot;</a>")
        .arg(NoticeHtmlSafe(target), NoticeHtmlSafe(address));
}

QString MakeSiteLink()
{
    QString address = zt::GetAppDataSetting(zt::AppDataVisitLink).trimmed();
    QString text = zt::GetAppDataSetting(zt::AppDataVisitLinkText);
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (address.isEmpty() || !url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        address = BuiltInSiteAddress();
    if (text.isEmpty())
        text = BuiltInSiteText();
    return QStringLiteral("<a href=\"%1\" target=\"_blank\">%2</a>")
        .arg(NoticeHtmlSafe(address), NoticeHtmlSafe(text));
}

QString TitleFontSize() { return FontSizeText(QFontDatabase::systemFont(QFontDatabase::TitleFont)); }

QString FontSizeText(const QFont &font)
{
    int pixels = font.pixelSize();
    if (pixels <= 0)
        pixels = QFontInfo(font).pixelSize();
    return QStringLiteral("%1 px").arg(qAbs(pixels));
}

QString TitleFontName()
{
    return NoticeHtmlSafe(QFontDatabase::systemFont(QFontDatabase::TitleFont).family());
}

} // namespace kvx::notices
