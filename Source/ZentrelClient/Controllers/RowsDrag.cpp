// The drag of a multi-record box's rows: its data, its run over the toolkit's drag with the
// drop cursors, and the chart view's side of it (the effect over a point and the drop).

#include "ZentrelClient/Controllers/RowsDrag.h"

#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Panovex/ChartView/XObjList.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Boxes/ZTBoxDropRules.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/ZTViewScroll.h"
#include "ZentrelClient/Clipboard/ChartPaste.h"
#include "ZentrelClient/Clipboard/ScratchDocument.h"
#include "ZentrelClient/Clipboard/ScratchDocuments.h"
#include "ZentrelClient/Clipboard/ZTOleDropSource.h"
#include "ZentrelClient/Clipboard/ZTSrvrItem.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Controllers/MRBChildBoxController.h"
#include "ZentrelClient/Controllers/SelectControllerBoxes.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/PasteTexts.h"

#include <QtCore/QMimeData>
#include <QtGui/QDrag>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace kvx {
namespace {

CRowsDrag::Runner &rowsRunner()
{
    static CRowsDrag::Runner runner;
    return runner;
}

CRowsDrag *&rowsCurrent()
{
    static CRowsDrag *current = nullptr;
    return current;
}

/// The views whose rows tool is at work.
std::vector<const CZentrelViewBase *> &rowsAtWork()
{
    static std::vector<const CZentrelViewBase *> views;
    return views;
}


/// The drop cursor of a box's drop action, a copy's or a move's; 0 for none.
unsigned rowsBoxCursor(int action, bool copy)
{
    switch (action) {
    case CZTBoxDropRules::daChild: return copy ? 1056 : 1057;
    case CZTBoxDropRules::daBeforeLeft: return copy ? 1054 : 1055;
    case CZTBoxDropRules::daAfterRight: return copy ? 1052 : 1053;
    case CZTBoxDropRules::daBeforeAbove: return copy ? 1051 : 1050;
    case CZTBoxDropRules::daAfterBelow: return copy ? 1049 : 1048;
    case CZTBoxDropRules::daNewRecord: return copy ? 774 : 775;
    default: return 0;
    }
}

/// Whether `view` shows the chart of `from`.
bool rowsSameChart(CZentrelViewBase &view, CZentrelViewBase &from)
{
    XProject *shown = view.getXProject();
    return shown && shown == from.getXProject();
}

/// Where a drop of the running drag at `point` of `view` goes outside the rows tool's box.
struct SBoxDrop
{
    CZTGroupBox *node = nullptr;
    CZTBox *box = nullptr; ///< the node's box
    int action = CZTBoxDropRules::daNone;
    bool copy = false;
};

SBoxDrop rowsBoxDrop(CZentrelViewBase &view, CZTModel *model, CZentrelViewBase &from,
                     const std::vector<XPtr<XObj>> &dropList, QPoint point,
                     Qt::KeyboardModifiers held)
{
    SBoxDrop drop;
    if (!model || !model->GetProject() || model->IsReadOnly() || view.GetMasterPageMode())
        return drop;
    CDPoint at;
    CZTGroupBox *node = CSelectControllerBoxes::DropBoxAt(view, point, at);
    CZTBox *box = node ? node->AsBox() : nullptr;
    if (!box)
        return drop;
    drop.copy = held.testFlag(Qt::ControlModifier) || !rowsSameChart(view, from);
    // A move onto one of the rows dragged goes nowhere.
    XObj *own = static_cast<XObj *>(node->GetRecord());
    if (!drop.copy && std::any_of(dropList.begin(), dropList.end(),
                                  [own](const XPtr<XObj> &row) { return row.Get() == own; }))
        return drop;
    const CZTBoxDropRules rules(*box);
    const int action = rules.GetDropAction(at, false);
    // Below a box that takes no subordinates here (one that opens a sub-chart of its own)
    // nothing goes; a copy always goes below the box, wherever it is let go.
    if (action == CZTBoxDropRules::daNone ||
        ((action == CZTBoxDropRules::daChild || drop.copy) && !rules.IsInsertAsChildEnable()))
        return drop;
    drop.node = node;
    drop.box = box;
    drop.action = action;
    return drop;
}

} // namespace

