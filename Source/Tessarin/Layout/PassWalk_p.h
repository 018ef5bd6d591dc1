#pragma once

// The walk every pass of the makers takes: before(maker) on the way down, after(maker) once
// all its sub-makers (the assistant first, then the children) are done; an explicit stack,
// never the call stack, kept by the tree's arena from walk to walk.

#include "Tessarin/Layout/KeptList_p.h"
#include "Tessarin/Layout/LayoutArena.h"
#include "Tessarin/Layout/LayoutMaker.h"

#include <vector>

namespace kvx::nsLayout {

template<class Before, class After>
void WalkPasses(CLayoutMaker *root, Before before, After after)
{
    CKeptList<SWalkFrame> kept(root->Arena().WalkStackSlot());
    std::vector<SWalkFrame> &stack = kept.Items();
    before(root);
    stack.push_back({root, 0, 0, 0, false});
    while (!stack.empty()) {
        SWalkFrame &top = stack.back();
        const int count = top.maker->ChildCount() + (top.maker->Assistant() ? 1 : 0);
        if (top.next < count) {
            const int index = top.next++;
            CLayoutMaker *sub = top.maker->Assistant()
                                    ? (index == 0 ? top.maker->Assistant()
                                                  : top.maker->ChildAt(index - 1))
                                    : top.maker->ChildAt(index);
            before(sub);
            stack.push_back({sub, 0, 0, 0, false});
            continue;
        }
        CLayoutMaker *done = top.maker;
        stack.pop_back();
        after(done);
    }
}

} // namespace kvx::nsLayout
