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
#include "ZentrelClient/Model/XPropList.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx {
namespace {

/// What the sheet applies of the legend's own box goes to its drawing, in the open step.
class CLegendBoxSink final : public IXPropEvent
{
public:
    CLegendBoxSink(CZTModel *model, XObj *drawing)
        : m_model(model)
        , m_drawing(drawing)
    {}
    bool ApplyPropList(CStdPropList *list) override
    {
        CXPropList own;
        XPtr<XObj> next;
        for (list->xiRestart(); list->Next(next);)
            if (XProperty *property = next ? next->AsProperty() : nullptr;
                property && property->GetMembers())
                own.AddTail(property);
        list->xiRestart();
        const bool done =
            !own.IsEmpty() && m_model && m_model->ApplyListToObject(m_drawing, &own, 0, nullptr);
        applied = applied || done;
        return done;
    }

    bool applied = false;

private:
    CZTModel *m_model;
    XObj *m_drawing;
};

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
    CLegendBoxSink sink(model, legend);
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
    changed = applied && (entriesChanged || sink.applied);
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
