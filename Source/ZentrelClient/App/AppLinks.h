#pragma once
// CAppLinks: the application's web pages and its local pages, opened through the link opener
// (CLinkOpener), which opens only web, mail and document links and nothing else: the web
// request links of the application-data file ("Request Codes") and the pages of the
// language folder of the program's licence files. An empty link opens nothing and reports
// nothing. The launcher is the desktop's unless one is set (a test's).

#include <QtCore/QString>

namespace kvx {

class ILinkLauncher;

class CAppLinks
{
public:
    /// The request codes of the application's web commands.
    enum ERequest : int {
        rqResources = 1,
        rqTour = 2,
        rqTutorials = 3,
        rqAccount = 4,
        rqSupport = 6,
    };
    /// The longest path a language page may have; a longer one is refused.
    static constexpr int kMaxPagePath = 259;

    /// Opens `link` through the link opener; whether it was opened.
    static bool OpenLink(const QString &link);
    /// Opens the web request link of `request`; false (nothing opened) when it is empty.
    static bool OpenWebRequestLink(int request);
    /// The path of `page` in the language folder of the licence files (the program folder's
    /// "LicenseFiles/<language>/"); empty when there is no program folder or the path is too
    /// long.
    static QString LanguagePagePath(const QString &page);
    /// Sets the launcher the links go to (null: the desktop's); answers the former one.
    static ILinkLauncher *SetLauncher(ILinkLauncher *launcher);
};

} // namespace kvx
