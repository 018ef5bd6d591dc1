// The chart model's deletion of objects and the unbinding of the floating objects of boxes. A
// deletion is one delete command of the project over the objects in deletion order
// (CDeletionOrder); before it, the floating objects bound to the boxes that go are bound to
// their sub-charts where they stand, so that they stay on the chart.

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Panovex/ChartView/XObjList.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Tessarin/Chart/ChartFinder.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "ZentrelClient/Model/ChartEditStep.h"
#include "ZentrelClient/Model/ChartStepNames.h"
#include "ZentrelClient/Model/DeletionOrder.h"
#include "ZentrelClient/Model/ZTCommand.h"
#include "ZentrelClient/Model/ZTModel.h"

#include <vector>

namespace kvx {

namespace {

/// The drawings bound to `box` that unbinding takes: not its comment, nothing unbound since.
std::vector<XPtr<CDataUnknown>> ModelDeleteBoundDrawings(CPosition &box)
{
    std::vector<XPtr<CDataUnknown>> found;
    for (CDrawing *drawing : box.BoundDrawings()) {
        if (!drawing || drawing->IsDeleted() || drawing->Type() == CDrawing::typeComment)
            continue;
        CDataUnknown *bound = nullptr;
        if (drawing->BindingKind(&bound) != CDrawing::bindBox || bound != &box)
            continue;
        found.emplace_back(drawing);
    }
    return found;
}

} // namespace

bool CZTModel::UnanchorFromBox(XChPosition *box, CTessarin *chart, void *controller)
{
    CPosition *own = CPosition::Of(box);
    XChSubChart *shown = chart ? chart->GetXSubChart() : nullptr;
    if (!own || !shown || !CChartEditStep::Editable(*this) || !CChartEditStep::Owns(*this, box))
        return false;
    CChartEditStep step(*this, nmChartStep::kUnanchorObjects, controller);
    std::vector<XPtr<CDataUnknown>> elsewhere;
    for (const XPtr<CDataUnknown> &drawing : ModelDeleteBoundDrawings(*own)) {
        CZTFreeObj *element = chart->Finder().FindFreeObj(drawing->AsDrawing());
        if (!element) {
            elsewhere.push_back(drawing);
            continue;
        }
        // Shown here: bound to the sub-chart, then given the binding its place asks for.
        if (!SetObjectBinding(chart, element, nullptr, CDrawing::bindSubChart, 0, 0) ||
            !RebindObject(static_cast<XDataUnknown *>(drawing.Get()), chart))
            break;
    }
    // Drawings this chart does not show are bound to the sub-chart of the box at its origin.
    XPtr<XObj> subChart;
    static_cast<XChPosition *>(own)->GetSubChart(&subChart);
    for (const XPtr<CDataUnknown> &drawing : elsewhere) {
        if (!step.Ok() || !subChart)
            break;
        CDrawing *bound = drawing->AsDrawing();
        const CDRect rect = bound->Rect();
        XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mOptions1 | CDrawingStyle::mOptions2 |
                                           CDrawingStyle::mAnchor | CDrawingStyle::mTop |
                                           CDrawingStyle::mLeft | CDrawingStyle::mRight |
                                           CDrawingStyle::mBottom);
        style.m_options1 = 0;
        style.m_options2 = 0;
        style.m_anchorMode = CDrawing::bindSubChart;
        style.m_anchor = subChart;
        style.m_rect = rect;
        style.m_rect.OffsetRect(0.5 - rect.left, 0.5 - rect.top);
        step.Apply(style, static_cast<XDataUnknown *>(bound), controller, 6);
    }
    return step.Conclude();
}

bool CZTModel::UnanchorObjects(CXObjList *objects, CTessarin *chart, void *controller)
{
    if (!chart || !CChartEditStep::Editable(*this) || !CChartEditStep::OwnsAll(*this, objects))
        return false;
    CChartEditStep step(*this, nmChartStep::kUnanchorObjects, controller);
    bool all = true;
    for (XObj *object : objects->Objects()) {
        // One box's failure leaves the others to be unbound.
        if (XPtr<XChPosition> box{object}; box && box->IsKindFrom2To4())
            all = UnanchorFromBox(box.Get(), chart, controller) && all;
    }
    return step.Conclude() && all;
}

bool CZTModel::DeleteObjects(CXObjList *objects, CTessarin *chart, void *controller)
{
    if (!CChartEditStep::Editable(*this) || !CChartEditStep::OwnsAll(*this, objects))
        return false;
    CChartEditStep step(*this, nmChartStep::kDeleteObjects, controller);
    if (chart && !UnanchorObjects(objects, chart, controller)) {
        step.Cancel();
        return false;
    }
    std::vector<XObj *> ordered = objects->Objects();
    CDeletionOrder::Sort(ordered);
    CXObjList targets;
    for (XObj *object : ordered)
        targets.AddTail(object);
    CZTCommand remove(static_cast<XIterator *>(&targets), controller, 1);
    remove.m_kind = ckDelete;
    step.Run(remove);
    return step.Conclude();
}

} // namespace kvx
