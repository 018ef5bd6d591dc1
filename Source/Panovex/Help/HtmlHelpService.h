#pragma once
// CHtmlHelpService: the product's help, HTML pages in a folder (share/zentrel/help/ of the
// installation) opened in the user's browser. The folder holds "topics.txt", a map of help
// ids to pages (one "<id> <page>" a line; "#" starts a comment), the index "index.html" and
// the default page "default.html". A topic the map lacks, or whose page is missing, shows
// nothing (DoCallHelp then opens the index); a missing index or default page shows nothing
// and reports nothing. A page name is a file of the folder itself: one that climbs out of it
// or names a folder is ignored.

#include "Panovex/Help/HelpService.h"

#include <QtCore/QString>

#include <functional>

class QUrl;

namespace kvx {

class CHtmlHelpService final : public IHelpService
{
public:
    /// Opens a page; answers whether it opened.
    using Opener = std::function<bool(const QUrl &page)>;

    /// The installation's help folder, pages opened with the desktop's browser.
    CHtmlHelpService();
    /// `folder` (with or without a trailing "/"), pages opened by `opener`.
    CHtmlHelpService(const QString &folder, Opener opener);

    bool DisplayTopic(int helpId) override;
    bool DisplayIndex() override;
    bool DisplayDefault() override;

    /// The page of a help id from the folder's map; empty when it has none.
    QString TopicPage(int helpId) const;
    /// The page of a help id in the text of a map: the rest of its first line, trimmed;
    /// empty when no line names the id.
    static QString TopicPageIn(QStringView mapText, int helpId);
    /// Whether `page` names a file of the folder itself (no separator, not "." or "..").
    static bool IsPlainPageName(const QString &page);

    static constexpr const char *kMapFile = "topics.txt";
    static constexpr const char *kIndexPage = "index.html";
    static constexpr const char *kDefaultPage = "default.html";

private:
    bool Open(const QString &page) const;

    QString m_folder;
    Opener m_opener;
};

} // namespace kvx
