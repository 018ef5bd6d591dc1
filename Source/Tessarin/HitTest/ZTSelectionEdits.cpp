// The selection's edits and box queries that ask the boxes themselves: inner boxes of
// multi-record boxes, groups, the boxes of selected fields, the bounding rectangle and whether
// a rebuild must keep the selection.

#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/SelectionInfo.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/Views/ChartRecords.h"

namespace kvx {

namespace {
/// The multi-record box `element` is, or null.
CZTBox *zseMultiRecordBox(CZTElement *element)
{
    auto *box = dynamic_cast<CZTBox *>(element);
    return box && box->IsMultiRecord() ? box : nullptr;
}

/// The group of `box`: the boxes among its parent's children that are not intermediate, or
/// the box alone when it has no parent.
void zseGroupOf(CZTBox *box, CZTBoxList &group)
{
    CZTGroupBox *parent = box->GetParent();
    if (!parent) {
        group.AddTail(box);
        return;
    }
    for (CZTGroupBox *child : parent->GetChildList()) {
        CZTBox *sibling = child ? child->AsBox() : nullptr;
        if (sibling && !sibling->IsIntermediate())
            group.AddTail(sibling);
    }
}

CDRect zseNormalised(CDRect rect)
{
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom)
        std::swap(rect.top, rect.bottom);
    return rect;
}
} // namespace

void CZTSelection::AddElement(CZTElement *element, bool withInnerBoxes)
{
    if (!element || !element->IsSelectable())
        return;
    element->SetSelect(true);
    if (!m_members.contains(element)) {
        m_elements.AddHead(element);
        addMember(element);
    }
    if (!withInnerBoxes)
        return;
    if (CZTBox *box = zseMultiRecordBox(element)) {
        for (CZTBox *inner : box->GetMRBChildList()) {
            if (inner && !m_members.contains(inner))
                AddElement(inner, false);
        }
    }
}

void CZTSelection::RemoveElement(CZTElement *element, bool withInnerBoxes)
{
    if (!element || !m_members.contains(element))
        return;
    if (withInnerBoxes) {
        if (CZTBox *box = zseMultiRecordBox(element)) {
            for (CZTBox *inner : box->GetMRBChildList())
                RemoveElement(inner, false);
        }
    }
    element->SetSelect(false);
    if (auto at = m_elements.Find(element)) {
        if (at == m_cursor)
            m_elements.GetNext(m_cursor);
        m_elements.RemoveAt(at);
    }
    dropMember(element);
}

bool CZTSelection::GetInnerMRB(XObj *position, CXObjList &list) const
{
    if (!IsShowSelection())
        return false;
    for (CZTElement *element : m_elements) {
        if (!element || element->GetXObj() != position)
            continue;
        if (auto *box = dynamic_cast<CZTBox *>(element)) {
            for (CZTBox *inner : box->GetMRBChildList()) {
                if (inner)
                    list.AddItemRef(inner->GetXObj());
            }
        }
        return true;
    }
    return false;
}

bool CZTSelection::IsGroupSelectedForBox(CZTBox *box)
{
    if (!box)
        return false;
    CZTBoxList group;
    zseGroupOf(box, group);
    if (group.IsEmpty())
        return false;
    for (CZTBox *member : group) {
        if (!IsSelect(member) || member->IsFreeForm())
            return false;
    }
    return true;
}

void CZTSelection::SelectGroupForBox(CZTBox *box)
{
    if (!box)
        return;
    CZTBoxList group;
    zseGroupOf(box, group);
    for (CZTBox *member : group) {
        m_elements.AddTail(member);
        addMember(member);
    }
}

CZTBox *CZTSelection::GetActiveBox() const
{
    CZTElement *active = GetActiveElement();
    switch (m_type) {
    case stElements:
    case stPersons:
    case stInnerBoxes:
        return dynamic_cast<CZTBox *>(active);
    case stFields:
    case stPictureFields: {
        auto *field = dynamic_cast<CZTField *>(active);
        return field ? field->GetZTBox() : nullptr;
    }
    default:
        return nullptr;
    }
}

CZTBox *CZTSelection::GetHotBox() const
{
    if (CZTBox *active = GetActiveBox())
        return active;
    CZTBox *only = nullptr;
    for (CZTElement *element : m_elements) {
        if (auto *box = dynamic_cast<CZTBox *>(element)) {
            if (only)
                return nullptr;
            only = box;
        }
    }
    return only;
}

CZTBox *CZTSelection::GetLastSelectedBox() const
{
    if (CZTBox *active = GetActiveBox())
        return active;
    for (CZTElement *element : m_elements) {
        if (auto *box = dynamic_cast<CZTBox *>(element))
            return box;
    }
    return nullptr;
}

bool CZTSelection::GetBoxList(CZTBoxList &boxes, bool withFieldBoxes) const
{
    for (CZTElement *element : m_elements) {
        if (!element)
            continue;
        const int type = element->GetType();
        if (type == zteBox) {
            if (auto *box = dynamic_cast<CZTBox *>(element))
                boxes.AddTail(box);
        } else if (withFieldBoxes && (type == zteLabel || type == zteField)) {
            auto *content = dynamic_cast<CZTBoxElement *>(element);
            CZTBox *holder = content ? content->GetZTBox() : nullptr;
            if (holder && !boxes.HasBox(holder))
                boxes.AddTail(holder);
        }
    }
    return !boxes.IsEmpty();
}

bool CZTSelection::GetBoxList(CXObjList &objects, bool withFieldBoxes) const
{
    CZTBoxList boxes;
    if (!GetBoxList(boxes, withFieldBoxes))
        return false;
    for (CZTBox *box : boxes)
        objects.AddItemRef(box->GetXObj());
    return !objects.IsEmpty();
}

void CZTSelection::GetBoundRect(CDRect &result, bool freeObjectsOnly, bool useDrawRect)
{
    result = CDRect(0, 0, 0, 0);
    bool first = true;
    for (CZTElement *element : m_elements) {
        if (!element)
            continue;
        if (freeObjectsOnly && !dynamic_cast<CZTFreeObj *>(element))
            continue;
        CDRect rect;
        if (useDrawRect) {
            rect = element->GetDrawRect();
        } else {
            CSelectionInfo info(this);
            if (element->GetSelInfo(info))
                rect = info.m_rect;
        }
        rect = zseNormalised(rect);
        if (first) {
            result = rect;
            first = false;
        } else {
            result =
                CDRect(std::min(result.left, rect.left), std::min(result.top, rect.top),
                       std::max(result.right, rect.right), std::max(result.bottom, rect.bottom));
        }
    }
}

bool CZTSelection::IsNeedSave(const CViewUpdateInfo *update) const
{
    if (!update)
        return false;
    if (update->IsNeedInit())
        return true;
    if (!update->IsNeedLayout())
        return false;
    for (CZTElement *element : m_elements) {
        if (dynamic_cast<CZTConnectorSegment *>(element) || dynamic_cast<CZTField *>(element))
            return true;
    }
    return false;
}

} // namespace kvx
