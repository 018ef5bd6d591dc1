#include "ZentrelClient/View/ViewLevelCommands.h"

#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Dialogs/SelectLevelsDlg.h"
#include "Sharvel/Dialogs/ShowLevelDlg.h"
#include "Tessarin/Elements/ChartLevelTables.h"
#include "Tessarin/Elements/ChartRunState.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/ZTObjLists.h"
#include "TessarinEdit/View/ZTViewScroll.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Controllers/ControllerFactory.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/ViewCommandTexts.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kvx {
namespace {

using nmZTUI::Commands::CCmdUIState;

/// The end hint of a step that changes the page: the chart is laid out again.
constexpr int kPageHint = 6;

/// The levels the chart shows now (down to the first collapsed box of each branch).
int VisibleLevels(IElementHost &chart)
{
    return chart.RunState().LevelTables().GetVisibleLevels();
}

/// The selected boxes (not their children).
std::vector<CZTGroupBox *> SelectedBoxes(const CZTSelection &selection)
{
    std::vector<CZTGroupBox *> boxes;
    for (CZTElement *element : selection.GetSelectionList())
        if (auto *node = dynamic_cast<CZTGroupBox *>(element); node && node->AsBox())
            boxes.push_back(node);
    return boxes;
}

} // namespace

CViewLevelCommands::CViewLevelCommands(CZentrelView &view)
    : m_view(view)
{
    Register();
}

bool CViewLevelCommands::ToggleCollapse()
{
    CZTModel *model = m_view.GetModel();
    CZTSelection *selection = m_view.GetSelection();
    bool changed = false;
    if (model && selection && !selection->IsEmpty()) {
        const std::vector<CZTGroupBox *> boxes = SelectedBoxes(*selection);
        {
            CZTViewUpdator updator(&m_view);
            CZTTransaction step(model, nmViewCommandText::text(nmViewCommandText::kShowBranchStep),
                                &m_view);
            for (CZTGroupBox *box : boxes) {
                if (box->IsCollapsed() != m_collapseToggle) {
                    box->SetCollapsed(m_collapseToggle);
                    changed = true;
                }
            }
        }
        if (m_collapseToggle)
            m_view.ClearSelection(true, true, true);
    }
    m_collapseToggle = !m_collapseToggle;
    return changed;
}

void CViewLevelCommands::UpdateCollapse(CCmdUIState &state) const
{
    state.SetCheck(m_collapseToggle ? 1 : 0);
    const CZTSelection *selection = m_view.GetSelection();
    if (!selection || !m_view.GetModel()) {
        state.Enable(false);
        return;
    }
    const std::vector<CZTGroupBox *> boxes = SelectedBoxes(*selection);
    state.Enable(std::any_of(boxes.begin(), boxes.end(), [this](CZTGroupBox *box) {
        return box->IsCollapsed() != m_collapseToggle;
    }));
}

void CViewLevelCommands::ToggleBranchView()
{
    if (!m_view.GetEditChart())
        return;
    g_fnForceCloseActiveEditor();
    CZTViewUpdator updator(&m_view);
    m_view.DoBranch();
}

bool CViewLevelCommands::ShowLevelsDialog()
{
    IElementHost *chart = m_view.GetTessarin() ? CControllerChart::Elements(&m_view) : nullptr;
    if (!chart || chart->GetLevelCount() < 2)
        return false;
    CShowLevelDlg dialog(nmViewCommandText::text(nmViewCommandText::kShowLevelsTitle),
                         chart->GetLevelCount(), VisibleLevels(*chart), &m_view);
    if (dialog.DoModal() != 1 || dialog.GetCurLevel() <= 0)
        return false;
    m_view.ShowLevelsDownTo(int(dialog.GetCurLevel()));
    return true;
}

void CViewLevelCommands::UpdateShowLevels(CCmdUIState &state) const
{
    // The bars' level field is kept by the frame (it lists the chart's levels).
    state.Enable(!m_view.GetMasterPageMode());
}

