#include "ZentrelClient/Controllers/NewTextController.h"

#include "Corvalin/Styles/DrawingStyle.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Tessarin/Chart/ChartFinder.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "TessarinEdit/Tools/ToolDefaults.h"
#include "TessarinEdit/Trackers/ShapeTracker.h"
#include "TessarinEdit/Trackers/ViewTrackerOwner.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Texts/CreationToolTexts.h"

namespace kvx {

QString CNewTextController::GetSheetTitle() const
{
    return creationString(nmCreationText::kNewTextTitle);
}

bool CNewTextController::OnLButtonDown(Qt::KeyboardModifiers, QPoint point)
{
    CZentrelViewBase *view = GetView();
    if (!view || !IsPointOverChart(point, false) ||
        OnSubChartButton(point))
        return true;
    CViewTrackerOwner owner(view);
    PrepareTracking(owner);
    CShapeTracker adjust(&owner); // its rectangle rule alone; nothing is dragged
    const zt::platform::Rect click{point.x(), point.y(), point.x() + kClickPixels,
                                   point.y() + kClickPixels};
    Create(adjust.ConstrainRect(click));
    return true;
}

bool CNewTextController::Create(const zt::platform::Rect &rect)
{
    CZTModel *model = GetModel();
    CZentrelViewBase *view = GetView();
    if (!model || !view)
        return false;
    EnsureDefaults();
    if (auto *style = dynamic_cast<CDrawingStyleProp *>(Props().Find(xpDrawingStyle))) {
        style->SetMembers(CDrawingStyle::mFlag2);
        style->m_flag2 = 1;
    }
    bool made = false;
    {
        CZTViewUpdator updator(view);
        made = CNewShapeController::Create(rect);
    }
    IElementHost *chart = GetChart();
    auto *object = made ? static_cast<XObj *>(model->GetLastFloatingObject()) : nullptr;
    auto *box = chart && object ? dynamic_cast<CZTFreeObjBox *>(CChartFinder(*chart).Find(object, false))
                                : nullptr;
    if (!box)
        return false;
    box->SetJustCreated(true);
    StartEditing(box, nullptr, 0, 0, 0);
    return true;
}

} // namespace kvx
