// The main window's panels: which panel each id stands for, the docking of a first run, the
// panel commands of the frame's table and the accessors by id.

#include "ZentrelClient/Frame/MainFrame.h"

#include "Panovex/Comments/CommentPanel.h"
#include "Panovex/Panels/PaletteManager.h"
#include "Panovex/Persons/FindByPhotoPanel.h"
#include "Panovex/Persons/PersonsPanel.h"
#include "Panovex/Profile/ProfilePanel.h"
#include "Panovex/Reports/ReportPanel.h"
#include "Panovex/Reports/SummaryPanel.h"
#include "Panovex/Resources/CommandIds.h"
#include "Panovex/Search/SearchFrameWnd.h"
#include "Panovex/Staging/StagingAreaPanel.h"
#include "Panovex/Tree/TreeFrame.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Sharvel/Welcome/WelcomePanel.h"
#include "ZentrelClient/Frame/ChartsPalette.h"
#include "ZentrelClient/Frame/MainFrameHost.h"
#include "ZentrelClient/Frame/MainFramePanelIds.h"
#include "ZentrelClient/Frame/PanelTabsMenu.h"
#include "ZentrelClient/Frame/PendingPanel.h"
#include "ZentrelClient/Frame/ReportDialogs.h"
#include "ZentrelClient/Frame/ReportManager.h"
#include "ZentrelClient/Frame/ReportWizardDialogs.h"
#include "ZentrelClient/Frame/Templates/FrameTemplPaletteHost.h"
#include "ZentrelClient/Frame/Templates/TemplPalette.h"
#include "ZentrelClient/Frame/ViewsPanel.h"
#include "ZentrelClient/View/ZentrelView.h"
#include "ZentrelClient/Texts/PanelTexts.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

