#pragma once
// A generated organisation, the branch in it closest to a wanted size and a box outside that
// branch to move it under: the setting of the benchmarks that move a branch in both charts as
// one undoable step and undo it.

#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "GeneratedOrganisation.h"

#include <cstdlib>
#include <unordered_map>
#include <vector>

namespace kvx::bench {

struct BranchMove
{
    GeneratedOrganisation organisation;
    CPosition *branch = nullptr;
    CPosition *oldParent = nullptr;
    CPosition *newParent = nullptr;
    int size = 0;

    BranchMove(int boxes, int wantedBranch)
        : organisation(boxes)
    {
        if (!organisation.Built())
            return;
        const std::vector<CPosition *> &all = organisation.generator->Boxes();
        const std::unordered_map<CPosition *, int> sizes = organisation.generator->BranchSizes();
        for (CPosition *box : all) {
            const int branchSize = sizes.at(box);
            if (!branch || std::abs(branchSize - wantedBranch) < std::abs(size - wantedBranch)) {
                branch = box;
                size = branchSize;
            }
        }
        oldParent = branch->ParentBox();
        for (auto at = all.rbegin(); at != all.rend() && !newParent; ++at) {
            bool inside = false;
            for (CPosition *up = *at; up && !inside; up = up->ParentBox())
                inside = up == branch;
            if (!inside)
                newParent = *at;
        }
    }

    bool Ready() const { return newParent != nullptr; }
    bool Move()
    {
        CDoingScope step(organisation.project.Get());
        return CHierarchyEdit(*organisation.generator->Hierarchy())
                   .MoveBoxUnder(branch, newParent, true) == CHierarchyEdit::EMove::Moved;
    }
    bool Undo()
    {
        organisation.project->UndoRedo(-1);
        return branch->ParentBox() == oldParent;
    }
};

} // namespace kvx::bench
