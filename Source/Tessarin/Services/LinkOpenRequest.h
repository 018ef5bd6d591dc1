#pragma once
// CLinkOpenRequest: one link to open in the background: the link, the try-IE flag, the
// default folder and one reference to the caller's helper (taken when the request is made,
// given back when it is destroyed). Made by ExShellExecute on the caller's thread and handed
// whole to the worker, which destroys it.

#include <QtCore/QString>

namespace kvx {

class ILinkLauncher;
class ILinkOpenerHelper;

class CLinkOpenRequest
{
public:
    CLinkOpenRequest(const QString &link, int tryIE, const QString &defaultDir,
                     ILinkOpenerHelper *helper, ILinkLauncher *launcher);
    ~CLinkOpenRequest();
    CLinkOpenRequest(const CLinkOpenRequest &) = delete;
    CLinkOpenRequest &operator=(const CLinkOpenRequest &) = delete;

    /// Opens the link (on the worker) and, when that fails and a helper is held, queues the
    /// helper's ShowLinkError with kind 0 and text 3052 to the user-interface thread. 1 when
    /// the link was opened.
    int run() const;

private:
    QString m_link;
    int m_tryIE;
    QString m_defaultDir;
    ILinkOpenerHelper *m_helper;
    ILinkLauncher *m_launcher;
};

} // namespace kvx
