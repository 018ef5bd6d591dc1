#include "ZentrelClient/View/ViewSubChartBreak.h"

#include "Corvalin/Position/Position.h"
#include "Panovex/Resources/CommandIds.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTContentBox.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Controllers/ControllerFactory.h"
#include "ZentrelClient/Model/ChartStepNames.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/View/INewSubChartDialog.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <algorithm>

namespace kvx {

using nmZTUI::Commands::CCmdUIState;

CViewSubChartBreak::CViewSubChartBreak(CZentrelView &view)
    : m_view(view)
{
    Register();
}

bool CViewSubChartBreak::IsBreakBox(CZTGroupBox *box, bool lenient)
{
    auto *drawn = dynamic_cast<CZTContentBox *>(box);
    if (!drawn || !box->AsBox() || !box->IsVisible() || !box->IsSelectable() ||
        drawn->IsMRBInnerBox())
        return false;
    // The engine's own test: a box of the plain tree with a branch below it that no sub-chart
    // took yet.
    CPosition *position = CPosition::Of(box->GetRecord());
    return position && position->CanCreateSubChart(lenient);
}

const CZTSelection *CViewSubChartBreak::PositionSelection() const
{
    const CZTSelection *selection = m_view.GetSelection();
    return selection && selection->IsShowSelection() && selection->IsPositions() ? selection
                                                                                  : nullptr;
}

std::vector<XPtr<XChPosition>> CViewSubChartBreak::BreakPositions() const
{
    std::vector<XPtr<XChPosition>> positions;
    const CZTSelection *selection = PositionSelection();
    if (!selection)
        return positions;
    for (CZTElement *element : selection->GetSelectionList())
        if (auto *box = dynamic_cast<CZTGroupBox *>(element); IsBreakBox(box))
            positions.push_back(XPtr<XChPosition>(box->GetRecord()));
    std::reverse(positions.begin(), positions.end());
    return positions;
}

bool CViewSubChartBreak::CanEdit() const
{
    return CanEditView(const_cast<CZentrelView &>(m_view));
}

bool CViewSubChartBreak::CanEditView(CZentrelView &view)
{
    CZTViewport &viewport = view.Viewport();
    if (!view.GetModel() || !view.GetTessarin() || view.GetMasterPageMode() ||
        (!viewport.GetController() && view.GetCurrentTool() != CT_SELECT) ||
        viewport.IsChartReadOnly())
        return false;
    XChart *chart = view.GetXChart();
    return chart && chart->IsEditable();
}

bool CViewSubChartBreak::CanInsert() const
{
    if (!CanEdit())
        return false;
    const CZTSelection *selection = PositionSelection();
    if (!selection)
        return false;
    const auto &list = selection->GetSelectionList();
    return std::any_of(list.begin(), list.end(), [](CZTElement *element) {
        return IsBreakBox(dynamic_cast<CZTGroupBox *>(element));
    });
}

bool CViewSubChartBreak::Insert()
{
    CZTModel *model = m_view.GetModel();
    if (!model || !CanEdit())
        return false;
    // The positions are held: the layout after each break makes the chart's boxes anew.
    const std::vector<XPtr<XChPosition>> positions = BreakPositions();
    if (positions.empty())
        return false;
    CZTViewUpdator updator(&m_view);
    CZTTransaction step(model, chartStepName(nmChartStep::kInsertSubChartBreak), &m_view);
    bool made = false;
    for (const XPtr<XChPosition> &position : positions)
        made = static_cast<bool>(model->InsertSubChartBreak(position.Get(), 0, nullptr, true)) ||
               made;
    if (!made) {
        step.Cancel();
        return false;
    }
    return step.End() < 10;
}

bool CViewSubChartBreak::CanNewSubCharts() const
{
    const CZTSelection *selection = m_view.GetSelection();
    IElementHost *chart = m_view.GetTessarin() ? CControllerChart::Elements(&m_view) : nullptr;
    if (!CanEdit() || !selection || !selection->IsShowSelection() || !chart ||
        chart->GetLevelCount() <= kLeastLevels)
        return false;
    return NewSubChartDialog() || CanInsert();
}

INewSubChartDialog *CViewSubChartBreak::NewSubChartDialog() const
{
    XChartApp *app = m_view.getXChartApp();
    return app ? app->Services().Find<INewSubChartDialog>() : nullptr;
}

bool CViewSubChartBreak::NewSubCharts()
{
    if (!CanNewSubCharts())
        return false;
    if (CanInsert())
        return Insert();
    INewSubChartDialog *dialog = NewSubChartDialog();
    return dialog && dialog->Run(m_view);
}

void CViewSubChartBreak::Register()
{
    m_view.ViewCommands().Register(
        nmCommand::kNewSubCharts, [this](unsigned) { NewSubCharts(); },
        [this](CCmdUIState &state) { state.Enable(CanNewSubCharts()); });
    m_view.ViewCommands().Register(
        nmCommand::kSubChartInsert,
        [this](unsigned) { Insert(); },
        [this](CCmdUIState &state) { state.Enable(CanInsert()); });
}

} // namespace kvx
