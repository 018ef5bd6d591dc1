#include "Sharvel/Ribbon/RibbonHolder.h"

#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Sharvel/Ribbon/Filler.h"
#include "Sharvel/Ribbon/RibbonBar.h"
#include "Sharvel/Ribbon/RibbonDataProvider.h"
#include "Sharvel/Ribbon/RibbonNode.h"
#include "Sharvel/Ribbon/RibbonTreeArchive.h"
#include "Sharvel/Ribbon/RibbonTreeStore.h"

#include "Platform/Archive/Archive.h"
#include "Platform/Prompter/Prompter.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>

namespace kvx::nmZTUI::Ribbons {

namespace {

QByteArray ribbonHolderBytesOf(CRibbonNode &root)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    zt::platform::Archive archive(buffer, zt::platform::Archive::Mode::Store);
    SaveRibbonTree(archive, root);
    return bytes;
}

} // namespace

CRibbonHolder::CRibbonHolder(IRibbonDataProvider *provider)
    : CRibbonHolder(provider, CRibbonTreeStore::DefaultPath())
{}

CRibbonHolder::CRibbonHolder(IRibbonDataProvider *provider, QString treePath)
    : m_pProvider(provider)
    , m_treePath(std::move(treePath))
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

    auto add = [this](const std::shared_ptr<IFiller> &filler) -> int {
        if (!filler)
            return -1;
        std::unique_ptr<CRibbonNode> tree = filler->GenerateNode(m_pBar->GetCustomizeSite());
        if (!tree)
            return -1;
        m_pRoot->InsertNode(std::move(tree));
        return m_pRoot->GetNodeCount() - 1;
    };
    add(provider->GetFileMenuFiller());
    const int quickAccess = add(provider->GetQuickAccessFiller());
    const int rightButtons = add(provider->GetRightButtonsFiller());
    add(provider->GetRibbonFiller());

    // The ribbon as the user left it, when there is one that fits.
    m_shippedBytes = ribbonHolderBytesOf(*m_pRoot);
    std::unique_ptr<CRibbonNode> stored =
        m_treePath.isEmpty() ? nullptr : CRibbonTreeStore::Load(m_treePath, &m_storedTreeError);
    if (stored && !CRibbonTreeStore::Applies(*stored, *m_pRoot)) {
        m_storedTreeError =
            QStringLiteral("%1: its parts are not those of this ribbon").arg(m_treePath);
        stored.reset();
    }
    if (stored) {
        CRibbonTreeStore::TakePictures(*stored, *m_pRoot);
        m_pRoot = std::move(stored);
    } else if (!m_storedTreeError.isEmpty()) {
        zt::platform::prompter().Message(
            frame,
            QStringLiteral("The customised ribbon could not be read (%1). The ribbon is shown "
                           "as installed.")
                .arg(m_storedTreeError),
            QCoreApplication::applicationName(), zt::platform::MB_OK,
            zt::platform::MB_ICONWARNING);
    }
    m_pBar->SetQuickAccessButtons(quickAccess >= 0 ? m_pRoot->ElementAt(quickAccess) : nullptr);
    m_pBar->SetRightButtons(rightButtons >= 0 ? m_pRoot->ElementAt(rightButtons) : nullptr);
    m_pBar->SetButtons(m_pRoot.get());
    UpdateFileButtonImage(provider);
}

bool CRibbonHolder::SaveCustomizedTree()
{
    if (!m_bWindow || m_treePath.isEmpty())
        return true;
    if (ribbonHolderBytesOf(*m_pRoot) == m_shippedBytes) {
        // Nothing customised: no stored tree keeps a later ribbon from showing.
        return !QFile::exists(m_treePath) || QFile::remove(m_treePath);
    }
    QString error;
    return CRibbonTreeStore::Save(*m_pRoot, m_treePath, &error);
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
