#pragma once

// Multi-record boxes on generated organisations, made as the user's edit makes them: the
// first box (in the generator's order) with three leaf boxes below it, and those leaves shown
// as the records of one box, the first of them its head.

#include "ChartTestSupport.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Elements/ZTGroupBox.h"

#include <vector>

namespace kvx::test::recordboxes {

/// The first three leaf boxes (kind box, no subordinates) of the first box of `generator`
/// that has three, in child order; `manager` receives that box. Fewer than three (and the
/// last box looked at as `manager`) when no box has three.
inline std::vector<CPosition *> ThreeLeavesOfOneBox(const COrgGenerator &generator,
                                                    XChPosition **manager = nullptr)
{
    std::vector<CPosition *> members;
    for (XChPosition *box : generator.Boxes()) {
        members.clear();
        for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(box))
            if (child->GetKind() == zpkBox && XChPosition::ChildrenOf(child.Get()).empty() &&
                members.size() < 3)
                members.push_back(dynamic_cast<CPosition *>(child.Get()));
        if (manager)
            *manager = box;
        if (members.size() == 3)
            break;
    }
    return members;
}

/// Shows `members` (boxes of `generator`'s hierarchy in `project`) as the records of one box
/// in record group `group`, in one undo step.
inline void MakeOneRecordBox(CProject *project, const COrgGenerator &generator,
                             const std::vector<CPosition *> &members, int group = 3)
{
    CDoingScope step(project);
    CHierarchyEdit edit(*generator.Hierarchy());
    for (CPosition *member : members)
        edit.SetMultiRecordBox(member, true, group);
}

} // namespace kvx::test::recordboxes
