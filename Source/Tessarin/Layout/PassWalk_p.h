#pragma once

// The walk every pass of the makers takes: before(maker) on the way down, after(maker) once
// all its sub-makers (the assistant first, then the children) are done; an explicit stack,
// never the call stack, kept by the tree's arena from walk to walk.

#include "Tessarin/Layout/KeptList_p.h"
#include "Tessarin/Layout/LayoutArena.h"
#include "Tessarin/Layout/LayoutMaker.h"

#include <vector>

namespace kvx::nsLayout {

/// The walk with a step before each sub-maker: a sub-maker for which `restored(sub)` answers
/// true is done (neither before nor after, nor its sub-makers).
template <class Restored, class Before, class After>
void WalkPassesKeeping(CLayoutMaker *root, Restored restored, Before before, After after)
{
    CKeptList<SWalkFrame> kept(root->Arena().WalkStackSlot());
    std::vector<SWalkFrame> &stack = kept.Items();
    before(root);
    stack.push_back({root, 0, 0, 0, false});
    while (!stack.empty()) {
        CLayoutMaker *maker = stack.back().maker;
        int next = stack.back().next;
        // The maker's sub-makers in turn: those without sub-makers of their own (most of a
        // tree's boxes) are done as soon as they are entered, without a frame; the first
        // other one takes a frame and is walked before the rest.
        CLayoutMaker *deeper = nullptr;
        while (!deeper) {
            CLayoutMaker *const assistant = maker->Assistant();
            if (next >= maker->ChildCount() + (assistant ? 1 : 0))
                break;
            const int index = next++;
            CLayoutMaker *sub = assistant ? (index == 0 ? assistant : maker->ChildAt(index - 1))
                                          : maker->ChildAt(index);
            if (restored(sub))
                continue;
            before(sub);
            if (sub->ChildCount() == 0 && !sub->Assistant())
                after(sub);
            else
                deeper = sub;
        }
        if (deeper) {
            stack.back().next = next;
            stack.push_back({deeper, 0, 0, 0, false});
            continue;
        }
        stack.pop_back();
        after(maker);
    }
}

/// The walk with no sub-maker left out.
template <class Before, class After> void WalkPasses(CLayoutMaker *root, Before before, After after)
{
    WalkPassesKeeping(
        root, [](CLayoutMaker *) { return false; }, before, after);
}

} // namespace kvx::nsLayout
