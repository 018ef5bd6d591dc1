// Finding the element that shows a model object. Positions are found through the index the
// nodes keep: the node found answers exactly as the walk with the same flags would, because
// the walk's own rules (hidden boxes, collapsed ancestors, record boxes before their head box)
// are checked on the node and its ancestors instead of on every node before it. The box lists
// by visibility walk the tree.

#include "Tessarin/Chart/ChartFinder.h"

#include "Smorvale/Model/XChConnector.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTBoxIndex.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/FreeObjects/ChartLineLabels.h"
#include "Tessarin/FreeObjects/ZTComment.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/FreeObjects/ZTTitle.h"
#include "Tessarin/Model/ChartModel_p.h"

#include <vector>

namespace kvx {

namespace {
/// Whether FindFirstOf with `flags` from the root visits `node` (a node of the tree).
bool findWalkVisits(CZTGroupBox *node, int flags)
{
    CZTGroupBox *reached = node;
    if (CZTBox *box = node->AsBox(); box && box->IsMRBInnerBox()) {
        if (!(flags & wfRecordBoxes))
            return false;
        reached = static_cast<CZTMRBInnerBox *>(box)->GetMRBHeadBox();
    }
    if (!(flags & wfHidden) && node->IsHidden())
        return false;
    if (!(flags & wfCollapsed)) {
        for (CZTGroupBox *up = reached->GetParent(); up; up = up->GetParent()) {
            if (up->IsCollapsed())
                return false;
        }
    }
    return true;
}

int findNodeOfPosition(CZTGroupBox *node, void *position)
{
    return node->GetRecord() == position;
}

int findNodeShowingPicture(CZTGroupBox *node, void *image)
{
    CZTBox *box = node->AsBox();
    return box && CZTBoxFields(*box).GetPictureField(static_cast<const zt::IZtImage *>(image));
}

int findNodeOfConnector(CZTGroupBox *node, void *connector)
{
    return node->GetConnector().FindSegment(static_cast<XChConnector *>(connector)) != nullptr;
}
} // namespace

CZTGroupBox *CChartFinder::findBoxByWalk(XChPosition *position, int flags)
{
    return m_chart.FindFirstOf(findNodeOfPosition, flags, position);
}

CZTGroupBox *CChartFinder::FindBox(XChPosition *position, int flags)
{
    if (!m_chart.GetRootGroupBox() || !position)
        return nullptr;
    CZTBoxIndex &index = m_chart.BoxIndex();
    CZTGroupBox *first = index.First(position);
    if (!first)
        return nullptr;
    if (!index.HasSeveral(position))
        return findWalkVisits(first, flags) ? first : nullptr;
    // Several nodes: a head box and its record boxes are met records first, in their order.
    CZTBox *head = nullptr;
    bool onlyOneHead = true;
    index.ForEachNode(position, [&](CZTGroupBox *node) {
        CZTBox *box = node->AsBox();
        CZTBox *owner =
            box && box->IsMRBInnerBox() ? static_cast<CZTMRBInnerBox *>(box)->GetMRBHeadBox() : box;
        if (!owner || (head && head != owner))
            onlyOneHead = false;
        head = owner ? owner : head;
    });
    if (!onlyOneHead || !head)
        return findBoxByWalk(position, flags);
    for (CZTBox *record : head->GetMRBChildList()) {
        if (record->GetRecord() == position && findWalkVisits(record, flags))
            return record;
    }
    return head->GetRecord() == position && findWalkVisits(head, flags) ? head : nullptr;
}

CZTGroupBox *CChartFinder::FindBox(long positionId, int flags)
{
    if (!m_chart.GetRootGroupBox())
        return nullptr;
    std::vector<XChPosition *> positions;
    m_chart.BoxIndex().PositionsWithId(positionId, positions);
    if (positions.size() == 1)
        return FindBox(positions.front(), flags);
    if (positions.empty())
        return nullptr;
    // Several positions with one id: the first the walk meets.
    return m_chart.FindFirstOf(
        [](CZTGroupBox *node, void *id) -> int {
            XChPosition *position = node->GetRecord();
            return position && position->GetID() == *static_cast<long *>(id);
        },
        flags, &positionId);
}

CZTField *CChartFinder::FindField(XChField *field, int flags)
{
    // A field belongs to one box: the box of its position, found through the index as the
    // walk with record boxes would find it, then its content (and its record boxes').
    XPtr<XChPosition> position;
    if (!m_chart.GetRootGroupBox() || !field || !field->GetPosition(&position) || !position)
        return nullptr;
    CZTGroupBox *node = FindBox(position.Get(), flags | wfRecordBoxes);
    CZTBox *box = node ? node->AsBox() : nullptr;
    return box ? CZTBoxFields(*box).GetField(field) : nullptr;
}

CZTField *CChartFinder::FindPicture(const zt::IZtImage *image)
{
    if (!image)
        return nullptr;
    // The picture a box shows is the one its content holds: the first box of the plain walk
    // (no hidden boxes, no collapsed branches, no record boxes) whose content shows it.
    CZTGroupBox *node =
        m_chart.FindFirstOf(findNodeShowingPicture, 0, const_cast<zt::IZtImage *>(image));
    return node ? CZTBoxFields(*node->AsBox()).GetPictureField(image) : nullptr;
}

CZTConnectorSegment *CChartFinder::FindConnectorSegment(XChConnector *connector, bool withHidden)
{
    if (!connector)
        return nullptr;
    CZTGroupBox *node = m_chart.FindFirstOf(findNodeOfConnector, withHidden ? 1 : 0, connector);
    return node ? node->GetConnector().FindSegment(connector) : nullptr;
}

CZTLegendItem *CChartFinder::FindLegendItem(XObj *object, CZTLegend *legend)
{
    if (!legend)
        return nullptr;
    for (CZTLegendItem *item : legend->GetLegendItemList()) {
        if (item->GetXObj() == object)
            return item;
    }
    return nullptr;
}

CZTElement *CChartFinder::Find(XObj *object, bool includeRecordBoxes)
{
    if (!object)
        return nullptr;
    if (auto *position = dynamic_cast<XChPosition *>(object))
        return FindBox(position, includeRecordBoxes ? 7 : 3);
    if (auto *field = dynamic_cast<XChField *>(object))
        return FindField(field, wfHidden);
    if (auto *connector = dynamic_cast<XChConnector *>(object))
        return FindConnectorSegment(connector, true);
    IChartItems &items = m_chart.Items();
    for (CZTAuxLine *line : items.GetAuxLineList()) {
        if (line->GetXObj() == object)
            return line;
        if (CZTLineLabel *label = line->GetLineLabel(); label && label->GetXObj() == object)
            return label;
    }
    for (CZTFreeObjList *list :
         {&m_chart.PageState().GetFreeMPObjList(), &items.GetFreeObjList()}) {
        for (CZTFreeObj *element : *list) {
            if (element->GetXObj() == object)
                return element;
            if (auto *legend = dynamic_cast<CZTLegend *>(element)) {
                if (CZTLegendItem *item = FindLegendItem(object, legend))
                    return item;
            } else if (CZTLineLabel *label = element->GetLineLabel();
                       label && label->GetXObj() == object) {
                return label;
            }
        }
    }
    for (CZTLineLabel *label : m_chart.LineLabels().GetLineLabelList()) {
        if (label->GetXObj() == object)
            return label;
    }
    if (CZTTitle *title = items.GetTitle(sttTitle); title->GetXObj() == object)
        return title;
    for (int index = 0; CZTHeader *header = items.GetHeader(index); ++index) {
        if (header->GetXObj() == object)
            return header;
    }
    return nullptr;
}

CZTComment *CChartFinder::FindComment(XChDrawing *drawing)
{
    for (CZTFreeObj *element : m_chart.Items().GetFreeObjList()) {
        auto *comment = dynamic_cast<CZTComment *>(element);
        if (comment && comment->GetXDrawing() == drawing)
            return comment;
    }
    return nullptr;
}

CZTFreeObjBox *CChartFinder::FindFreeObjBox(XChDrawing *drawing)
{
    // In master-page mode the chart shows the master page's objects.
    CZTFreeObjList &shown = ChartModelMasterPageMode(m_chart.GetXSubChart())
                                ? m_chart.PageState().GetFreeMPObjList()
                                : m_chart.Items().GetFreeObjList();
    for (CZTFreeObj *element : shown) {
        auto *box = dynamic_cast<CZTFreeObjBox *>(element);
        if (box && box->GetXDrawing() == drawing)
            return box;
    }
    return nullptr;
}

CZTFreeObj *CChartFinder::FindFreeObj(XChDrawing *drawing)
{
    CZTFreeObjList &shown = ChartModelMasterPageMode(m_chart.GetXSubChart())
                                ? m_chart.PageState().GetFreeMPObjList()
                                : m_chart.Items().GetFreeObjList();
    for (CZTFreeObj *element : shown) {
        if (element->GetXDrawing() == drawing)
            return element;
    }
    return nullptr;
}

bool CChartFinder::GetVisiblePositions(CZTBoxList &list)
{
    m_chart.GetBoxList(&list, 0);
    return !list.IsEmpty();
}

bool CChartFinder::GetHiddenBoxes(CZTBoxList &list)
{
    list.SetOwner(false);
    m_chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            if (CZTBox *box = node->AsBox(); box && box->IsHidden())
                static_cast<CZTBoxList *>(data)->AddTail(box);
        },
        wfHidden, &list);
    return !list.IsEmpty();
}

bool CChartFinder::IsHiddenBoxes()
{
    CZTBoxList hidden(false);
    return GetHiddenBoxes(hidden);
}

} // namespace kvx
