#include "ZentrelClient/App/LegendSheet.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/PropEvent.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChClamping.h"
#include "Smorvale/Model/XChDrawingLegend.h"
#include "Stepmora/Sheets/ChartSheetEntries.h"
#include "Stepmora/Sheets/PropSheetEntries.h"
#include "Widgora/PropList/StdPropList.h"
#include "ZentrelClient/App/ObjectPropSink.h"
#include "ZentrelClient/Model/XPropList.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx {
namespace {

/// Whether `view`'s chart holds conditional formats.
bool chartHasConditions(CZentrelView &view)
{
    CChart *chart = CChart::Of(view.GetXChart());
    XPtr<XObj> rules;
    if (!chart || chart->GetClamping(&rules) == -1 || !rules)
        return false;
    auto *set = dynamic_cast<XChClamping *>(rules.Get());
    return set && !set->HoldsNoRules();
}

} // namespace

bool CLegendSheet::Run(QWidget *parent, XObj *legend)
{
    bool changed = false;
    return Run(parent, legend, changed);
}

bool CLegendSheet::Run(QWidget *parent, XObj *legend, bool &changed)
{
    changed = false;
    auto *view = dynamic_cast<CZentrelView *>(parent);
    CDrawing *drawing = CDrawing::Of(legend);
    XChDrawingLegend *entries = drawing ? drawing->GetLegend() : nullptr;
    CZTModel *model = view ? view->GetModel() : nullptr;
    if (!entries || !model)
        return false;
    XPtr<XChDrawingLegend> copy;
    if (!entries->CreateEditCopy(&copy) || !copy)
        return false;
    CObjectPropSink sink(model, legend);
    CStdPropList list(&sink);
    XPropAuto<CBoxStyleProp> box(0);
    XPropAuto<CBoxShadowProp> shadow(0);
    for (XProperty *property : {static_cast<XProperty *>(&box), static_cast<XProperty *>(&shadow)})
        if (CStdPropList::ReadFrom(legend, *property))
            list.StoreDuplicateOf(property);
    bool entriesChanged = false;
    const bool applied = nmFormatSheets::DoXLegendProperties(&list, copy.Get(), view,
                                                             chartHasConditions(*view),
                                                             &entriesChanged) ==
                         nmFormatSheets::kOk;
    if (applied && entriesChanged)
        entries->ApplyEditCopy(copy.Get());
    changed = applied && (entriesChanged || sink.Applied());
    entries->DiscardEditCopy(copy.Get());
    // A legend the legend tool has just placed waits hidden for its sheet: OK shows it.
    XPropAuto<CDrawingStyleProp> shown(CDrawingStyle::mFlag1);
    if (applied && CStdPropList::ReadFrom(legend, shown) &&
        (shown.m_members & CDrawingStyle::mFlag1) && shown.m_flag1 != 0) {
        shown.m_flag1 = 0;
        shown.SetMembers(CDrawingStyle::mFlag1);
        CXPropList show;
        show.AddTail(&shown);
        changed = model->ApplyListToObject(legend, &show, 0, nullptr) || changed;
    }
    list.Clear();
    return applied;
}

} // namespace kvx
