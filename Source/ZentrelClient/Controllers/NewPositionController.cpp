#include "ZentrelClient/Controllers/NewPositionController.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionProps.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Panovex/ChartView/XObjList.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "TessarinEdit/Tools/ToolDefaults.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Model/ZTCommand.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/CreationToolTexts.h"

#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QWidget>

#include <vector>

namespace kvx {

namespace ct = nmCreationText;

namespace {

/// What each position tool is: its relation, cursors, sheet caption and undo step.
struct SNewPositionKind
{
    int relation;
    unsigned cursorOne;
    unsigned cursorMany;
    std::uint32_t title;
    std::uint32_t step;
};

const SNewPositionKind &newPositionKind(CONTROLLER_TYPE_ENUM type)
{
    static const SNewPositionKind kinds[] = {
        {4, 1022, 1022, ct::kNewManagerTitle, ct::kInsertManagerStep},
        {3, 1023, 1030, ct::kNewAssistantTitle, ct::kInsertAssistantStep},
        {2, 1024, 1029, ct::kNewSubordinateTitle, ct::kInsertSubordinateStep},
        {1, 1026, 1027, ct::kNewLeftPeerTitle, ct::kInsertLeftPeerStep},
        {0, 1025, 1028, ct::kNewRightPeerTitle, ct::kInsertRightPeerStep},
    };
    const int at = isPositionTool(type) ? type - CT_NEW_MANAGER : 2;
    return kinds[at];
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
    : m_type(isPositionTool(type) ? type : CT_NEW_SUBORDINATE)
{}

int CNewPositionController::GetRelation() const
{
    return newPositionKind(m_type).relation;
}

unsigned CNewPositionController::GetCursorId() const
{
    const SNewPositionKind &kind = newPositionKind(m_type);
    return m_nCount > 1 ? kind.cursorMany : kind.cursorOne;
}

QString CNewPositionController::GetSheetTitle() const
{
    return creationString(newPositionKind(m_type).title);
}

QString CNewPositionController::StepName() const
{
    return creationString(newPositionKind(m_type).step);
}

int CNewPositionController::IncrementCreateCount()
{
    if (m_type != CT_NEW_MANAGER && m_nCount < kMaxCreateCount)
        ++m_nCount;
    return m_nCount;
}

int CNewPositionController::GetPropIds(const int **ids) const
{
    return XGetPositionPropIds(ids, m_type == CT_NEW_ASSISTANT ? 3 : 4);
}

bool CNewPositionController::PreAnalyze(XProperty *property)
{
    if (!property || (m_type == CT_NEW_MANAGER && property->GetPropId() == xpBranchLayout))
        return false;
    if (!CNewController::PreAnalyze(property))
        return false;
    if (auto *placement = dynamic_cast<CPosLayoutProp *>(property)) {
        placement->m_options = 0;
        placement->SetMembers(16);
        Props().StoreProperty(placement);
    }
    return true;
}

CZTGroupBox *CNewPositionController::BoxAt(QPoint point) const
{
    CHitTestInfo hit;
    if (!HitTest(point, hit))
        return nullptr;
    CZTElement *element = hit.GetHitElement();
    return element && element->GetType() == zteBox ? dynamic_cast<CZTGroupBox *>(element) : nullptr;
}

bool CNewPositionController::IsAllowedFor(CZTGroupBox *box)
{
    CPosition *position = box ? CPosition::Of(box->GetXPosition()) : nullptr;
    const int kind = box ? box->GetPositionKind() : 0;
    return position && kind >= zpkCoManager && kind <= zpkBox && GetRelation() >= 0 &&
           position->CanAddBox(GetRelation());
}

bool CNewPositionController::IsAllowedAt(QPoint point)
{
    CZTGroupBox *box = BoxAt(point);
    return box && IsAllowedFor(box);
}

bool CNewPositionController::IsAllowedAtCursor()
{
    CZentrelViewBase *view = GetView();
    return view && IsAllowedAt(view->viewport()->mapFromGlobal(QCursor::pos()));
}

bool CNewPositionController::UpdateCursor(QPoint point)
{
    if (!IsPointOverChart(point, false))
        return false;
    if (SetCursorForHotSpot(point, true))
        return true;
    CZTGroupBox *box = BoxAt(point);
    if (!box)
        ShowCursorResource(kCursorNoBox);
    else if (!IsAllowedFor(box))
        ShowCursorResource(kCursorRefused);
    else if (const unsigned id = GetCursorId())
        ShowCursorResource(id);
    else
        ShowSystemCursor(Qt::CrossCursor);
    return true;
}

bool CNewPositionController::OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point)
{
    CZentrelViewBase *view = GetView();
    IElementHost *chart = GetChart();
    if (!view || !chart)
        return true;
    XPtr<CZTController> self(this); // the tool may hand over to the select tool on the way
    // A chart whose sub-chart shows only its top holds no boxes yet.
    int positions = 0;
    chart->ForEachBox(
        [](CZTGroupBox *node, void *count) {
            if (node->GetPositionKind() >= zpkCoManager && node->GetPositionKind() <= zpkBox)
                ++*static_cast<int *>(count);
        },
        0, &positions);
    if (positions == 0) {
        CreateRootBox();
        return true;
    }
    const zt::platform::Point at{point.x(), point.y()};
    if (OnSubChartButton(point) || !BoxAt(point) ||
        ToolDefaults().OnExpandCollapseButton(at) || !IsAllowedAt(point))
        return true;
    m_bKeepClicked = modifiers.testFlag(Qt::ControlModifier);
    Create({point.x(), point.y(), point.x(), point.y()});
    m_bKeepClicked = false;
    return true;
}

bool CNewPositionController::OnLButtonDblClk(Qt::KeyboardModifiers modifiers, QPoint point)
{
    if (BoxAt(point))
        return true; // the first click inserted already
    return CNewController::OnLButtonDblClk(modifiers, point);
}

bool CNewPositionController::Create(const zt::platform::Rect &rect)
{
    CZTGroupBox *box = BoxAt({rect.left, rect.top});
    return box && CreateAt(box);
}

bool CNewPositionController::CreateAt(CZTGroupBox *box)
{
    CZTModel *model = GetModel();
    CZentrelViewBase *view = GetView();
    if (!model || !box || !view || !CanCreate() || !IsAllowedFor(box))
        return false;
    if (view->GetZoomMode() == CZTZoomView::zmFit)
        view->SetZoomMode(CZTZoomView::zmNormal);
    const XPtr<XChPosition> position(box->GetXPosition());
    XPtr<XChPosition> first;
    {
        CZTViewUpdator updator(view);
        CZTTransaction step(model, StepName());
        if ((m_type == CT_NEW_ASSISTANT || m_type == CT_NEW_SUBORDINATE) && box->IsCollapsed() &&
            box->AsBox()) {
            ToolDefaults().SetBranchCollapsed(*box->AsBox(), false); // the layout may make boxes anew
        }
        CZTGroupBox *clicked = CControllerChart::FindBox(view, position.Get());
        if (!clicked || !position->IsKindFrom2To4()) {
            step.End();
            return false;
        }
        view->SetActiveElement(clicked, true, false, true, true);
        nmZTUI::View::CXObjList addedBoxes;
        for (int made = 0; made < m_nCount; ++made) {
            XPtr<XChPosition> added;
            if (!model->InsertPosition(m_type, position.Get(), &added, 0, false) || !added) {
                step.Cancel();
                return false;
            }
            if (!first)
                first = added;
            addedBoxes.AddTail(static_cast<XObj *>(added.Get()));
        }
        giveBranchStyle(*model, addedBoxes, m_nBranchStyle);
        if (step.End() != 0)
            return false;
    }
    CZTGroupBox *shown = first ? CControllerChart::FindBox(view, first.Get()) : nullptr;
    if (shown) {
        if (m_bKeepClicked) {
            ReturnToSelect();
            return true;
        }
        view->SetActiveElement(shown, true, false, true, true);
        if (CZTBox *newBox = shown->AsBox())
            view->Navigate(newBox, true);
    }
    if (m_nCount > 1)
        ReturnToSelect();
    return true;
}

bool CNewPositionController::CreateAtHotBox(CZTGroupBox *box)
{
    XPtr<CZTController> self(this);
    if (!CreateAt(box))
        return false;
    SwitchController(CT_SELECT, false);
    return true;
}

int CNewPositionController::AddTo(XChPosition *position)
{
    CZentrelViewBase *view = GetView();
    CZTGroupBox *shown = view && position ? CControllerChart::FindBox(view, position) : nullptr;
    const int count = m_nCount;
    return shown && CreateAtHotBox(shown) ? count : 0;
}

bool CNewPositionController::CreateRootBox()
{
    CZTModel *model = GetModel();
    CZentrelViewBase *view = GetView();
    XChart *chart = GetXChart();
    XChSubChart *shown = view ? view->GetXSubChart() : nullptr;
    XPtr<XChSubChart> top;
    if (!model || !shown || !chart || !CanCreate() || !chart->GetChartSubChart(&top) ||
        top.Get() != shown)
        return false;
    XPtr<XChPosition> root;
    {
        CZTViewUpdator updator(view);
        CZTTransaction step(model, creationString(ct::kCreateRootBoxStep));
        if (!model->InsertRootPosition(shown, &root) || !root) {
            step.Cancel();
            return false;
        }
        if (step.End() != 0)
            return false;
    }
    if (CZTGroupBox *box = CControllerChart::FindBox(view, root.Get()))
        view->SetActiveElement(box, true, false, true, true);
    return true;
}

} // namespace kvx
