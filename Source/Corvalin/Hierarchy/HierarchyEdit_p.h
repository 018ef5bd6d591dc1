#pragma once

// What the files of the hierarchy's edits share: questions about boxes and their groups.

#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Hierarchy/HierarchyEdit.h"
#include "Corvalin/Position/Position.h"

namespace kvx {

namespace hierarchy_edit {
inline bool isGroupBox(CPosition *box)
{
    return box && box->GetKind() == CPosition::pkGroupBox;
}

inline bool isDemoteGroupBox(CPosition *box)
{
    return isGroupBox(box) && (box->Flags() & CPosition::pfDemoteGroup);
}

inline bool hasDemoteGroup(const CPosition *box)
{
    return box && (box->Flags() & CPosition::pfHasGroups);
}

/// The co-manager box that co-managed `box` hangs below; `box` itself otherwise.
inline CPosition *coManagerSideOf(CPosition *box)
{
    if (box && box->GetKind() == CPosition::pkCoManaged && box->ParentBox() &&
        box->ParentBox()->CoManagerBox())
        return box->ParentBox()->CoManagerBox();
    return box;
}
} // namespace hierarchy_edit

} // namespace kvx
