#include "Panovex/Help/HtmlHelpService.h"

#include "Platform/Paths/AppPaths.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

namespace kvx {

namespace {

/// The map file is small; a longer one is not read at all.
constexpr qint64 kMaxHelpMapBytes = 1 << 20;

} // namespace

CHtmlHelpService::CHtmlHelpService()
    : CHtmlHelpService(zt::platform::dataFolder() + QStringLiteral("help/"),
                       [](const QUrl &page) { return QDesktopServices::openUrl(page); })
{}

CHtmlHelpService::CHtmlHelpService(const QString &folder, Opener opener)
    : m_folder(folder.endsWith(u'/') ? folder : folder + u'/')
    , m_opener(std::move(opener))
{}

QString CHtmlHelpService::TopicPage(int helpId) const
{
    QFile map(m_folder + QString::fromLatin1(kMapFile));
    if (!map.open(QIODevice::ReadOnly) || map.size() > kMaxHelpMapBytes)
        return {};
    return TopicPageIn(QString::fromUtf8(map.readAll()), helpId);
}

QString CHtmlHelpService::TopicPageIn(QStringView mapText, int helpId)
{
    for (QStringView line : mapText.split(u'\n')) {
        const qsizetype hash = line.indexOf(u'#');
        if (hash >= 0)
            line = line.left(hash);
        line = line.trimmed();
        const qsizetype space = line.indexOf(u' ');
        if (space <= 0)
            continue;
        bool ok = false;
        const int id = line.left(space).toInt(&ok);
        if (ok && id == helpId)
            return line.mid(space + 1).trimmed().toString();
    }
    return {};
}

bool CHtmlHelpService::IsPlainPageName(const QString &page)
{
    return !page.isEmpty() && !page.contains(u'/') && !page.contains(u'\\') &&
           !page.contains(QChar(0)) && page != QStringLiteral(".") && page != QStringLiteral("..");
}

bool CHtmlHelpService::Open(const QString &page) const
{
    if (!IsPlainPageName(page) || !m_opener)
        return false;
    const QFileInfo file(m_folder + page);
    if (!file.isFile())
        return false;
    return m_opener(QUrl::fromLocalFile(file.absoluteFilePath()));
}

bool CHtmlHelpService::DisplayTopic(int helpId)
{
    return Open(TopicPage(helpId));
}

bool CHtmlHelpService::DisplayIndex()
{
    return Open(QString::fromLatin1(kIndexPage));
}

bool CHtmlHelpService::DisplayDefault()
{
    return Open(QString::fromLatin1(kDefaultPage));
}

} // namespace kvx