/// The toolkit's drag whose pointer picture the target side sets.
class CRowsDrag::CSource final : public CZTOleDropSource
{
public:
    explicit CSource(CRowsDrag &owner)
        : m_owner(owner)
    {}

protected:
    void Started(QDrag &drag) override { m_owner.m_pDrag = &drag; }

private:
    CRowsDrag &m_owner;
};

CRowsDrag::Runner CRowsDrag::SetRunner(Runner runner)
{
    Runner old = std::move(rowsRunner());
    rowsRunner() = std::move(runner);
    return old;
}

CRowsDrag::CRowsDrag(CMRBChildBoxController &tool, CZentrelViewBase &view)
    : m_tool(tool)
    , m_view(view)
{}

CRowsDrag::~CRowsDrag()
{
    if (rowsCurrent() == this)
        rowsCurrent() = nullptr;
}

CRowsDrag *CRowsDrag::Current()
{
    return rowsCurrent();
}

std::unique_ptr<QMimeData> CRowsDrag::Data(CZentrelViewBase &view, CZTSelection *selection,
                                           const CDPoint &anchor)
{
    if (!selection || selection->IsEmpty())
        return nullptr;
    std::unique_ptr<CScratchDocument> document =
        CScratchDocuments::FromSelection(view, selection, false, true, true, false);
    XChSubChart *top = document ? CScratchDocument::TopSubChart(document->GetXProject()) : nullptr;
    XPtr<XChPosition> root;
    if (!top || !top->GetTopPosition(&root) || !root)
        return nullptr;
    // Wherever they land, the copied rows are boxes of their own, no longer records.
    nmZTUI::View::CXObjList positions;
    std::vector<XPtr<XChPosition>> walk{root};
    while (!walk.empty()) {
        XPtr<XChPosition> position = walk.back();
        walk.pop_back();
        positions.AddTail(static_cast<XObj *>(position.Get()));
        for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(position.Get()))
            walk.push_back(child);
    }
    XPropAuto<CPosLayoutProp> layout(CPosLayout::mMultiRecord);
    layout.m_options = 0;
    layout.m_multiRecord = -1;
    document->Model().ApplyToObjects(&positions, &layout, 6, nullptr);
    // Every box of the copy is a row dragged.
    CZTSrvrItem item(document.get(), true, false, true, QString(), nullptr, true);
    item.SpecInfo().SetAnchor(anchor);
    return item.FillData();
}

