// Travel between boxes (CZTBoxNavigation), and the co-manager that stands for a co-box.

#include "Tessarin/Boxes/ZTBoxNavigation.h"

#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "Tessarin/Elements/ElementHost.h"

#include <vector>

namespace kvx {

namespace {
bool navigationQualifies(CZTBox *box, bool skipIntermediate)
{
    return box && box->IsHitPosition() && (!skipIntermediate || !box->IsIntermediate());
}

bool isBoxKind(CZTGroupBox *node)
{
    const int kind = node->GetPositionKind();
    return kind >= zpkCoManager && kind <= zpkBox;
}

/// The chart's boxes in chart order; empty without chart.
std::vector<CZTBox *> chartOrderBoxes(IElementHost *chart, bool includeRecordBoxes)
{
    std::vector<CZTBox *> boxes;
    CZTBoxList list(false);
    if (!chart || !chart->GetVisibleAndHiddenPositions(list, includeRecordBoxes))
        return boxes;
    boxes.assign(list.begin(), list.end());
    return boxes;
}

/// The first box after `reference` in `boxes` (taken in that order twice, so that the walk
/// wraps once) that qualifies.
template <class It>
CZTBox *firstQualifyingAfter(It begin, It end, CZTBox *reference, bool skipIntermediate)
{
    bool met = false;
    for (int pass = 0; pass < 2; ++pass) {
        for (It at = begin; at != end; ++at) {
            if (!met) {
                met = *at == reference;
                continue;
            }
            if (navigationQualifies(*at, skipIntermediate))
                return *at;
        }
    }
    return nullptr;
}

/// The nearest box after `reference` in `boxes` with `level` that qualifies; no wrapping.
template <class It>
CZTBox *nextOnLevel(It begin, It end, CZTBox *reference, int level, bool skipIntermediate)
{
    It at = begin;
    while (at != end && *at != reference)
        ++at;
    if (at == end)
        return nullptr;
    for (++at; at != end; ++at) {
        if (navigationQualifies(*at, skipIntermediate) && (*at)->GetLevel() == level)
            return *at;
    }
    return nullptr;
}
} // namespace

CZTBox *CZTBoxNavigation::reference(bool includeRecordBoxes)
{
    if (!includeRecordBoxes && m_box.IsMRBInnerBox())
        return static_cast<CZTMRBInnerBox &>(m_box).GetMRBHeadBox();
    return &m_box;
}

CZTBox *CZTBoxNavigation::GetPrevBox(bool skipIntermediate, bool includeRecordBoxes)
{
    const auto boxes = chartOrderBoxes(m_box.GetChart(), includeRecordBoxes);
    return firstQualifyingAfter(boxes.rbegin(), boxes.rend(),
                                reference(includeRecordBoxes), skipIntermediate);
}

CZTBox *CZTBoxNavigation::GetNextBox(bool skipIntermediate, bool includeRecordBoxes)
{
    const auto boxes = chartOrderBoxes(m_box.GetChart(), includeRecordBoxes);
    return firstQualifyingAfter(boxes.begin(), boxes.end(), reference(includeRecordBoxes),
                                skipIntermediate);
}

CZTBox *CZTBoxNavigation::GetPrevSameLevel(bool skipIntermediate)
{
    const auto boxes = chartOrderBoxes(m_box.GetChart(), false);
    return nextOnLevel(boxes.rbegin(), boxes.rend(), &m_box, m_box.GetLevel(), skipIntermediate);
}

CZTBox *CZTBoxNavigation::GetNextSameLevel(bool skipIntermediate)
{
    const auto boxes = chartOrderBoxes(m_box.GetChart(), false);
    return nextOnLevel(boxes.begin(), boxes.end(), &m_box, m_box.GetLevel(), skipIntermediate);
}

CZTBox *CZTBoxNavigation::GetFirstChild(bool skipIntermediate)
{
    CZTGroupBox *current = &m_box;
    while (current) {
        if (current->GetPositionKind() == zpkCoManager) {
            // The subordinates of a co-manager hang from the row the co-managers share.
            CZTGroupBox *parent = current->GetParent();
            current = parent && parent->HasChilds() ? parent->GetChildList().GetHead() : nullptr;
            if (!current)
                return nullptr;
        }
        if (!current->HasChilds())
            return nullptr;
        CZTGroupBoxList &children = current->GetChildList();
        CZTGroupBox *examined = nullptr;
        for (auto at = children.GetHeadPosition(); at;) {
            CZTGroupBox *child = children.GetNext(at);
            if (child->GetPositionKind() == zpkCoBox)
                child = at ? children.GetNext(at) : nullptr; // the co-manager after the co-box
            if (!child || !isBoxKind(child)) {
                examined = child; // descended into, or the end of the walk
                break;
            }
            CZTBox *box = child->AsBox();
            if (box && (!skipIntermediate || !box->IsIntermediate()))
                return box;
            examined = child;
        }
        current = examined;
    }
    return nullptr;
}

int CZTBoxNavigation::GetChildGroupCount()
{
    int groups = 0;
    for (CZTGroupBox *child : m_box.GetChildList())
        groups += child->IsGroup() ? 1 : 0;
    return groups;
}

void CZTBoxNavigation::GetAssistants(CZTGroupBoxList &list)
{
    XChPosition *position = m_box.GetRecord();
    IElementHost *chart = m_box.GetChart();
    if (!position || !chart)
        return;
    // The child sequence as the model keeps it: the assistant child stands first, and when it
    // is the group of the box's assistants, its members stand in its place.
    std::vector<XPtr<XChPosition>> sequence;
    XPtr<XChPosition> assistant;
    if (position->GetAssistant(&assistant) && assistant) {
        if (assistant->GetKind() == zpkAssistant)
            sequence.push_back(assistant);
        else
            sequence = XChPosition::ChildrenOf(assistant.Get());
    }
    for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(position)) {
        if (child.Get() != assistant.Get())
            sequence.push_back(child);
    }
    for (const XPtr<XChPosition> &entry : sequence) {
        if (!entry || entry->GetKind() != zpkAssistant)
            break;
        if (CZTGroupBox *node =
                chart->Finder().FindBox(entry.Get(), wfHidden | wfCollapsed | wfRecordBoxes))
            list.AddTail(node);
    }
}

bool CZTBoxNavigation::GetGroupBoxList(CZTElementList &list)
{
    auto take = [&list](CZTGroupBox *node) {
        CZTBox *box = node->AsBox();
        if (box && !box->IsIntermediate())
            list.AddTail(box);
    };
    if (CZTGroupBox *parent = m_box.GetParent(); parent && !m_box.IsMRBInnerBox()) {
        for (CZTGroupBox *sibling : parent->GetChildList())
            take(sibling);
    } else {
        take(&m_box);
    }
    return !list.IsEmpty();
}

CZTGroupBox *CZTGroupBox::GetFirstRealComanagerBox()
{
    if (GetPositionKind() != zpkCoBox || !m_parent || !m_parent->HasChilds())
        return this;
    CZTGroupBox *last = nullptr;
    for (CZTGroupBox *child : m_parent->GetChildList()) {
        if (child->GetPositionKind() != zpkCoBox)
            return child;
        last = child;
    }
    return last;
}

} // namespace kvx
