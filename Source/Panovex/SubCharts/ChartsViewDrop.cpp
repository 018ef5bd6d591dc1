// The Sub-charts palette as the target of a search result dragged out of the Search panel:
// over a node it offers a move (a copy with Ctrl); dropped, the person goes below the top box
// of that node's sub-chart through the host, and the node is marked as the current one.

#include "Panovex/SubCharts/ChartsViewCtrl.h"

#include "Panovex/Panels/ISubchartsEdit.h"
#include "Panovex/Search/SearchCfInfo.h"
#include "Panovex/SubCharts/SECTreeCtrlEnter.h"
#include "Panovex/TableExport/CopyTableInfo.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Elements/ZTElementLists.h"

#include <QtCore/QMimeData>

namespace kvx {
namespace {

constexpr int kAssistant = 3;

} // namespace

bool CChartsViewCtrl::FindDropTarget(const QPoint &point)
{
    QTreeWidgetItem *item = nullptr;
    const SECTreeCtrlEnter::EHit hit = m_tree ? m_tree->HitTest(point, &item) : SECTreeCtrlEnter::EHit::None;
    if (!item || (hit != SECTreeCtrlEnter::EHit::Label && hit != SECTreeCtrlEnter::EHit::StateIcon)) {
        m_dropSubChart = nullptr;
        return false;
    }
    m_dropSubChart = GetSubchart(item);
    m_tree->SetDropHighlight(item);
    return m_dropSubChart != nullptr;
}

Qt::DropAction CChartsViewCtrl::OnDragOver(const QMimeData *data, const QPoint &point,
                                          Qt::KeyboardModifiers keys)
{
    if (!data || !data->hasFormat(TSearchPersonCfInfo::MimeType()) || m_hostKind != 0 ||
        !FindDropTarget(point))
        return Qt::IgnoreAction;
    return keys.testFlag(Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction;
}

XChPosition *CChartsViewCtrl::TopBoxOf(XChSubChart *subChart)
{
    // The highest box; at one level a box before an assistant.
    CXPositionList boxes;
    CollectBoxes({subChart}, boxes);
    XChPosition *top = nullptr;
    int topLevel = 0;
    for (XChPosition *box : boxes) {
        const int level = CCopyTableInfo::LevelOf(box);
        if (!top || level < topLevel ||
            (level == topLevel && top->GetKind() == kAssistant && box->GetKind() != kAssistant)) {
            top = box;
            topLevel = level;
        }
    }
    return top; // the chart keeps it
}

bool CChartsViewCtrl::OnDrop(const QMimeData *data, const QPoint &point, Qt::KeyboardModifiers keys)
{
    if (OnDragOver(data, point, keys) == Qt::IgnoreAction || !m_dropSubChart)
        return false;
    XChSubChart *target = m_dropSubChart;
    ISubchartsEdit *edit = getISubchartsEdit();
    XChPosition *top = TopBoxOf(target);
    bool placed = false;
    if (edit && top && GetProject()) {
        m_busy = true;
        placed = edit->DropSearchResult(data, top, keys.testFlag(Qt::ControlModifier));
        m_busy = false;
    }
    // The step the drop made is the tree's too: it is filled again, the node marked.
    if (placed)
        populateCharts();
    SelectTreeItem(target);
    return placed;
}

} // namespace kvx