Qt::DropAction CRowsDrag::Run(XObj *pressed, QPoint press)
{
    CZTSelection *selection = m_view.GetSelection();
    CZTElement *row = CSelectControllerBoxes::Find(CControllerChart::Elements(&m_view), pressed);
    if (!selection || !row || rowsCurrent())
        return Qt::IgnoreAction;
    // The view's drop list: the rows dragged, whatever the selection becomes meanwhile.
    for (CZTElement *element : selection->GetSelectionList()) {
        auto *box = element && element->GetType() == zteBox ? dynamic_cast<CZTGroupBox *>(element)
                                                              : nullptr;
        if (box && box->GetRecord())
            m_dropList.emplace_back(static_cast<XObj *>(box->GetRecord()));
    }
    if (m_dropList.empty())
        return Qt::IgnoreAction;
    CDPoint anchor(press.x(), press.y());
    m_view.DPtoABS(anchor);
    std::unique_ptr<QMimeData> data = Data(m_view, selection, anchor);
    if (!data)
        return Qt::IgnoreAction;
    CDRect rect = CSelectControllerBoxes::RectOf(row);
    m_view.ABStoDP(rect);
    const QPoint offset = press - QPoint(int(std::min(rect.left, rect.right)),
                                         int(std::min(rect.top, rect.bottom)));
    rowsCurrent() = this;
    QWidget *source = m_view.viewport();
    Qt::DropAction done = Qt::IgnoreAction;
    if (const Runner &runner = rowsRunner()) {
        done = runner(source, std::move(data), offset);
    } else {
        CSource drag(*this);
        done = drag.Run(source, std::move(data), Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    }
    rowsCurrent() = nullptr;
    m_pDrag = nullptr;
    return done;
}

void CRowsDrag::ShowCursor(Qt::DropAction action, unsigned id)
{
    m_shown = id;
    if (!m_pDrag || (action != Qt::MoveAction && action != Qt::CopyAction))
        return;
    m_pDrag->setDragCursor(id ? CZTOleDropSource::AppCursor(id).pixmap() : QPixmap(), action);
}

void CRowsDrag::ToolAtWork(const CZentrelViewBase &view, bool atWork)
{
    std::vector<const CZentrelViewBase *> &views = rowsAtWork();
    views.erase(std::remove(views.begin(), views.end(), &view), views.end());
    if (atWork)
        views.push_back(&view);
}

bool CRowsDrag::Refuses(CZentrelViewBase &view)
{
    const std::vector<const CZentrelViewBase *> &views = rowsAtWork();
    if (std::find(views.begin(), views.end(), &view) == views.end())
        return false;
    CRowsDrag *drag = Current();
    return !drag || &drag->m_view != &view;
}

bool CRowsDrag::Carries(const QMimeData *data)
{
    return Current() && CChartPaste::Offers(data);
}

Qt::DropAction CRowsDrag::Effect(CZentrelViewBase &view, CZTModel *model, const QMimeData *data,
                                 QPoint point, Qt::KeyboardModifiers held)
{
    CRowsDrag *drag = Current();
    if (!drag || !CChartPaste::Offers(data))
        return Qt::IgnoreAction;
    // Over the rows of the box they come from: the rows tool's own drop.
    if (&view == &drag->m_view) {
        CMRBChildBoxController::SRowsDrop plan;
        if (drag->m_tool.PlanRowsDrop(point, held, plan)) {
            const unsigned cursor = CMRBChildBoxController::RowsDropCursor(plan);
            view.Scrolling().SetHighlightRect(cursor ? plan.shown : nullptr);
            drag->ShowCursor(Qt::MoveAction, cursor);
            return cursor ? Qt::MoveAction : Qt::IgnoreAction;
        }
    }
    const SBoxDrop drop = rowsBoxDrop(view, model, drag->m_view, drag->m_dropList, point, held);
    view.Scrolling().SetHighlightRect(drop.box);
    if (!drop.box)
        return Qt::IgnoreAction;
    const Qt::DropAction effect = drop.copy ? Qt::CopyAction : Qt::MoveAction;
    drag->ShowCursor(effect, rowsBoxCursor(drop.action, drop.copy));
    return effect;
}

Qt::DropAction CRowsDrag::Drop(CZentrelViewBase &view, CZTModel *model, const QMimeData *data,
                               QPoint point, Qt::KeyboardModifiers held)
{
    CRowsDrag *drag = Current();
    view.Scrolling().SetHighlightRect(nullptr);
    if (!drag || !CChartPaste::Offers(data))
        return Qt::IgnoreAction;
    if (&view == &drag->m_view) {
        CMRBChildBoxController::SRowsDrop plan;
        if (drag->m_tool.PlanRowsDrop(point, held, plan))
            return plan.target && drag->m_tool.DropRows(point, held) ? Qt::MoveAction
                                                                    : Qt::IgnoreAction;
    }
    const SBoxDrop drop = rowsBoxDrop(view, model, drag->m_view, drag->m_dropList, point, held);
    XChPosition *target = drop.node ? drop.node->GetRecord() : nullptr;
    if (!target)
        return Qt::IgnoreAction;
    if (drop.copy) {
        const CChartPaste::EResult pasted =
            CChartPaste(&view, model).PasteChartData(data, target, false);
        return pasted == CChartPaste::EResult::Copied || pasted == CChartPaste::EResult::Moved
                   ? Qt::CopyAction
                   : Qt::IgnoreAction;
    }
    // A move: the rows of the drop list leave their box for the place the box's rules give.
    nmZTUI::View::CXObjList rows;
    for (const XPtr<XObj> &row : drag->m_dropList)
        if (row.Get() != static_cast<XObj *>(target))
            rows.AddTail(row.Get());
    if (rows.IsEmpty())
        return Qt::IgnoreAction;
    CZTTransaction step(model, pasteText(nmPasteText::kMoveBoxes), &view);
    if (!model->MovePositions(&rows, target, drop.action, true, false)) {
        step.Cancel();
        return Qt::IgnoreAction;
    }
    if (step.End() != 0)
        return Qt::IgnoreAction;
    drag->m_movedAway = true;
    return Qt::MoveAction;
}

void CRowsDrag::Left(CZentrelViewBase &view)
{
    if (Current())
        view.Scrolling().SetHighlightRect(nullptr);
}

} // namespace kvx
