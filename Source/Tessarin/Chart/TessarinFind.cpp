// Finding the element that shows a model object. Positions are found through the index the
// nodes keep: the node found answers exactly as the walk with the same flags would, because
// the walk's own rules (hidden boxes, collapsed ancestors, record boxes before their head box)
// are checked on the node and its ancestors instead of on every node before it.

#include "Smorvale/Model/XChConnector.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/FreeObjects/ZTComment.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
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

CZTGroupBox *CTessarin::findBoxByWalk(XChPosition *position, int flags)
{
    return FindFirstOf(findNodeOfPosition, flags, position);
}

CZTGroupBox *CTessarin::FindBox(XChPosition *position, int flags)
{
    if (!m_root || !position)
        return nullptr;
    CZTGroupBox *first = m_index.First(position);
    if (!first)
        return nullptr;
    if (!m_index.HasSeveral(position))
        return findWalkVisits(first, flags) ? first : nullptr;
    // Several nodes: a head box and its record boxes are met records first, in their order.
    CZTBox *head = nullptr;
    bool onlyOneHead = true;
    m_index.ForEachNode(position, [&](CZTGroupBox *node) {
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

CZTGroupBox *CTessarin::FindBox(long positionId, int flags)
{
    if (!m_root)
        return nullptr;
    std::vector<XChPosition *> positions;
    m_index.PositionsWithId(positionId, positions);
    if (positions.size() == 1)
        return FindBox(positions.front(), flags);
    if (positions.empty())
        return nullptr;
    // Several positions with one id: the first the walk meets.
    return FindFirstOf(
        [](CZTGroupBox *node, void *id) -> int {
            XChPosition *position = node->GetRecord();
            return position && position->GetID() == *static_cast<long *>(id);
        },
        flags, &positionId);
}

CZTField *CTessarin::FindField(XChField *field, int flags)
{
    // A field belongs to one box: the box of its position, found through the index as the
    // walk with record boxes would find it, then its content (and its record boxes').
    XPtr<XChPosition> position;
    if (!m_root || !field || !field->GetPosition(&position) || !position)
        return nullptr;
    CZTGroupBox *node = FindBox(position.Get(), flags | wfRecordBoxes);
    CZTBox *box = node ? node->AsBox() : nullptr;
    return box ? CZTBoxFields(*box).GetField(field) : nullptr;
}

CZTField *CTessarin::FindPicture(const zt::IZtImage *image)
{
    if (!image)
        return nullptr;
    // The picture a box shows is the one its content holds: the first box of the plain walk
    // (no hidden boxes, no collapsed branches, no record boxes) whose content shows it.
    CZTGroupBox *node = FindFirstOf(findNodeShowingPicture, 0, const_cast<zt::IZtImage *>(image));
    return node ? CZTBoxFields(*node->AsBox()).GetPictureField(image) : nullptr;
}

CZTConnectorSegment *CTessarin::FindConnectorSegment(XChConnector *connector, bool withHidden)
{
    if (!connector)
        return nullptr;
    CZTGroupBox *node = FindFirstOf(findNodeOfConnector, withHidden ? 1 : 0, connector);
    return node ? node->GetConnector().FindSegment(connector) : nullptr;
}

CZTLegendItem *CTessarin::FindLegendItem(XObj *object, CZTLegend *legend)
{
    if (!legend)
        return nullptr;
    for (CZTLegendItem *item : legend->GetLegendItemList()) {
        if (item->GetXObj() == object)
            return item;
    }
    return nullptr;
}

CZTElement *CTessarin::Find(XObj *object, bool includeRecordBoxes)
{
    if (!object)
        return nullptr;
    if (auto *position = dynamic_cast<XChPosition *>(object))
        return FindBox(position, includeRecordBoxes ? 7 : 3);
    if (auto *field = dynamic_cast<XChField *>(object))
        return FindField(field, wfHidden);
    if (auto *connector = dynamic_cast<XChConnector *>(object))
        return FindConnectorSegment(connector, true);
    for (CZTAuxLine *line : m_items.m_auxLines) {
        if (line->GetXObj() == object)
            return line;
        if (CZTLineLabel *label = line->GetLineLabel(); label && label->GetXObj() == object)
            return label;
    }
    for (CZTFreeObjList *list : {&GetFreeMPObjList(), &m_items.m_freeObjects}) {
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
    for (CZTLineLabel *label : m_lineLabels.GetLineLabelList()) {
        if (label->GetXObj() == object)
            return label;
    }
    if (m_items.m_title.GetXObj() == object)
        return &m_items.m_title;
    for (CZTHeader &header : m_items.m_headers) {
        if (header.GetXObj() == object)
            return &header;
    }
    return nullptr;
}

CZTComment *CTessarin::FindComment(XChDrawing *drawing)
{
    for (CZTFreeObj *element : m_items.m_freeObjects) {
        auto *comment = dynamic_cast<CZTComment *>(element);
        if (comment && comment->GetXDrawing() == drawing)
            return comment;
    }
    return nullptr;
}

CZTFreeObjBox *CTessarin::FindFreeObjBox(XChDrawing *drawing)
{
    // In master-page mode the chart shows the master page's objects.
    CZTFreeObjList &shown =
        ChartModelMasterPageMode(m_subChart) ? GetFreeMPObjList() : m_items.m_freeObjects;
    for (CZTFreeObj *element : shown) {
        auto *box = dynamic_cast<CZTFreeObjBox *>(element);
        if (box && box->GetXDrawing() == drawing)
            return box;
    }
    return nullptr;
}

CZTFreeObj *CTessarin::FindFreeObj(XChDrawing *drawing)
{
    CZTFreeObjList &shown =
        ChartModelMasterPageMode(m_subChart) ? GetFreeMPObjList() : m_items.m_freeObjects;
    for (CZTFreeObj *element : shown) {
        if (element->GetXDrawing() == drawing)
            return element;
    }
    return nullptr;
}

} // namespace kvx