bool CViewLevelCommands::SelectLevels()
{
    CTessarin *chart = m_view.GetTessarin();
    CZTModel *model = m_view.GetModel();
    CZTElementList none;
    int lowest = 1;
    if (!chart || !model || !CZTObjLists::GetLevelsList(chart, {}, none, &lowest))
        return false;
    CSelectLevelsDlg dialog(lowest, model->RememberedLevels(), &m_view);
    if (dialog.DoModal() != 1)
        return false;
    CZTElementList chosen;
    CZTObjLists::GetLevelsList(chart, dialog.GetLevels(), chosen, nullptr);
    if (m_view.GetCurrentTool() != CT_SELECT)
        m_view.SendToolSwitch(CT_SELECT, 0);
    if (m_view.GetCurrentTool() != CT_SELECT)
        return false;
    if (chosen.IsEmpty())
        m_view.ClearSelection(true, true, true);
    else
        m_view.SelectElements(chosen, true);
    return true;
}

bool CViewLevelCommands::ToggleCentring(bool horizontal)
{
    CZTModel *model = m_view.GetModel();
    XChSubChart *subChart = m_view.getXSubchart();
    CSubChart *own = CSubChart::Of(static_cast<XObj *>(subChart));
    const std::int32_t part =
        horizontal ? CSubChartStyle::mCentreHorz : CSubChartStyle::mCentreVert;
    const std::int32_t bit =
        horizontal ? CSubChartStyle::pfCentreHorz : CSubChartStyle::pfCentreVert;
    XPropAuto<CSubChartStyleProp> style(CSubChartStyle::AllMembers);
    if (!model || !own || !own->GetSubChartStyle(style) || !(style.GetMembers() & part))
        return false;
    XPropAuto<CSubChartStyleProp> turned(part);
    turned.m_pageFlags = style.m_pageFlags ^ bit;
    return model->ApplyObject(static_cast<XObj *>(subChart), &turned, kPageHint, &m_view);
}

void CViewLevelCommands::UpdateCentring(CCmdUIState &state, bool horizontal) const
{
    CSubChart *own = CSubChart::Of(static_cast<XObj *>(m_view.getXSubchart()));
    const std::int32_t part =
        horizontal ? CSubChartStyle::mCentreHorz : CSubChartStyle::mCentreVert;
    const std::int32_t bit =
        horizontal ? CSubChartStyle::pfCentreHorz : CSubChartStyle::pfCentreVert;
    XPropAuto<CSubChartStyleProp> style(CSubChartStyle::AllMembers);
    if (own && own->GetSubChartStyle(style) && (style.GetMembers() & part))
        state.SetCheck((style.m_pageFlags & bit) != 0 ? 1 : 0);
}

void CViewLevelCommands::Register()
{
    nmZTUI::Commands::CCommandTable &table = m_view.ViewCommands();
    table.Register(
        nmCommand::kCollapseBranch, [this](unsigned) { ToggleCollapse(); },
        [this](CCmdUIState &state) { UpdateCollapse(state); });
    table.Register(
        nmCommand::kShowBranch, [this](unsigned) { ToggleBranchView(); },
        [this](CCmdUIState &state) {
            state.SetCheck(m_view.IsChartBranchMode() ? 1 : 0);
            state.Enable(m_view.IsEnableBranchMode());
        });
    table.Register(
        nmCommand::kShowLevels, [this](unsigned) { ShowLevelsDialog(); },
        [this](CCmdUIState &state) { UpdateShowLevels(state); });
    table.Register(
        nmCommand::kSelectLevels, [this](unsigned) { SelectLevels(); },
        [this](CCmdUIState &state) { state.Enable(!m_view.GetMasterPageMode()); });
    table.Register(
        nmCommand::kCenterLeftRight, [this](unsigned) { ToggleCentring(true); },
        [this](CCmdUIState &state) { UpdateCentring(state, true); });
    table.Register(
        nmCommand::kCenterUpDown, [this](unsigned) { ToggleCentring(false); },
        [this](CCmdUIState &state) { UpdateCentring(state, false); });
    table.Register(
        nmCommand::kZoom100, [this](unsigned) { m_view.Scrolling().DoActualSize(); },
        [this](CCmdUIState &state) {
            // Disabled only at actual size in the normal zoom mode.
            state.Enable(
                !(m_view.GetZoomMode() == 2 && std::abs(m_view.GetZoomLevel() - 1.0) < 0.000001));
        });
}

} // namespace kvx
