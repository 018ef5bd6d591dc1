#include "TessarinEdit/View/ZTObjLists.h"

#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/ChartLinePasses.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/FreeObjects/DrawingStyleReaders.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/FreeObjects/ZTLineLabel.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

namespace kvx {

CZTGroupBox *CZTObjLists::GroupHead(CZTBox *box)
{
    if (box->GetPositionKind() != zpkCoManager)
        return box;
    // The co-managers stand beside the co-box that holds the subordinates they share; their
    // manager's assistant group, when it has one, stands before them all.
    CZTGroupBox *parent = box->GetParent();
    if (!parent)
        return nullptr;
    for (CZTGroupBox *sibling : parent->GetChildList())
        if (sibling && sibling->GetPositionKind() == zpkCoBox)
            return sibling;
    return nullptr;
}

CZTBox *CZTObjLists::AnchorBox(CTessarin *chart, CZTFreeObj *object)
{
    XPtr<XObj> anchor;
    CDrawing *drawing = object->GetXDrawing();
    if (!drawing || CDrawingStyleReaders::Anchor(drawing, &anchor) != drawingAnchoredToPosition)
        return nullptr;
    auto *position = dynamic_cast<XChPosition *>(anchor.Get());
    CZTGroupBox *node = position ? chart->Finder().FindBox(position, 7) : nullptr;
    return node ? node->AsBox() : nullptr;
}

bool CZTObjLists::GetBranchList(CZTElementList &list, CZTBoxList *boxes)
{
    std::unordered_set<const CZTElement *> held(list.begin(), list.end());
    if (boxes) {
        for (CZTBox *box : *boxes) {
            if (!box)
                continue;
            CZTBoxList branch;
            box->GetBranchBoxes(&branch, 1);
            // The box itself comes after the boxes below it.
            if (!branch.IsEmpty())
                branch.RemoveHead();
            branch.AddTail(box);
            for (CZTBox *entry : branch)
                if (entry && held.insert(entry).second)
                    list.AddTail(entry);
        }
    }
    return !list.IsEmpty();
}

bool CZTObjLists::GetDirectReportList(CZTElementList &list, CZTBoxList *boxes)
{
    if (boxes) {
        for (CZTBox *box : *boxes) {
            CZTGroupBox *head = box ? GroupHead(box) : nullptr;
            if (!head)
                return false;
            for (CZTGroupBox *child : head->GetChildList()) {
                if (!child)
                    continue;
                if (child->IsGroup()) {
                    for (CZTGroupBox *grandChild : child->GetChildList())
                        if (grandChild && !grandChild->IsGroup())
                            list.AddTail(grandChild);
                } else {
                    list.AddTail(child);
                }
            }
        }
    }
    return !list.IsEmpty();
}

bool CZTObjLists::GetPositionsWithAnchoredList(CTessarin *chart, CZTElementList &list,
                                           CZTFreeObj *freeObject)
{
    if (!chart)
        return !list.IsEmpty();
    if (freeObject && freeObject->IsAnchorToPosition()) {
        if (CZTBox *box = AnchorBox(chart, freeObject))
            list.AddTail(box);
        return !list.IsEmpty();
    }
    for (CZTFreeObj *object : chart->Items().GetFreeObjList())
        if (object && object->IsAnchorToPosition() && object->IsVisible())
            if (CZTBox *box = AnchorBox(chart, object))
                list.AddTail(box);
    return !list.IsEmpty();
}

bool CZTObjLists::GetAnchoredObjList(CTessarin *chart, CZTElementList &list, CZTBoxList *boxes)
{
    if (!chart)
        return !list.IsEmpty();
    std::unordered_set<const CZTBox *> given;
    if (boxes)
        given.insert(boxes->begin(), boxes->end());
    for (CZTFreeObj *object : chart->Items().GetFreeObjList()) {
        if (!object || object->GetType() == zteComment || !object->IsAnchorToPosition() ||
            !object->IsVisible())
            continue;
        if (given.empty() || given.count(AnchorBox(chart, object)))
            list.AddTail(object);
    }
    return !list.IsEmpty();
}

bool CZTObjLists::GetConnectLineSegmentList(CTessarin *chart, CZTElementList &list, bool visible)
{
    if (chart) {
        CZTElementList segments;
        chart->LayoutSteps().LinePasses().GetConnectLineSegmentList(segments);
        for (CZTElement *element : segments)
            if (auto *segment = dynamic_cast<CZTConnectorSegment *>(element);
                segment && segment->IsHidden() != visible)
                list.AddTail(segment);
    }
    return !list.IsEmpty();
}

int CZTObjLists::GetLowestLevel(const CZTBoxList &boxes)
{
    int lowest = 1;
    for (CZTBox *box : boxes)
        if (box && box->GetLevel() > lowest)
            lowest = box->GetLevel();
    return lowest;
}

bool CZTObjLists::GetLowestLevelList(CTessarin *chart, CZTElementList &list)
{
    CZTBoxList boxes;
    if (chart && chart->GetVisibleAndHiddenPositions(boxes, false)) {
        const int lowest = GetLowestLevel(boxes);
        for (CZTBox *box : boxes)
            if (box && !box->IsIntermediate() && box->GetLevel() == lowest)
                list.AddTail(box);
    }
    return !list.IsEmpty();
}

bool CZTObjLists::GetLevelsList(CTessarin *chart, const std::vector<int> &levels,
                                CZTElementList &list, int *lowest)
{
    CZTBoxList boxes;
    if (!chart || !chart->GetVisibleAndHiddenPositions(boxes, false))
        return false;
    if (lowest)
        *lowest = GetLowestLevel(boxes);
    for (CZTBox *box : boxes)
        if (box && !box->IsIntermediate() &&
            std::find(levels.begin(), levels.end(), box->GetLevel()) != levels.end())
            list.AddTail(box);
    return true;
}

} // namespace kvx
