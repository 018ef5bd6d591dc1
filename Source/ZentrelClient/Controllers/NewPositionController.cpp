#include "ZentrelClient/Controllers/NewPositionController.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Panovex/ChartView/XObjList.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Model/ChartStepNames.h"
#include "ZentrelClient/Model/ZTCommand.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"

namespace kvx {
namespace {

/// The box the client point hits; none.
CZTGroupBox *newPositionBoxAt(CZTController &controller, QPoint point)
{
    CHitTestInfo hit;
    if (!controller.HitTest(point, hit))
        return nullptr;
    CZTElement *element = hit.GetHitElement();
    return element && element->GetType() == zteBox ? dynamic_cast<CZTGroupBox *>(element) : nullptr;
}

/// The tool's branch style given to the boxes it added, in the step that added them, unless
/// it is none or the first box has it already.
void giveBranchStyle(CZTModel &model, nmZTUI::View::CXObjList &boxes, int style)
{
    if (style == CNewPositionController::kNoBranchStyle || boxes.IsEmpty())
        return;
    XPropAuto<CBranchLayoutProp> branch(CBranchLayout::mBranchStyle);
    CDataUnknown *first = boxes.GetAt(0) ? boxes.GetAt(0)->AsDataUnknown() : nullptr;
    if (!first || !first->GetProp(&branch, false) || branch.m_branchStyle == style)
        return;
    XPropAuto<CBranchLayoutProp> given(CBranchLayout::mBranchStyle);
    given.m_branchStyle = style;
    model.ExecuteCommand(CZTCommand(static_cast<XObj *>(&given), &boxes, nullptr, 2));
}

} // namespace

CNewPositionController::CNewPositionController(CONTROLLER_TYPE_ENUM type)
    : m_type(type)
{}

int CNewPositionController::IncrementCreateCount()
{
    if (m_type != CT_NEW_MANAGER && m_count < kMaxCreateCount)
        ++m_count;
    return m_count;
}

bool CNewPositionController::UpdateCursor(QPoint point)
{
    if (!newPositionBoxAt(*this, point))
        return false;
    SetSystemCursor(Qt::CrossCursor);
    return true;
}

int CNewPositionController::AddTo(XChPosition *position)
{
    CZTModel *model = GetModel();
    CZentrelViewBase *view = GetView();
    if (!model || !view || !position || IsReadOnly())
        return 0;
    int added = 0;
    XPtr<XChPosition> last;
    nmZTUI::View::CXObjList addedBoxes;
    {
        CZTViewUpdator updator(view);
        CZTTransaction step(model, chartStepName(nmChartStep::kCreateNewBox));
        for (int i = 0; i < m_count; ++i) {
            XPtr<XChPosition> made;
            if (!model->InsertPosition(int(m_type), position, &made, 0, false) || !made)
                break;
            last = made;
            addedBoxes.AddTail(static_cast<XObj *>(made.Get()));
            ++added;
        }
        giveBranchStyle(*model, addedBoxes, m_branchStyle);
    }
    if (CZTGroupBox *element = last ? CControllerChart::FindBox(view, last.Get()) : nullptr)
        view->SetActiveElement(element, true, true, true, true);
    return added;
}

bool CNewPositionController::OnLButtonDown(Qt::KeyboardModifiers, QPoint point)
{
    if (CZTGroupBox *box = newPositionBoxAt(*this, point))
        AddTo(box->GetXPosition());
    return true;
}

} // namespace kvx