namespace kvx {
namespace {

/// The panels, by id: 103 and 109 stand for none.
using nmMainFramePanels::kFirstPanelId;
using nmMainFramePanels::kLastPanelId;
constexpr unsigned kNoPanelIds[] = {103, 109};

/// The dock sides of the layout.
constexpr unsigned kDockLeft = 59420;
constexpr unsigned kDockRight = 59421;
constexpr unsigned kDockBottom = 59422;
constexpr int kSideBarSize = 335;
constexpr int kBottomBarSize = 200;

/// The panels of the right-hand group, in tab order: only the first shows on a first run.
constexpr std::array<unsigned, 12> kRightGroup = {107, 105, 115, 104, 100, 102,
                                                   101, 108, 110, 112, 113, 114};
constexpr unsigned kFindByPhotoPanel = 106;
constexpr unsigned kCommentsPanel = 111;
constexpr unsigned kTemplatesPanel = 105;

/// A toggle command and the panel it shows or hides.
struct SPanelCommand
{
    std::uint32_t command;
    unsigned panel;
};
constexpr SPanelCommand kToggleCommands[] = {
    {nmCommand::kShowHideSubcharts, 101},    {nmCommand::kShowHideDirectory, 104},
    {nmCommand::kShowHideTree, 110},         {nmCommand::kShowHideStagingArea, 114},
    {nmCommand::kShowHideComments, 111},     {nmCommand::kShowHideProfile, 100},
    {nmCommand::kShowHideReport, 102},       {nmCommand::kShowHideTemplates, 105},
    {nmCommand::kShowHideWelcome, 107},      {nmCommand::kShowHideSummary, 112},
    {nmCommand::kShowHideTrackChanges, 113}, {nmCommand::kShowHideViews, 115},
    {nmCommand::kShowHideSearch, 108},       {nmCommand::kWelcomeToZentrel, 107},
};
constexpr SPanelCommand kShowCommands[] = {
    {nmCommand::kPanelSubCharts, 101},  {nmCommand::kPanelDirectory, 104},
    {nmCommand::kPanelProfile, 100},   {nmCommand::kPanelReports, 102},
    {nmCommand::kPanelTemplates, 105},  {nmCommand::kPanelWelcome, 107},
    {nmCommand::kPanelSearch, 108},     {nmCommand::kPanelSummary, 112},
    {nmCommand::kPanelComments, 111},   {nmCommand::kPanelTree, 110},
    {nmCommand::kPanelTrackChanges, 113},    {nmCommand::kPanelStagingArea, 114},
    {nmCommand::kPanelViews, 115},
};
/// The template lists' commands: each shows the templates panel with its page expanded
/// (Design, Box, Branch).
constexpr std::pair<std::uint32_t, int> kTemplateListCommands[] = {
    {nmCommand::kTemplateList0, 0}, {nmCommand::kTemplateList1, 1}, {nmCommand::kTemplateList2, 2}};

bool isPanelId(unsigned id)
{
    return id >= kFirstPanelId && id <= kLastPanelId &&
           std::find(std::begin(kNoPanelIds), std::end(kNoPanelIds), id) == std::end(kNoPanelIds);
}

} // namespace

CZTPalette *CMainFrame::CreatePalette(unsigned paletteId, IPaletteManager *manager,
                                      QWidget *holderBar)
{
    if (!isPanelId(paletteId))
        return nullptr;
    if (paletteId == CWelcomePanel::kPaletteId) {
        auto *panel = new CWelcomePanel(manager, m_pHost ? m_pHost->PanelCommands() : nullptr);
        panel->doCreate(m_pHost ? m_pHost->PanelServices() : nullptr, holderBar);
        return panel;
    }
    if (paletteId == CProfilePanel::kPaletteId) {
        auto *panel = new CProfilePanel(manager);
        panel->doCreate(m_pHost ? m_pHost->PanelServices() : nullptr, holderBar);
        return panel;
    }
    // The tree panel: the outline of the shown sub-chart.
    if (paletteId == CTreeFrame::kPaletteId && m_pHost && m_pHost->PanelServices()) {
        auto *tree = new CTreeFrame(manager);
        tree->createOrgTree(m_pHost->PanelServices(), holderBar);
        return tree;
    }
    // The Directory panel: the people of the open chart.
    if (paletteId == CPersonsPanel::kPaletteId) {
        auto *panel = new CPersonsPanel(manager);
        panel->createPersons(m_pHost ? m_pHost->PanelServices() : nullptr, holderBar);
        return panel;
    }
    // The Sub-charts palette: the sub-charts of the shown chart as a tree.
    if (paletteId == CChartsViewCtrl::kPaletteId) {
        auto *panel = new CChartsPalette(manager);
        panel->Create(m_pHost ? m_pHost->PanelServices() : nullptr, QRect(), holderBar);
        return panel;
    }
    if (paletteId == CFindByPhotoPanel::kPaletteId) {
        auto *panel = new CFindByPhotoPanel(manager);
        panel->doCreate(m_pHost ? m_pHost->PanelServices() : nullptr, holderBar);
        return panel;
    }
    if (paletteId == CCommentPanel::kPaletteId) {
        auto *panel = new CCommentPanel(manager);
        panel->doCreate(m_pHost ? m_pHost->PanelServices() : nullptr, holderBar);
        return panel;
    }
    // The Search palette: the one of the application.
    if (paletteId == CSearchFrameWnd::kPaletteId)
        return DoShowSearchPalette(manager, m_pHost ? m_pHost->PanelServices() : nullptr,
                                   holderBar, true);
    // The staging area: boxes taken out of the chart and people without a box.
    if (paletteId == CStagingAreaPanel::kPaletteId && m_pHost && m_pHost->PanelServices()) {
        auto *panel = new CStagingAreaPanel(manager);
        panel->doCreate(m_pHost->PanelServices(), holderBar);
        return panel;
    }
    // The Reports panel: the reports of the active chart, its steps through the report
    // manager; the Summary panel: the chart's summary at its top box.
    if (paletteId == CReportPanel::kPaletteId && m_pHost) {
        // The report settings sheet defines and changes reports, the manage dialog lists
        // and orders them.
        static CReportWizardDialogs wizardDialogs;
        XPtr<CReportManager> reports(new CReportManager(
            *m_pHost, wizardDialogs, [this]() -> IConstantEdit * { return ActiveChartView(); }));
        auto *panel = new CReportPanel(manager, reports.Get());
        reports->SetPanel(panel);
        panel->doCreate(m_pHost->PanelServices(), holderBar);
        return panel;
    }
    if (paletteId == CSummaryPanel::kPaletteId) {
        auto *panel = new CSummaryPanel(manager);
        panel->doCreate(m_pHost ? m_pHost->PanelServices() : nullptr, holderBar);
        return panel;
    }
    // The Templates panel: the templates folder's design, box and branch templates.
    if (paletteId == CTemplPalette::kPaletteId) {
        auto *panel = new CTemplPalette(
            manager, std::make_unique<CFrameTemplPaletteHost>(*this, m_pHost));
        panel->Create(holderBar);
        panel->StartFolderWatch();
        return panel;
    }
    // The Views panel: the views of the user's view folder, applied to the active chart.
    if (paletteId == CViewsPanel::kPaletteId) {
        auto *panel = new CViewsPanel(manager, m_pHost);
        panel->doCreate(m_pHost ? m_pHost->PanelServices() : nullptr, holderBar);
        return panel;
    }
    auto *panel = new CPendingPanel(manager, paletteId,
                                    panelString(nmPanelText::kFirstCaption + paletteId -
                                                kFirstPanelId));
    panel->doCreate(holderBar);
    return panel;
}

bool CMainFrame::MakePanelLayout()
{
    using nmZTUI::DockBarInfo;
    DockBarInfo bars[3];
    for (std::size_t i = 0; i < kRightGroup.size(); ++i)
        bars[0].palettes.emplace_back(kRightGroup[i], i == 0);
    bars[0].bVisible = true;
    bars[0].bDocked = true;
    bars[0].nDockBarID = kDockRight;
    bars[0].nSize = kSideBarSize;
    bars[1].palettes.emplace_back(kFindByPhotoPanel, false);
    bars[1].bVisible = false;
    bars[1].bDocked = false;
    bars[1].nDockBarID = kDockLeft;
    bars[1].nSize = kSideBarSize;
    bars[2].palettes.emplace_back(kCommentsPanel, false);
    bars[2].bVisible = false;
    bars[2].bDocked = true;
    bars[2].nDockBarID = kDockBottom;
    bars[2].nSize = kBottomBarSize;
    return GetFramePaletteManager().MakeInitialLayout(bars, 3) == 0;
}

CZTPalette *CMainFrame::GetPanel(unsigned id)
{
    return isPanelId(id) ? GetFramePaletteManager().GetPalette(id) : nullptr;
}

int CMainFrame::GetSelectedSubchartIDs(std::vector<std::int64_t> &ids)
{
    ids.clear();
    CZTPalette *palette = GetPanel(CChartsViewCtrl::kPaletteId);
    auto *subCharts = palette ? dynamic_cast<CChartsViewCtrl *>(palette->GetPaletteWnd()) : nullptr;
    return subCharts ? subCharts->GetSelectedSubchartIDs(ids) : 0;
}

CWelcomePanel *CMainFrame::GetWelcomePanel()
{
    CZTPalette *palette = GetPanel(CWelcomePanel::kPaletteId);
    return palette ? dynamic_cast<CWelcomePanel *>(palette->GetPaletteWnd()) : nullptr;
}

void CMainFrame::ShowWelcomePanelIfPresent()
{
    if (GetWelcomePanel())
        GetFramePaletteManager().ShowPalette(CWelcomePanel::kPaletteId, false);
}

void CMainFrame::ActivateWelcomePanel()
{
    if (CWelcomePanel *panel = GetWelcomePanel())
        panel->Activate();
}

void CMainFrame::RegisterPanelCommands()
{
    nmZTUI::Commands::CCommandTable &commands = FrameCommands();
    for (const SPanelCommand &entry : kToggleCommands) {
        const unsigned panel = entry.panel;
        commands.Register(
            entry.command, [this, panel](unsigned) { GetFramePaletteManager().TogglePalette(panel); },
            [this, panel](nmZTUI::Commands::CCmdUIState &state) {
                state.Enable(true);
                state.SetCheck(GetFramePaletteManager().IsPaletteVisible(panel, false) ? 1 : 0);
            });
    }
    for (const SPanelCommand &entry : kShowCommands) {
        const unsigned panel = entry.panel;
        commands.Register(entry.command, [this, panel](unsigned) {
            GetFramePaletteManager().ShowPalette(panel, true);
        });
    }
    for (const auto &[command, page] : kTemplateListCommands) {
        commands.Register(command, [this, page = page](unsigned) {
            CZTPalette *palette = GetPanel(kTemplatesPanel);
            if (!palette)
                return;
            if (auto *templates = dynamic_cast<CTemplPalette *>(palette))
                templates->ExpandPage(page);
            GetFramePaletteManager().ShowPalette(kTemplatesPanel, true);
        });
    }
    // The Templates panel's commands, routed to it by the main window too.
    for (const std::uint32_t command : CTemplPalette::Commands()) {
        commands.Register(
            command,
            [this, command](unsigned) {
                if (auto *templates = dynamic_cast<CTemplPalette *>(GetPanel(kTemplatesPanel)))
                    templates->RunCommand(command);
            },
            [this, command](nmZTUI::Commands::CCmdUIState &state) {
                auto *templates = dynamic_cast<CTemplPalette *>(GetPanel(kTemplatesPanel));
                state.Enable(templates && templates->IsCommandEnabled(command));
            });
    }
    commands.Register(nmCommand::kFindByPhoto, [this](unsigned) {
        GetFramePaletteManager().ShowPalette(kFindByPhotoPanel, true);
    });
    commands.Register(nmCommand::kCloseActivePanel,
                      [this](unsigned) { GetFramePaletteManager().CloseActivePalette(); });
    CPanelTabsMenu::Install(*this);
}

} // namespace kvx
