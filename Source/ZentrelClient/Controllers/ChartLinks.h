#pragma once
// CChartLinks: a link of a chart (a hyperlinked field, a link being edited) opened by what it
// names. The system's own links ("Zentrel:", in any letter case) navigate through the
// document (CZentrelDocBase::OpenLinkToObject: another chart file is opened as a document, a
// query after "?" selects the position it names in the window showing its chart); a chart
// file (a path ending in ".ztx", in any case) is opened as a document once it can be opened
// for reading and writing with no other opener holding it (the check lets go at once); everything else goes by the safe rules of CSelectControllerLinks
// (only what the link opener allows opens, another scheme asks first, a local program never
// runs). A system link or chart file that does not open tells the user "Unable to open link".

#include <QtCore/QString>

class QWidget;

namespace kvx {

class CZentrelDocBase;
class CZTView;
class ILinkLauncher;

class CChartLinks
{
public:
    enum class EResult {
        Navigated, ///< a system link followed, or a chart file opened as a document
        NotOpened, ///< a system link or a chart file that did not open (the user told)
        Other,     ///< another link: opened, declined or refused by the safe rules
    };

    /// Whether `link` is the system's own link ("Zentrel:", in any case).
    static bool IsSystemLink(const QString &link);
    /// Whether `link` names a chart file (ends in ".ztx", in any case) without the scheme.
    static bool IsChartFile(const QString &link);

    /// Opens `link` of `document` shown in `view` (may be none: no navigation there);
    /// messages over `parent`; `launcher` null: the desktop's.
    static EResult Open(CZentrelDocBase *document, CZTView *view, QWidget *parent,
                        const QString &link, ILinkLauncher *launcher);
};

} // namespace kvx
