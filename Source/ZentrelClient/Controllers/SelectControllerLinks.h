#pragma once
// CSelectControllerLinks: the links a click in the chart opens (a hyperlinked field of a box,
// a floating object's link). A link comes from the chart, which may have come from anyone, so
// only what the link opener allows opens at once: web addresses, mail and documents (charts
// among them). A link of another scheme asks the user first through the prompter and is handed
// to the desktop only on Yes; a local file the opener refuses (a program, a script, a folder)
// is never handed on, and the user is told it was not opened. An allowed link the desktop
// could not open is reported too.

#include <QtCore/QString>

class QWidget;

namespace kvx {

class ILinkLauncher;

class CSelectControllerLinks
{
public:
    enum class EResult {
        Opened,    ///< the opener opened it
        Confirmed, ///< another scheme, handed to the desktop after the user's Yes
        Declined,  ///< another scheme, the user said No
        Refused,   ///< a local file the opener does not open, or a blank link: never handed on
        Failed,    ///< allowed, or confirmed, but the desktop did not take it
    };

    /// Opens `link` by the rules above; `launcher` null: the desktop's. Messages and questions
    /// are shown over `parent`.
    static EResult Open(QWidget *parent, const QString &link, ILinkLauncher *launcher);
    /// Whether `link` names a local file (a "file:" address or a path), which only the opener
    /// may open.
    static bool IsLocal(const QString &link);
};

} // namespace kvx
