#include "Sharvel/Ribbon/RibbonHolder.h"

#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Sharvel/Ribbon/Filler.h"
#include "Sharvel/Ribbon/RibbonBar.h"
#include "Sharvel/Ribbon/RibbonDataProvider.h"
#include "Sharvel/Ribbon/RibbonNode.h"

namespace kvx::nmZTUI::Ribbons {

CRibbonHolder::CRibbonHolder(IRibbonDataProvider *provider)
    : m_pProvider(provider)
{
    CMainFrameBase *frame = provider ? provider->GetFrame() : nullptr;
    if (!frame)
        m_pOwnCommands = std::make_unique<Commands::CCommandManager>(nullptr);
    m_pBar = std::make_unique<CRibbonBar>(frame ? frame->Commands() : *m_pOwnCommands, frame);
    m_pRoot = std::make_unique<CRibbonNode>(CRibbonNode::EKind::Button, 0, 0);
    if (!frame)
        return;
    QString name;
    provider->GetBarName(name);
    m_pBar->setObjectName(name.isEmpty() ? QStringLiteral("ribbonBar") : name);
    m_pBar->setProperty("ztControlId", kRibbonBarId);
    m_pBar->setParent(frame);
    m_bWindow = true;

    auto add = [this](const std::shared_ptr<IFiller> &filler) -> const CRibbonNode * {
        if (!filler)
            return nullptr;
        std::unique_ptr<CRibbonNode> tree = filler->GenerateNode(m_pBar->GetCustomizeSite());
        return tree ? m_pRoot->InsertNode(std::move(tree)) : nullptr;
    };
    add(provider->GetFileMenuFiller());
    m_pBar->SetQuickAccessButtons(add(provider->GetQuickAccessFiller()));
    m_pBar->SetRightButtons(add(provider->GetRightButtonsFiller()));
    add(provider->GetRibbonFiller());
    m_pBar->SetButtons(m_pRoot.get());
    UpdateFileButtonImage(provider);
}

CRibbonHolder::~CRibbonHolder()
{
    m_pBar->SetQuickAccessButtons(nullptr);
    m_pBar->SetRightButtons(nullptr);
    m_pRoot.reset();
    m_pBar.reset();
}

QWidget *CRibbonHolder::RibbonWindow() const
{
    return m_bWindow ? m_pBar.get() : nullptr;
}

bool CRibbonHolder::TranslateMainFrameMessage(QEvent *message)
{
    return m_bWindow && message && m_pBar->TranslateMainFrameMessage(message);
}

void CRibbonHolder::UpdateFileButtonImage(IRibbonDataProvider *provider)
{
    if (!provider || !m_bWindow)
        return;
    QImage image = m_pBar->FileButtonImage();
    if (provider->LoadFileButtonImage(image))
        m_pBar->SetFileButtonImage(image);
}

} // namespace kvx::nmZTUI::Ribbons
