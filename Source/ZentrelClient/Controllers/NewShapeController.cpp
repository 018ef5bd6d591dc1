#include "ZentrelClient/Controllers/NewShapeController.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Tessarin/Chart/ChartGeometry.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/Shapes/ZTShape.h"
#include "TessarinEdit/Tools/ToolDefaults.h"
#include "TessarinEdit/Trackers/ShapeTracker.h"
#include "TessarinEdit/Trackers/ViewTrackerOwner.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Model/XPropList.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/CreationToolTexts.h"
#include "ZentrelClient/Texts/EditingStrings.h"

#include <cstdlib>

namespace kvx {

namespace ct = nmCreationText;

QString CNewShapeController::StepName() const
{
    switch (GetType()) {
    case CT_NEW_TEXT:
        return creationString(ct::kInsertTextObjectStep);
    case CT_NEW_OCTAGON:
        return creationString(ct::kInsertOctagonStep);
    case CT_NEW_RECTANGLE:
        return creationString(ct::kInsertRectangleStep);
    case CT_NEW_ROUNDED_RECTANGLE:
        return creationString(ct::kInsertRoundedRectangleStep);
    default:
        return {};
    }
}

bool CNewShapeController::PreAnalyze(XProperty *property)
{
    if (!CNewDrawingController::PreAnalyze(property))
        return false;
    if (auto *style = dynamic_cast<CBoxStyleProp *>(property)) {
        style->m_shape = GetBoxShape();
        style->SetMembers(style->GetMembers() | CBoxStyle::mShape);
        Props().StoreProperty(style);
    }
    return true;
}

bool CNewShapeController::UpdateCursor(QPoint point)
{
    if (!IsPointOverChart(point, false))
        return false;
    if (!SetCursorForHotSpot(point, false))
        ShowSystemCursor(ChartCursor());
    return true;
}

void CNewShapeController::PrepareTracking(CViewTrackerOwner &owner)
{
    // The drag keeps its pixels: Create snaps the rectangle once its size is checked.
    owner.SetSnapToGrid(false);
    owner.SetTrackInfo([this](const CDRect &rect, CZTTracker &) {
        SetStatusText(101, QString::asprintf(qPrintable(editingString(nmEditingText::kTrackRect)),
                                             rect.left, rect.top, rect.Width(), rect.Height()));
    });
}

bool CNewShapeController::OnLButtonDown(Qt::KeyboardModifiers, QPoint point)
{
    CZentrelViewBase *view = GetView();
    if (!view || !IsPointOverChart(point, false) ||
        OnSubChartButton(point))
        return true;
    // The tool may be replaced while the drag's loop runs: it lives to the end.
    XPtr<CZTController> self(this);
    CViewTrackerOwner owner(view);
    PrepareTracking(owner);
    CShapeTracker tracker(&owner);
    const bool dragged = tracker.TrackRubberBand({point.x(), point.y()}, true);
    if (GetView() != view || tracker.IsEscapePressed())
        return true;
    if (dragged) {
        Create(tracker.GetFinalRect());
        return true;
    }
    CDSize side(kClickSide, kClickSide);
    owner.ABStoDP(side);
    const zt::platform::Rect click{point.x(), point.y(), point.x() + int(side.cx),
                                   point.y() + int(side.cy)};
    Create(tracker.ConstrainRect(click));
    return true;
}

bool CNewShapeController::Create(const zt::platform::Rect &rect)
{
    CZTModel *model = GetModel();
    CZentrelViewBase *view = GetView();
    CTessarin *chart = view ? view->GetTessarin() : nullptr;
    XChSubChart *subChart = view ? view->GetXSubChart() : nullptr;
    if (!CanCreate() || !chart || !subChart ||
        std::abs(rect.right - rect.left) <= kMinimumPixels ||
        std::abs(rect.bottom - rect.top) <= kMinimumPixels)
        return false;
    EnsureDefaults();
    auto *style = dynamic_cast<CDrawingStyleProp *>(Props().Find(xpDrawingStyle));
    if (!style)
        return false;
    bool made = false;
    {
        CZTViewUpdator updator(view);
        CDRect at = ToChart(rect);
        at.NormalizeRect();
        if (IsSnapToGrid())
            SnapRectToGridNode(dynamic_cast<const CChartGeometry *>(&GetChart()->Geometry()), at,
                               view->GetGridNode(), false);
        // A shape keeps its text area: the rectangle inside its outline and the text margin.
        // (A legend keeps the rectangle it is given.)
        if (auto *box = GetType() == CT_NEW_LEGEND
                            ? nullptr
                            : dynamic_cast<CBoxStyleProp *>(Props().Find(xpBoxStyle))) {
            at = CZTShape::GetInnerRect(*box, at);
            const double margin = CZTFreeObj::GetTextMargin();
            at.DeflateRect(margin, margin);
        }
        style->SetMembers(style->GetMembers() | 0xf7);
        style->m_rect = at;
        style->m_options1 = 0;
        style->m_options2 = 0;
        style->m_kind = GetDrawingType();
        const QString name = StepName();
        CZTTransaction step(model, name, nullptr, !name.isEmpty());
        CXPropList list;
        FillList(list);
        made = model->InsertFloatingObject(&list, subChart, view, GetCreateMode());
        auto *object = made ? static_cast<XObj *>(model->GetLastFloatingObject()) : nullptr;
        if (object) {
            if (GetType() >= CT_NEW_OCTAGON && GetType() <= CT_NEW_ROUNDED_RECTANGLE) {
                XPropAuto<CDrawingStyleProp> kind(CDrawingStyle::mKind);
                kind.m_kind = dkText;
                made = model->ApplyObject(object, &kind, 0, view);
            }
            if (made)
                model->RebindObject(object, chart);
        }
        if (!made) {
            step.Cancel();
            model->SetLastFloatingObject(nullptr); // what it named went with the step
        }
        else if (step.IsOpen())
            made = step.End() == 0;
    }
    if (!made)
        return false;
    if (GetType() != CT_NEW_LEGEND)
        SelectNewObject(false);
    if (GetType() != CT_NEW_TEXT && GetType() != CT_NEW_LEGEND)
        ReturnToSelect();
    return true;
}

} // namespace kvx
