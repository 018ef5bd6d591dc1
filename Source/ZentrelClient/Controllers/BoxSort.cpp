#include "ZentrelClient/Controllers/BoxSort.h"

#include "Panovex/Sorting/SortInfoExt.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XChBox.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Controllers/PositionSortMap.h"
#include "ZentrelClient/Controllers/ZTController.h"
#include "ZentrelClient/Model/ChartStepNames.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"

namespace kvx {
namespace {

/// Position states: not itself sorted; kept out of sorting unless given.
constexpr int kNotSorted = 0x4;
constexpr int kKeptOut = 0x200;

void addPosition(CPositionSortMap &map, XChPosition *position, bool given)
{
    if (!position)
        return;
    const int state = position->GetPositionState();
    if ((state & kNotSorted) || (!given && (state & kKeptOut)))
        return;
    map.Add(position);
}

} // namespace

CBoxSort::EResult CBoxSort::SortBoxesOf(CZTController &controller,
                                        const std::vector<XChPosition *> *given)
{
    CZTModel *model = controller.GetModel();
    XChart *chart = controller.GetXChart();
    CZentrelViewBase *view = controller.GetView();
    if (!model || !model->GetProject() || !chart || !view || controller.IsReadOnly() ||
        !controller.IsChartEditable())
        return EResult::Refused;
    const bool haveGiven = given && !given->empty();
    CSortInfoExt &settings = model->SortSettings();
    settings.m_noPositionsSelected = !haveGiven;
    if (!haveGiven && settings.m_scope == CSortInfoExt::scopeSelection)
        settings.m_scope = CSortInfoExt::scopeSubChart;
    if (settings.doSortDlgModal(view) != 1 || settings.IsSortEmpty())
        return EResult::Cancelled;

    CPositionSortMap map;
    switch (settings.m_scope) {
    case CSortInfoExt::scopeChart:
        chart->ForEachBox(
            [](XChBox *box, void *data) {
                addPosition(*static_cast<CPositionSortMap *>(data),
                            dynamic_cast<XChPosition *>(box), false);
            },
            &map, false, false);
        break;
    case CSortInfoExt::scopeSubChart:
        if (IElementHost *elements = controller.GetChart())
            elements->ForEachBox(
                [](CZTGroupBox *node, void *data) {
                    if (node && node->AsBox())
                        addPosition(*static_cast<CPositionSortMap *>(data), node->GetRecord(),
                                    false);
                },
                7, &map);
        break;
    case CSortInfoExt::scopeSelection:
        if (haveGiven)
            for (XChPosition *position : *given)
                addPosition(map, position, true);
        break;
    default:
        return EResult::Cancelled;
    }
    if (map.IsEmpty())
        return EResult::Nothing;
    bool sorted = true;
    {
        CZTViewUpdator updator(view);
        CZTTransaction step(model, chartStepName(nmChartStep::kSortBoxes));
        for (const auto &[manager, positions] : map.Groups())
            sorted = model->SortChildren(manager.Get(), &settings) && sorted;
        if (!sorted)
            step.Cancel();
    }
    return sorted ? EResult::Sorted : EResult::Failed;
}

} // namespace kvx
