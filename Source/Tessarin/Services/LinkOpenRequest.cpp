#include "Tessarin/Services/LinkOpenRequest.h"

#include "Tessarin/Resources/TessarinResources.h"
#include "Tessarin/Services/ILinkOpenerHelper.h"
#include "Tessarin/Services/LinkOpener.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>

namespace kvx {
namespace {

// The helper's error goes to the user-interface thread; the queued call holds a reference of
// its own until it has run.
void queueLinkError(ILinkOpenerHelper *helper, const QString &text)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app == nullptr)
        return;
    helper->AddRef();
    const bool queued = QMetaObject::invokeMethod(
        app,
        [helper, text] {
            helper->ShowLinkError(0, text);
            helper->Release();
        },
        Qt::QueuedConnection);
    if (!queued)
        helper->Release();
}

} // namespace

CLinkOpenRequest::CLinkOpenRequest(const QString &link, int tryIE, const QString &defaultDir,
                                   ILinkOpenerHelper *helper, ILinkLauncher *launcher)
    : m_link(link), m_tryIE(tryIE), m_defaultDir(defaultDir), m_helper(helper),
      m_launcher(launcher)
{
    if (m_helper != nullptr)
        m_helper->AddRef();
}

CLinkOpenRequest::~CLinkOpenRequest()
{
    if (m_helper != nullptr)
        m_helper->Release();
}

int CLinkOpenRequest::run() const
{
    CLinkOpener opener(QStringLiteral("Veltrane Zentrel"), m_launcher);
    opener.SetDefaultDir(m_defaultDir);
    const int opened = opener.OpenURL(m_link, m_tryIE, 0, nullptr);
    if (opened == 0 && m_helper != nullptr)
        queueLinkError(m_helper, tessarinString(IDS_TS_UNABLE_TO_OPEN_LINK));
    return opened;
}

} // namespace kvx
