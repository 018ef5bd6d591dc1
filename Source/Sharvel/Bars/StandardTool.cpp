#include "Sharvel/Bars/StandardTool.h"

#include "Sharvel/Bars/ToolItem.h"
#include "Sharvel/Bars/ZTExtMenuBar.h"
#include "Sharvel/Bars/ZTExtToolBar.h"
#include "Sharvel/Frame/MainFrameBase.h"

#include <QtCore/QCoreApplication>

namespace kvx::nmZTUI::ToolBar {

CStandardTool::CStandardTool(CMainFrameBase *frame, Commands::CCommandManager *manager,
                             CZTCustomizeSite *site)
    : m_pFrame(frame)
    , m_pManager(manager)
    , m_pSite(site)
    , m_pMenuBar(new CZTExtMenuBar)
{}

CStandardTool::~CStandardTool()
{
    DeleteBars();
    // A menu bar the frame took is the frame's to delete.
    if (m_pMenuBar && !m_pMenuBar->IsWindowCreated())
        delete m_pMenuBar.data();
    m_pFrame = nullptr;
}

void CStandardTool::DeleteBars()
{
    for (const QPointer<CZTExtToolBar> &bar : m_bars)
        delete bar.data();
    m_bars.clear();
}

std::vector<CZTExtToolBar *> CStandardTool::Bars() const
{
    std::vector<CZTExtToolBar *> bars;
    for (const QPointer<CZTExtToolBar> &bar : m_bars)
        if (bar)
            bars.push_back(bar.data());
    return bars;
}

void CStandardTool::Create(DataFilling::IToolFiller *filler)
{
    if (!filler || !m_pFrame)
        return;
    filler->Prepare();
    DataFilling::ItemList items;
    filler->GetItems(items);
    for (const std::shared_ptr<DataFilling::IItem> &item : items) {
        if (!item)
            continue;
        auto *bar = new CZTExtToolBar(m_pFrame);
        bar->setWindowTitle(item->GetTextInTool());
        bar->SetBarId(item->GetItemID());
        bar->SetCommandSources(m_pManager, m_pSite);
        item->Init(bar);
        bar->setAllowedAreas(Qt::AllToolBarAreas);
        m_bars.emplace_back(bar);
    }
    m_pFrame->setDockOptions(m_pFrame->dockOptions() | QMainWindow::AllowNestedDocks);
    filler->OnDockingEnabled(m_pFrame, true);
    const std::vector<CZTExtToolBar *> bars = Bars();
    for (CZTExtToolBar *bar : bars) {
        const unsigned neighbourId = filler->GetDockNeighbour(bar->GetBarId());
        CZTExtToolBar *reference = bar;
        for (CZTExtToolBar *listed : bars) {
            if (listed->GetBarId() == neighbourId) {
                reference = listed;
                break;
            }
        }
        const Qt::ToolBarArea area = CZTExtToolBar::DockArea(bar->GetDockBarId());
        // A bar placed by another goes to the row after the rows docked so far in its area.
        if (reference != bar && m_pFrame->toolBarArea(reference) == area)
            m_pFrame->addToolBarBreak(area);
        m_pFrame->addToolBar(area, bar);
        if (!bar->IsStartVisible())
            bar->hide();
    }
}

void CStandardTool::AfterCreate(DataFilling::IToolFiller *filler)
{
    if (!filler || !m_pFrame)
        return;
    DataFilling::ItemList items;
    filler->GetItems(items);
    for (const std::shared_ptr<DataFilling::IItem> &item : items) {
        if (!item)
            continue;
        const QString name = QString::number(item->GetItemID());
        for (QToolBar *bar : m_pFrame->findChildren<QToolBar *>(name, Qt::FindDirectChildrenOnly))
            if (auto *shellBar = dynamic_cast<CZTExtToolBar *>(bar)) {
                item->AfterInit(shellBar);
                break;
            }
    }
}

bool CStandardTool::LoadBarState(const QString &company, const QString &product,
                                 const QString &section, zt::platform::RegRoot rootKey, int)
{
    if (!m_pFrame)
        return false;
    zt::platform::RegKey key;
    const QString path = QStringLiteral("Software\\%1\\%2\\%3").arg(company, product, section);
    if (key.open(rootKey, path) != 0)
        return false;
    QByteArray state;
    uint32_t type = 0;
    if (key.queryValue(QString::fromLatin1(kBarStateValue), &type, &state) != 0 || state.isEmpty())
        return false;
    return m_pFrame->restoreState(state, CMainFrameBase::kBarStateVersion);
}

bool CStandardTool::TranslateMainFrameMessage(QEvent *event)
{
    return m_pMenuBar && m_pMenuBar->IsWindowCreated() &&
           m_pMenuBar->TranslateMainFrameMessage(event);
}

bool CStandardTool::Destroy()
{
    if (!m_pFrame || !m_pMenuBar || !m_pMenuBar->IsWindowCreated())
        return false;
    DeleteBars();
    delete m_pMenuBar.data();
    m_pFrame = nullptr;
    return true;
}

} // namespace kvx::nmZTUI::ToolBar
