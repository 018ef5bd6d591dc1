// Where the copy of a selection places its boxes. Boxes are marked one by one, so the walk
// rebuilds the group structure around them: a co-manager box and the boxes it manages gather in
// a group of their own, a box below a box whose branch is grouped goes into a new group, groups
// never nest, a clone box's content goes below the copy of its partner, and a box whose copy
// ends with groups that hold nothing, or one box each, has them tidied away.

#include "Corvalin/Copy/ChartCopySupport.h"
#include "Corvalin/Copy/CopySelection.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionFields.h"
#include "Corvalin/Position/PositionStyleCode.h"

#include <cstdint>
#include <vector>

namespace kvx {

namespace copy_selection_boxes {

bool isGroup(CPosition *box)
{
    return box && box->GetKind() == CPosition::pkGroupBox;
}

/// The branch style the box's source parent gives its boxes; 0 for a top box.
std::int32_t parentStyleOf(const CPosition &source)
{
    const CPosition *parent = source.ParentBox();
    return parent ? parent->BranchStyle() : 0;
}

/// Whether `cursorBox` is the copy of the source parent of `source`: the box then stands where
/// it stood, without a group of the copy's making.
bool isParentCopy(const CPosition &source, CPosition &cursorBox)
{
    CPosition *parent = source.ParentBox();
    return parent && parent->GetKind() == cursorBox.GetKind() &&
           parent->GetId() == cursorBox.GetId();
}

} // namespace copy_selection_boxes

CHierarchy *CCopySelection::destinationHierarchyOf(CPosition &box)
{
    return FindHierarchy(&box);
}

bool CCopySelection::beginBox(CPosition &source, int id, bool nested)
{
    if (auto clone = m_cloneMap.find(&source); clone != m_cloneMap.end()) {
        // The clone's content goes below the copy of its partner; the clone's own fields are
        // its partner's. Its end brings the cursor back.
        XPtr<CDataUnknown> partnerCopy = clone->second;
        clone->second = XPtr<CDataUnknown>(Cursor());
        EnterObject(partnerCopy.Get());
        m_skipFields = true;
        return true;
    }
    auto *cursorBox = cursorAsBox();
    if (!source.IsMarked() || !cursorBox)
        return CCopyStorage::BeginObject(ciPosition, id, nested);
    if (source.GetKind() == CPosition::pkGroupBox)
        return beginGroupBox(source, id, nested);
    if (source.GetKind() == CPosition::pkCoManager)
        placeCoManager(source, *cursorBox);
    else
        placeRecordBox(source, *cursorBox);
    const bool begun = CCopyStorage::BeginObject(ciPosition, id, nested);
    if (CPosition *clone = source.Partner(); clone && m_cloneMap.count(clone))
        m_cloneMap[clone] = XPtr<CDataUnknown>(Entered());
    return begun;
}

void CCopySelection::placeCoManager(CPosition &source, CPosition &cursorBox)
{
    namespace boxes = copy_selection_boxes;
    if (boxes::isParentCopy(source, cursorBox))
        return;
    CPosition *target = nullptr;
    if (boxes::isGroup(&cursorBox) && cursorBox.Children().empty()) {
        target = &cursorBox;
    } else if (!boxes::isGroup(&cursorBox)) {
        target = newGroupBelow(cursorBox, true);
    } else {
        const bool carried = stepUpFromGroup();
        if (auto *above = cursorAsBox())
            target = newGroupBelow(*above, carried);
    }
    takeAsCursor(target, source);
}

void CCopySelection::placeRecordBox(CPosition &source, CPosition &cursorBox)
{
    namespace boxes = copy_selection_boxes;
    if (boxes::isParentCopy(source, cursorBox))
        return;
    CPosition *target = nullptr;
    if (boxes::isGroup(&cursorBox)) {
        // A box that is not managed by the group's co-manager leaves that group.
        const bool coManagedGroup = cursorBox.CoManagerBox() &&
                                    !(cursorBox.Flags() & CPosition::pfHasGroups) &&
                                    PositionStyleCode::IsCoManager(cursorBox.BranchStyle());
        if (source.GetKind() == CPosition::pkCoManaged || !coManagedGroup)
            return;
        const bool carried = stepUpFromGroup();
        if (auto *above = cursorAsBox())
            target = newGroupBelow(*above, carried);
    } else if (cursorBox.Flags() & CPosition::pfHasGroups) {
        // A grouped branch takes its boxes in groups.
        target = newGroupBelow(cursorBox, true);
    }
    takeAsCursor(target, source);
}

void CCopySelection::takeAsCursor(CPosition *group, CPosition &source)
{
    if (!group)
        return;
    // The group draws its boxes as the source's parent drew them.
    const std::int32_t style = copy_selection_boxes::parentStyleOf(source);
    group->ExchAttr(CPositionFields::tagBranchStyle, &style, 0);
    MoveCursor(group);
}

CPosition *CCopySelection::cursorAsBox() const
{
    CDataUnknown *cursor = Cursor();
    return cursor ? cursor->AsBox() : nullptr;
}

bool CCopySelection::beginGroupBox(CPosition &source, int id, bool nested)
{
    auto *remembered = cursorAsBox();
    // Groups do not nest: a group meets its siblings at the level of the group's holder.
    bool carried = true;
    if (copy_selection_boxes::isGroup(remembered))
        carried = stepUpFromGroup();
    auto *at = cursorAsBox();
    CHierarchy *hierarchy = at ? destinationHierarchyOf(*at) : nullptr;
    bool begun = true;
    if (!at || !hierarchy) {
        begun = CCopyStorage::BeginObject(ciPosition, id, nested);
    } else if (PositionStyleCode::IsAssistant(source.BranchStyle())) {
        if (CPosition *assistants = at->AssistantGroup()) {
            EnterObject(assistants);
            m_skipFields = true; // the box keeps its own assistant group's look
        } else if (!at->Children().empty()) {
            XPtr<CPosition> made;
            CHierarchyEdit(*hierarchy).AddAssistantGroup(&made, at, -1);
            EnterObject(made.Get());
        } else {
            begun = CCopyStorage::BeginObject(ciPosition, id, nested);
        }
    } else {
        if (!(at->Flags() & CPosition::pfHasGroups)) {
            // The boxes already below gather in a group of their own, beside the new one.
            CHierarchyEdit(*hierarchy)
                .SetDemoteGroup(at, true, CHierarchyEdit::keepStyle, -1, false);
        }
        begun = CCopyStorage::BeginObject(ciPosition, id, nested);
    }
    // A group this copy did not make is where the cursor returns after the new one.
    if (!carried && remembered && Entered())
        m_redirected[Entered()] = XPtr<CDataUnknown>(remembered);
    return begun;
}

bool CCopySelection::stepUpFromGroup()
{
    auto *group = cursorAsBox();
    const bool carried = group && m_intermediate.erase(group) > 0;
    if (CPosition *holder = group ? group->ParentBox() : nullptr)
        MoveCursor(holder);
    return carried;
}

CPosition *CCopySelection::newGroupBelow(CPosition &box, bool intermediate)
{
    CHierarchy *hierarchy = destinationHierarchyOf(box);
    if (!hierarchy)
        return nullptr;
    CHierarchyEdit edit(*hierarchy);
    XPtr<CPosition> made;
    edit.MakeDemoteGroupBox(&made, &box, -1);
    if (!made)
        return nullptr;
    edit.ApplyParentFormats(made.Get(), nullptr);
    if (intermediate)
        m_intermediate.insert(made.Get());
    return made.Get();
}

void CCopySelection::endBox(CPosition *source, int id, bool nested)
{
    if (auto clone = m_cloneMap.find(source); clone != m_cloneMap.end()) {
        clone->second.Release();
        CCopyStorage::EndObject(ciPosition, id, nested);
        return;
    }
    CDataUnknown *entered = Entered();
    CPosition *made = entered ? entered->AsBox() : nullptr;
    if (auto redirect = m_redirected.find(made); made && redirect != m_redirected.end()) {
        XPtr<CDataUnknown> back = redirect->second;
        m_redirected.erase(redirect);
        CCopyStorage::EndObject(ciPosition, id, nested);
        MoveCursor(back.Get());
        return;
    }
    if (made) {
        // A group the copy opened for boxes of this branch closes with it.
        if (auto *cursor = cursorAsBox(); cursor && cursor != made)
            m_intermediate.erase(cursor);
        tidyGroups(*made);
        // An assistant group left without boxes goes.
        CPosition *assistants = made->AssistantGroup();
        auto *factory = made->GetDataFactory();
        if (assistants && assistants->Children().empty() && factory)
            factory->DeleteObject(assistants);
    }
    CCopyStorage::EndObject(ciPosition, id, nested);
}

void CCopySelection::tidyGroups(CPosition &box)
{
    namespace boxes = copy_selection_boxes;
    const std::uint32_t flags = box.Flags();
    CHierarchy *hierarchy = destinationHierarchyOf(box);
    if (!hierarchy || (flags & (CPosition::pfClone | CPosition::pfMultiRecord)) ||
        !(flags & CPosition::pfHasGroups))
        return;
    const std::vector<XPtr<CPosition>> children = box.Children();
    CPosition *assistants = box.AssistantGroup();
    const std::size_t count = children.size() - (assistants ? 1 : 0);
    CHierarchyEdit edit(*hierarchy);
    if (count <= 1) {
        if (!children.empty() && !(children.back()->Flags() & CPosition::pfDemoteGroup))
            edit.SetDemoteGroup(&box, false, CHierarchyEdit::keepStyle, -1, false);
        return;
    }
    std::vector<CPosition *> empty;
    std::size_t countedOff = 0;
    for (const XPtr<CPosition> &child : children) {
        if (child.Get() == assistants)
            continue;
        std::vector<CPosition *> own;
        for (const XPtr<CPosition> &below : child->Children())
            own.push_back(below.Get());
        if (!own.empty() && own.front() == child->CoManagerBox())
            own.erase(own.begin());
        // Only groups are let go: a record box without boxes below is content.
        if (own.empty() && boxes::isGroup(child.Get()))
            empty.push_back(child.Get());
        else if (own.size() == 1 && !(own.front()->Flags() & CPosition::pfDemoteGroup) &&
                 !child->CoManagerBox())
            ++countedOff;
    }
    if (countedOff == count) {
        // Groups of one box each say nothing: their boxes stand below the box itself.
        edit.SetDemoteGroup(&box, false, 0, -1, false);
        return;
    }
    auto *factory = box.GetDataFactory();
    for (auto it = empty.rbegin(); factory && it != empty.rend(); ++it) {
        m_intermediate.erase(*it);
        m_redirected.erase(*it);
        factory->DeleteObject(*it);
    }
}

} // namespace kvx
