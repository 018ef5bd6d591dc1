#include "Sharvel/Welcome/WelcomePanel.h"

#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Help/HelpService.h"
#include "Panovex/Panels/IPaletteManager.h"
#include "Panovex/Panels/WindowCommands.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Module/SharvelModule.h"
#include "Sharvel/Welcome/WelcomeCallBack.h"
#include "Sharvel/Welcome/WelcomeHtmlView.h"
#include "Sharvel/Welcome/WelcomeStrings.h"

#include <QtGui/QResizeEvent>

namespace kvx {

CWelcomePanel::CWelcomePanel(IPaletteManager *manager, IAppMiscCallback *appSink)
    : CZTPalette(manager)
    , m_appSink(appSink)
{
    // Help is the panel's own command, reached through its action.
    CWindowCommands::Attach(this, {})->Handle(nmCommand::kHelpIndex,
                                              [] { DoCallHelp(kHelpTopic, dwTopic); });
}

CWelcomePanel::~CWelcomePanel() { DetachFromManager(); }

bool CWelcomePanel::doCreate(XChartApp *, QWidget *parent)
{
    setParent(parent);
    m_view = new CWelcomeHtmlView(this);
    m_view->setFrameShape(QFrame::NoFrame);
    m_callBack = std::make_unique<Utils::WelcomeCallBack>(this, m_appSink);
    m_view->SetCommandSink(m_callBack.get());
    m_view->SetTemplateName(QStringLiteral("Welcome.html"));
    m_view->setGeometry(rect());
    show();
    return true;
}

void CWelcomePanel::UpdatePanel()
{
    if (m_view != nullptr)
        m_view->Rebuild();
}

void CWelcomePanel::Activate() { UpdatePanel(); }

QString CWelcomePanel::GetCaption() const
{
    QString caption = sharvelString(welcome::kCaptionString);
    CChartAppImpl *app = CChartAppImpl::CurrentApp();
    XUserInfo *user = app != nullptr ? app->getUserInfo() : nullptr;
    if (user != nullptr) {
        QString name;
        user->CurrentUser(name);
        if (!name.isEmpty())
            caption += QStringLiteral(", ") + name;
    }
    return caption;
}

QString CWelcomePanel::GetSecondCaption() const { return sharvelString(welcome::kCaptionString); }


void CWelcomePanel::resizeEvent(QResizeEvent *event)
{
    CPaletteBaseFrame::resizeEvent(event);
    if (m_view != nullptr)
        m_view->setGeometry(rect());
}

} // namespace kvx
