#include "ZentrelClient/Controllers/NewLineController.h"

#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Tessarin/Chart/ChartGeometry.h"
#include "Tessarin/Elements/ElementHost.h"
#include "TessarinEdit/Tools/ToolDefaults.h"
#include "TessarinEdit/Trackers/ViewTrackerOwner.h"
#include "TessarinEdit/Trackers/ZTTracker.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Model/XPropList.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/CreationToolTexts.h"
#include "ZentrelClient/Texts/EditingStrings.h"

#include <cstdlib>

namespace kvx {

namespace ct = nmCreationText;

int CNewLineController::GetLineKind(const CDRect &) const
{
    return 1;
}

QString CNewLineController::StepName(int kind)
{
    switch (kind) {
    case 5:
        return creationString(ct::kInsertVerticalLineStep);
    case 3:
        return creationString(ct::kInsertHorizontalLineStep);
    default:
        return creationString(ct::kInsertLineStep);
    }
}

bool CNewLineController::UpdateCursor(QPoint point)
{
    if (!IsPointOverChart(point, false))
        return false;
    if (!SetCursorForHotSpot(point, false))
        ShowSystemCursor(Qt::CrossCursor);
    return true;
}

bool CNewLineController::OnLButtonDown(Qt::KeyboardModifiers, QPoint point)
{
    CZentrelViewBase *view = GetView();
    if (!view || !IsPointOverChart(point, false) ||
        OnSubChartButton(point))
        return true;
    XPtr<CZTController> self(this); // lives to the end of the drag's loop
    CViewTrackerOwner owner(view);
    owner.SetSnapToGrid(false); // Create snaps once the length is checked
    owner.SetTrackInfo([this](const CDRect &line, CZTTracker &) {
        SetStatusText(101, QString::asprintf(qPrintable(editingString(nmEditingText::kTrackLine)),
                                             line.left, line.top, line.right, line.bottom));
    });
    std::unique_ptr<CZTTracker> tracker = MakeTracker(owner);
    const bool dragged = tracker->TrackRubberBand({point.x(), point.y()}, true);
    if (GetView() == view && dragged && !tracker->IsEscapePressed())
        Create(tracker->GetFinalRect());
    return true;
}

bool CNewLineController::Create(const zt::platform::Rect &rect)
{
    CZTModel *model = GetModel();
    CZentrelViewBase *view = GetView();
    CTessarin *chart = view ? view->GetTessarin() : nullptr;
    if (!CanCreate() || !chart)
        return false;
    if (std::abs(rect.right - rect.left) <= kMinimumPixels &&
        std::abs(rect.bottom - rect.top) <= kMinimumPixels)
        return false;
    XChSubChart *subChart = view->GetXSubChart();
    if (!subChart)
        return false;
    EnsureDefaults();
    CDRect at(rect);
    view->DPtoABS(at);
    if (IsSnapToGrid())
        SnapRectToGridNode(dynamic_cast<const CChartGeometry *>(&GetChart()->Geometry()), at,
                           view->GetGridNode(), false);
    if (auto *line = dynamic_cast<CLineStyleProp *>(Props().Find(xpLineStyle))) {
        line->m_direction = GetLineKind(at);
        line->SetMembers(line->GetMembers() | CLineStyle::mDirection);
    }
    auto *style = dynamic_cast<CDrawingStyleProp *>(Props().Find(xpDrawingStyle));
    bool made = false;
    {
        CZTViewUpdator updator(view);
        const int kind = GetLineKind(at);
        at.NormalizeRect();
        if (kind == 5)
            at.right = at.left;
        else if (kind == 3)
            at.bottom = at.top;
        if (!style)
            return false;
        style->SetMembers(style->GetMembers() | 0xf7);
        style->m_rect = at;
        style->m_options1 = 0;
        style->m_options2 = 0;
        style->m_kind = 1;
        CZTTransaction step(model, StepName(kind));
        CXPropList list;
        FillList(list);
        made = model->InsertFloatingObject(&list, subChart, view, 0);
        if (made)
            if (auto *object = static_cast<XObj *>(model->GetLastFloatingObject()))
                model->RebindObject(object, chart);
        if (!made) {
            step.Cancel();
            model->SetLastFloatingObject(nullptr); // what it named went with the step
        }
        else
            made = step.End() == 0;
    }
    if (made)
        SelectNewObject(false);
    return made;
}

} // namespace kvx
