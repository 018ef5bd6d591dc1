#include "Panovex/ChartView/ViewFindCallback.h"

#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Position/Position.h"
#include "Panovex/Find/FindHolder.h"
#include "Panovex/Find/FindTexts.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "Tessarin/Chart/ChartFinder.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/ZTView.h"

#include <algorithm>

namespace nsFind {

using namespace kvx;

namespace {

XChSubChart *subChartOf(XChPosition *position, XPtr<XObj> &held)
{
    return position && position->GetSubChart(&held) ? dynamic_cast<XChSubChart *>(held.Get())
                                                    : nullptr;
}

struct SChartWalk
{
    const std::function<void(XChPosition *)> *visit;
};

void visitChartBox(XChBox *box, void *data)
{
    if (auto *position = dynamic_cast<XChPosition *>(box))
        (*static_cast<SChartWalk *>(data)->visit)(position);
}

int definitionIdOf(XChField *field)
{
    XPtr<XChFieldDef> definition;
    return field && field->GetFieldDef(&definition) && definition
               ? static_cast<int>(definition->GetId())
               : -1;
}

/// The element that draws `field` in the box the view's chart shows for `position`: the one
/// of that field object, else the first that shows its definition (the box's field objects
/// may have been made anew since the chart was drawn); none.
CZTField *drawnField(CZTView *view, XChField *field, XChPosition *position)
{
    auto *chart = view ? dynamic_cast<IElementHost *>(view->GetRenderElement(-1)) : nullptr;
    auto *found = chart ? dynamic_cast<CChartFinder *>(&chart->Finder()) : nullptr;
    if (!found)
        return nullptr;
    CChartFinder &finder = *found;
    if (CZTField *drawn = finder.FindField(field, 1))
        return drawn;
    CZTGroupBox *node = finder.FindBox(position, wfHidden | wfRecordBoxes);
    CZTBox *box = node ? node->AsBox() : nullptr;
    const int id = definitionIdOf(field);
    if (!box || id < 0)
        return nullptr;
    const CZTBoxFields fields(*box);
    for (CZTLabel *label = fields.GetFirstField(); label;
         label = fields.GetNextLabelOrField(label, false, nullptr, nullptr, 1, true))
        if (auto *drawn = dynamic_cast<CZTField *>(label))
            if (definitionIdOf(drawn->GetXField()) == id)
                return drawn;
    return nullptr;
}

} // namespace

FindCallback::FindCallback(IFindHolder *holder, CZTView *view)
    : m_holder(holder)
    , m_view(view)
{
    if (m_holder)
        m_holder->AddFindInfoCallback(this);
}

FindCallback::~FindCallback()
{
    if (m_holder)
        m_holder->RemoveFindInfoCallback(this);
}

XChSubChart *FindCallback::GetSubchart()
{
    return m_view ? m_view->GetXSubChart() : nullptr;
}

XProject *FindCallback::GetProject()
{
    return m_view ? m_view->getXProject() : nullptr;
}

IChartView *FindCallback::GetChartView()
{
    return m_view ? static_cast<IChartView *>(m_view.data()) : nullptr;
}

bool FindCallback::SelectSubChart(XChSubChart *subChart)
{
    if (!m_view || !subChart)
        return false;
    if (m_view->GetXSubChart() == subChart)
        return true;
    return m_view->NavigateSubchart(subChart, nullptr) != nullptr;
}

bool FindCallback::SelectPosition(XChPosition *position)
{
    if (!m_view || !position)
        return false;
    XPtr<XObj> held;
    XChSubChart *subChart = subChartOf(position, held);
    if (subChart && subChart != m_view->GetXSubChart())
        m_view->NavigateSubchart(subChart, position);
    m_view->DoSelectPosition(position, true, false);
    return true;
}

bool FindCallback::SelectField(XChField *field, int start, int length)
{
    XPtr<XChPosition> position;
    if (!field || !field->GetPosition(&position) || !position || !SelectPosition(position.Get()))
        return false;
    // The range inside the drawn field, where the view's chart draws it.
    if (CZTField *drawn = drawnField(m_view, field, position.Get()))
        m_view->SelectInEditMode(drawn, start, length);
    return true;
}

void FindCallback::BeginGroupSelection()
{
    m_group.clear();
    if (m_view)
        m_view->ClearSelection(true, true, true);
}

void FindCallback::AddToGroupSelection(XChPosition *position)
{
    if (position && std::find(m_group.begin(), m_group.end(), position) == m_group.end())
        m_group.push_back(position);
}

void FindCallback::EndGroupSelection()
{
    CXPositionArray positions;
    for (XChPosition *position : m_group)
        positions.AddItem(position);
    m_group.clear();
    if (m_view && !positions.IsEmpty())
        m_view->DoSelectPosition(positions);
}

bool FindCallback::ShowMessage(int type)
{
    std::uint32_t text = 0;
    std::uint32_t caption = FindTexts::kFind;
    int buttons = zt::platform::MB_OK;
    switch (type) {
    case eNothingFound:
        text = FindTexts::kNothingFound;
        break;
    case eEndReached:
        text = FindTexts::kContinueFromTop;
        buttons = zt::platform::MB_YESNO;
        break;
    case eSearchCompleted:
        text = FindTexts::kSearchCompleted;
        caption = FindTexts::kReplace;
        break;
    case eReplaceCompleted:
        text = FindTexts::kReplaceCompleted;
        caption = FindTexts::kReplace;
        break;
    default:
        return false;
    }
    const QString shown = FindTexts::Text(text);
    const QString title = FindTexts::Text(caption);
    const int answer =
        m_holder ? m_holder->ShowModalMessage(shown, title, buttons)
                 : zt::platform::prompter().Message(
                       m_view ? m_view.data() : nullptr, shown, title,
                       static_cast<zt::platform::PromptButtons>(buttons),
                       zt::platform::MB_ICONINFORMATION);
    return type != eEndReached || answer == zt::platform::IDYES;
}

void FindCallback::EnumeratePosition(int area, const std::function<void(XChPosition *)> &visit)
{
    XChSubChart *subChart = GetSubchart();
    if (!m_view || !subChart)
        return;
    if (area == eEntireChart) {
        if (XChart *chart = m_view->GetXChart()) {
            SChartWalk walk{&visit};
            chart->ForEachBox(&visitChartBox, &walk, false, false);
        }
    } else if (area == eActiveSubChart) {
        XPtr<XChPosition> top;
        if (!subChart->GetTopPosition(&top) || !top)
            return;
        CChartTree::ForEachBox(
            CPosition::Of(top.Get()),
            [&visit, subChart](CPosition &box) {
                XPtr<XObj> held;
                const int kind = box.GetKind();
                if (kind >= 2 && kind <= 4 && subChartOf(&box, held) == subChart)
                    visit(&box);
            },
            false, false, false);
    } else if (area == eSelection) {
        CZTSelection *selection = m_view->GetSelection();
        CZTBoxList boxes;
        if (!selection || !selection->GetBoxList(boxes, false))
            return;
        std::vector<XChPosition *> positions;
        for (CZTBox *box : boxes)
            if (auto *group = dynamic_cast<CZTGroupBox *>(box))
                if (XChPosition *position = group->GetRecord())
                    positions.push_back(position);
        for (auto at = positions.rbegin(); at != positions.rend(); ++at)
            visit(*at);
    }
}

} // namespace nsFind
