#include "ZentrelClient/Document/DocumentSubCharts.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Panovex/Panels/PaletteManager.h"
#include "Panovex/Resources/CommandIds.h"
#include "Platform/Prompter/Prompter.h"
#include "Sharvel/Commands/CommandTable.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Document/ChartSplit.h"
#include "ZentrelClient/Document/SplitDialog.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Model/ChartStepNames.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/Texts/SplitTexts.h"
#include "ZentrelClient/View/ViewSubChartBreak.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtWidgets/QDialog>

namespace kvx {
namespace {

using nmZTUI::Commands::CCmdUIState;

/// The chart's main sub-chart of `subChart`; null without.
XPtr<XChSubChart> subChartsMainOf(XChSubChart *subChart)
{
    CSubChart *own = CSubChart::Of(static_cast<XObj *>(subChart));
    CChart *chart = own ? own->OwnerChart() : nullptr;
    XPtr<XChSubChart> main;
    if (!chart || !chart->GetChartSubChart(&main))
        return {};
    return main;
}

/// The selected boxes as the view draws them, in the selection's order.
std::vector<CZTGroupBox *> subChartsSelectedBoxes(const CZentrelView &view)
{
    std::vector<CZTGroupBox *> boxes;
    const CZTSelection *selection = view.GetSelection();
    if (!selection || !selection->IsShowSelection() || !selection->IsPositions())
        return boxes;
    for (CZTElement *element : selection->GetSelectionList())
        if (auto *box = dynamic_cast<CZTGroupBox *>(element); box && box->AsBox())
            boxes.push_back(box);
    return boxes;
}

} // namespace

CDocumentSubCharts::CDocumentSubCharts(CZentrelDoc &document,
                                       nmZTUI::Commands::CCommandTable &table)
    : m_document(document)
{
    table.Register(
        nmCommand::kSubChartCreate, [this](unsigned) { Create(); },
        [this](CCmdUIState &state) { state.Enable(CanCreate()); });
    table.Register(
        nmCommand::kSubChartRemove, [this](unsigned) { Remove(); },
        [this](CCmdUIState &state) { state.Enable(CanRemove()); });
    table.Register(
        nmCommand::kSubChartUp, [this](unsigned) { GoUp(); },
        [this](CCmdUIState &state) { state.Enable(CanGoUp()); });
    table.Register(
        nmCommand::kSubChartRemoveAll, [this](unsigned) { RemoveAll(); },
        [this](CCmdUIState &state) { state.Enable(CanRemoveAll()); });
}

CZentrelView *CDocumentSubCharts::ActiveView() const
{
    auto *view = dynamic_cast<CZentrelView *>(m_document.GetCurrentView());
    return view && view->GetModel() == &m_document.GetModel() ? view : nullptr;
}

bool CDocumentSubCharts::CanEdit() const
{
    CZentrelView *view = ActiveView();
    return view && CViewSubChartBreak::CanEditView(*view);
}

bool CDocumentSubCharts::CanCreate() const
{
    if (!CanEdit())
        return false;
    CZentrelView *view = ActiveView();
    // The drawn chart's own count: asked at every update of the commands' states, it is kept
    // by the chart rather than walked.
    IElementHost *drawn = CControllerChart::Elements(view);
    const int levels = drawn ? drawn->GetLevelCount() : 0;
    if (levels <= 1)
        return false;
    if (levels > 2)
        return true;
    XChSubChart *shown = view->GetXSubChart();
    // Two levels: the split needs two boxes on the first.
    const XPtr<XChSubChart> main = subChartsMainOf(shown);
    int tops = 0;
    for (const XPtr<XChPosition> &box : CChartSplit::BoxesOf(main.Get()))
        tops += CChartSplit::LevelOf(box.Get()) == 1 ? 1 : 0;
    return tops >= 2;
}

bool CDocumentSubCharts::Create()
{
    if (!CanCreate())
        return false;
    CZentrelView *view = ActiveView();
    XChSubChart *shown = view->GetXSubChart();
    const int levels = CChartSplit::LevelCount(shown);
    // The selected boxes that can start a sub-chart; the first of them below the first level
    // and above the last gives the level the dialog offers.
    std::vector<XPtr<XChPosition>> selected;
    int level = 0;
    for (CZTGroupBox *box : subChartsSelectedBoxes(*view)) {
        if (!CViewSubChartBreak::IsBreakBox(box, false))
            continue;
        selected.emplace_back(box->GetRecord());
        const int at = CChartSplit::LevelOf(box->GetRecord());
        if (level == 0 && at > 1 && at < levels)
            level = at;
    }
    return SplitChart(shown, level == 0 ? 2 : level, selected, false);
}

bool CDocumentSubCharts::SplitChart(XChSubChart *subChart, int defaultLevel,
                                    const std::vector<XPtr<XChPosition>> &selected, bool force)
{
    CZTModel &model = m_document.GetModel();
    XProject *project = model.GetProject();
    if (!subChart || !project || CChartSplit::LevelCount(subChartsMainOf(subChart).Get()) <= 1)
        return false;
    if (!m_loaded) {
        m_info.LoadCoreSettings();
        m_loaded = true;
    }
    // A condition names the fields of the chart it was defined on: a chart read again or
    // replaced meanwhile starts without one.
    if (m_conditionProject != project)
        m_info.m_condition = XPtr<CExpression>();
    m_conditionProject = project;
    // The settings hold the chart's objects only while a split runs.
    struct SRelease
    {
        CSplitInfo &info;
        ~SRelease()
        {
            info.m_subChart = XPtr<XChSubChart>();
            info.m_splitField = XPtr<XObj>();
            info.m_nameField = XPtr<XObj>();
        }
    } release{m_info};
    m_info.Reinit(subChart);
    m_info.m_selectionExists = !selected.empty();
    if (force)
        m_info.m_applyTo = CSplitInfo::atSubChart;
    else if (m_info.m_selectionExists)
        m_info.m_applyTo = CSplitInfo::atSelection;
    if (m_info.m_everyLevels <= 0)
        m_info.m_everyLevels = defaultLevel;
    m_info.m_silent = false;

    CZentrelView *view = ActiveView();
    auto *frame = dynamic_cast<CMainFrameBase *>(m_document.MainWindow());
    const bool panelShown =
        frame && frame->GetFramePaletteManager().IsPaletteVisible(kSubChartsPanel, true);
    CSplitDialog dialog(&m_info, view ? view->getCnstHelper() : nullptr,
                        view ? static_cast<QWidget *>(view) : m_document.MainWindow());
    dialog.SetViewSubcharts(panelShown);
    if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
        return false;

    std::unique_ptr<CZTViewUpdator> updator(view ? new CZTViewUpdator(view) : nullptr);
    CZTTransaction step(&model, chartStepName(nmChartStep::kInsertSubChartBreak), view);
    // The sub-charts below the part split go back first, so that the rule sees its whole tree.
    if (m_info.m_reconnectFirst && m_info.m_applyTo != CSplitInfo::atSelection) {
        XChSubChart *target = m_info.m_applyTo == CSplitInfo::atSubChart
                                  ? m_info.m_subChart.Get()
                                  : subChartsMainOf(m_info.m_subChart.Get()).Get();
        m_document.ReconnectSubChartTree(target);
    }
    CChartSplit split(model);
    if (!split.ApplySplit(m_info, &selected)) {
        step.Cancel();
        if (!m_info.m_silent) {
            const bool byLevel = m_info.m_type == CSplitInfo::stEveryLevels ||
                                 m_info.m_type == CSplitInfo::stListedLevels;
            const std::uint32_t text =
                byLevel ? nmSplitText::kCannotSplitLevel : nmSplitText::kNoPositions;
            zt::platform::numberedMessage(text, m_document.MainWindow(), splitString(text),
                                          clientString(nmClientText::kAppTitle),
                                          zt::platform::MB_OK, zt::platform::MB_ICONERROR);
        }
        return false;
    }
    step.End();
    if (frame && !panelShown && dialog.IsViewSubcharts())
        frame->PostCommand(nmCommand::kPanelSubCharts);
    return true;
}

std::vector<XPtr<XChSubChart>> CDocumentSubCharts::SelectedBreaks() const
{
    std::vector<XPtr<XChSubChart>> breaks;
    CZentrelView *view = ActiveView();
    if (!view)
        return breaks;
    for (CZTGroupBox *box : subChartsSelectedBoxes(*view)) {
        if (!box->IsVisible() || !box->IsSelectable())
            continue;
        CPosition *position = CPosition::Of(box->GetRecord());
        XPtr<XChSubChart> subChart;
        XPtr<XChPosition> top;
        if (position && position->GetBranchSubChart2(&subChart, &top) && subChart)
            breaks.push_back(subChart);
    }
    return breaks;
}

bool CDocumentSubCharts::CanRemove() const
{
    return CanEdit() && !SelectedBreaks().empty();
}

bool CDocumentSubCharts::Remove()
{
    if (!CanRemove())
        return false;
    const std::vector<XPtr<XChSubChart>> breaks = SelectedBreaks();
    CZentrelView *view = ActiveView();
    CZTViewUpdator updator(view);
    CZTTransaction step(&m_document.GetModel(), chartStepName(nmChartStep::kReconnectSubCharts),
                        view);
    bool joined = false;
    for (const XPtr<XChSubChart> &subChart : breaks)
        joined = m_document.ReconnectSubChart(subChart.Get()) || joined;
    if (!joined) {
        step.Cancel();
        return false;
    }
    return true;
}

bool CDocumentSubCharts::CanGoUp() const
{
    if (!CanEdit())
        return false;
    CSubChart *shown = CSubChart::Of(static_cast<XObj *>(ActiveView()->GetXSubChart()));
    XPtr<CSubChart> parent;
    XPtr<XChPosition> link;
    return shown && shown->GetParentSubChart(&parent, &link) && parent;
}

bool CDocumentSubCharts::GoUp()
{
    CZentrelView *view = ActiveView();
    CSubChart *shown = view ? CSubChart::Of(static_cast<XObj *>(view->GetXSubChart())) : nullptr;
    XPtr<CSubChart> parent;
    XPtr<XChPosition> link;
    if (!shown || !shown->GetParentSubChart(&parent, &link) || !parent)
        return false;
    return view->NavigateSubchart(static_cast<XChSubChart *>(parent.Get()), link.Get()) != nullptr;
}

bool CDocumentSubCharts::CanRemoveAll() const
{
    CZentrelView *view = ActiveView();
    XChart *chart = view ? view->GetXChart() : nullptr;
    CChart *own = chart ? CChart::Of(static_cast<XObj *>(chart)) : nullptr;
    if (!own || !chart->IsEditable() || view->Viewport().IsChartReadOnly())
        return false;
    XPtr<XIterator> list;
    own->GetSubCharts(&list);
    return list && list->Count() > 1;
}

bool CDocumentSubCharts::RemoveAll()
{
    if (!CanRemoveAll())
        return false;
    CZentrelView *view = ActiveView();
    CZTViewUpdator updator(view);
    CZTTransaction step(&m_document.GetModel(), chartStepName(nmChartStep::kReconnectSubCharts),
                        view);
    if (!m_document.ReconnectAllSubCharts(view->GetXChart())) {
        step.Cancel();
        return false;
    }
    return true;
}

} // namespace kvx
