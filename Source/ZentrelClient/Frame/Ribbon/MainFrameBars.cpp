#include "ZentrelClient/Frame/Ribbon/MainFrameBars.h"

#include "Panovex/ValueEntry/DataHoldersMap.h"
#include "Sharvel/Bars/StandardTool.h"
#include "Sharvel/Bars/ZTExtMenuBar.h"
#include "Sharvel/Bars/ZTExtToolBar.h"
#include "Sharvel/Commands/CommandTable.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Sharvel/Ribbon/RibbonBar.h"
#include "Sharvel/Ribbon/RibbonHolder.h"
#include "ZentrelClient/Frame/Ribbon/RibbonDataProvider.h"
#include "ZentrelClient/Frame/Ribbon/ZentrelFiller.h"

namespace kvx {

namespace {

constexpr unsigned kBoxTemplatesGalleryCommand = 935;

nmZTUI::ToolBar::CDataHoldersMap *framesHolders(CMainFrameBase &frame)
{
    return dynamic_cast<nmZTUI::ToolBar::CDataHoldersMap *>(frame.GetGalleryHoldersEnum());
}

} // namespace

CMainFrameBars::CMainFrameBars(CMainFrameBase &frame)
    : m_frame(frame)
{}

CMainFrameBars::~CMainFrameBars() = default;

std::unique_ptr<IMainFrameRibbon> CMainFrameBars::MakeRibbon()
{
    if (!m_pProvider)
        m_pProvider = std::make_unique<nmZTUI::Ribbons::CRibbonDataProvider>(&m_frame);
    std::unique_ptr<nmZTUI::Ribbons::CRibbonHolder> holder = m_pProvider->MakeRibbon();
    nmZTUI::ToolBar::CDataHoldersMap *holders = framesHolders(m_frame);
    if (holder && holders && holder->Bar()) {
        using namespace nmZTUI::ToolBar;
        nmZTUI::Ribbons::CRibbonBar *bar = holder->Bar();
        holders->AddDataHolder(bar, HolderFontSize, kFontSize);
        holders->AddDataHolder(bar, HolderFontFace, kFontFace);
        holders->AddDataHolder(bar, HolderScale, kZoomScale);
        holders->AddDataHolder(bar, HolderLevel, kShowLevel);
        holders->AddDataHolder(bar, HolderGroups, kGroups);
        holders->AddGalleryHandler(1, kBoxTemplatesGalleryCommand);
    }
    return holder;
}

void CMainFrameBars::MakeToolbars()
{
    if (m_pTools)
        return;
    m_pFiller = std::make_unique<nmZTUI::DataFilling::CZentrelFiller>(&m_frame.Commands());
    m_pTools = std::make_unique<nmZTUI::ToolBar::CStandardTool>(&m_frame, &m_frame.Commands());
    m_pTools->Create(m_pFiller.get());
    m_pTools->AfterCreate(m_pFiller.get());
}

nmZTUI::ToolBar::CZTExtToolBar *CMainFrameBars::InsertToolbar() const
{
    if (!m_pTools)
        return nullptr;
    for (nmZTUI::ToolBar::CZTExtToolBar *bar : m_pTools->Bars())
        if (bar->GetBarId() == nmZTUI::DataFilling::CZentrelFiller::kInsertToolbarId)
            return bar;
    return nullptr;
}

void CMainFrameBars::RegisterCommands(nmZTUI::Commands::CCommandTable &commands)
{
    commands.Register(
        nmZTUI::DataFilling::CZentrelFiller::kToggleInsertToolbar,
        [this](unsigned) {
            if (nmZTUI::ToolBar::CZTExtToolBar *bar = InsertToolbar())
                bar->setVisible(!bar->isVisible());
        },
        [this](nmZTUI::Commands::CCmdUIState &state) {
            nmZTUI::ToolBar::CZTExtToolBar *bar = InsertToolbar();
            state.Enable(bar != nullptr);
            state.SetCheck(bar && bar->isVisible() ? 1 : 0);
        });
}

} // namespace kvx
