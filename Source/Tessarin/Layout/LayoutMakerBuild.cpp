// Building the maker tree: each maker made from its contour, its children and assistant made
// and ordered, the styles applied.

#include "Tessarin/Layout/KeptList_p.h"
#include "Tessarin/Layout/LayoutArena.h"
#include "Tessarin/Layout/LayoutContext.h"
#include "Tessarin/Layout/LayoutMaker.h"
#include "Tessarin/Layout/OutlineEngine.h"
#include "Tessarin/Layout/PassWalk_p.h"
#include "Tessarin/LayoutInterfaces.h"

#include <algorithm>
#include <deque>

namespace kvx::nsLayout {

namespace {

/// A contour's rectangle (inches, chart orientation) in layout space: each coordinate rounded
/// on its own and the sizes too, so that width and height survive the turn.
CRect toLayoutSpace(int orientation, double l, double t, double r, double b)
{
    switch (orientation) {
    case 1: {
        const int left = ToUnits(t), top = ToUnits(l);
        return {left, top, left + ToUnits(b - t), top + ToUnits(r - l)};
    }
    case 2: {
        const int left = ToUnits(t), top = ToUnits(-r);
        return {left, top, left + ToUnits(b - t), top + ToUnits(r - l)};
    }
    case 3: {
        const int left = ToUnits(l), bottom = ToUnits(-t);
        return {left, bottom + ToUnits(t - b), left + ToUnits(r - l), bottom};
    }
    default: {
        const int left = ToUnits(l), top = ToUnits(t);
        return {left, top, left + ToUnits(r - l), top + ToUnits(b - t)};
    }
    }
}

} // namespace

void CLayoutMaker::buildOwn(CLayoutContext *context)
{
    // The first pass hands out styles only: the boxes are measured after it, and it writes
    // no extents.
    if (context->m_firstPass)
        return;
    // The size, the extents stored round the origin and the border in one question.
    SContourPlacing placing;
    m_contour->StartPlacing(placing);
    const double(&e)[4] = placing.extents;
    m_box = toLayoutSpace(context->m_orientation, e[0], e[1], e[2], e[3]);
    const double(&b)[4] = placing.border;
    m_outer = toLayoutSpace(context->m_orientation, b[0], b[1], b[2], b[3]);
    // What a plain rectangle's HConnectPoints will answer, in the units the connecting walk
    // rounds it to: the walk then reads no contour for its side points.
    m_crossWidth = placing.plainCrossing ? ToUnits(e[2] - e[0]) : kNoCrossWidth;
    m_connect = {(m_box.left + m_box.right) / 2, (m_box.top + m_box.bottom) / 2};
    m_bottomPoint = {m_connect.x, m_box.bottom};
    if (m_rare)
        m_rare->sideLeft = m_rare->sideRight = 0;
    // The contour's line was just read: its spacing costs no second trip to memory, as the
    // laying-out walk's first question would (see Layout).
    takeSpacing();
}

void CLayoutMaker::makeChildren()
{
    const int count = m_contour->ContourCount();
    if (count == 0)
        return; // most boxes: nothing to order
    CLayoutContext &context = *Context();
    // Scratch lists kept by the arena: a million makers take no million allocations, and
    // leave no list behind each.
    CKeptList<IContour *> keptOrder(m_arena->ContourListSlot());
    std::vector<IContour *> &order = keptOrder.Items();
    order.assign(size_t(count), nullptr);
    m_contour->ContoursAt(0, count, order.data());
    if (context.m_resortPeers && !(context.m_autoStyle >= 11 && context.m_autoStyle <= 14) &&
        m_style >= 0 && m_style <= 5 && order.size() > 1) {
        std::stable_sort(order.begin(), order.end(), [](IContour *a, IContour *b) {
            return a->ContourCount() < b->ContourCount();
        });
        // Dealt from both ends: smallest and largest to the front, the next pair before the
        // back, and so on (a1..a6 gives a1 a6 a3 a4 a5 a2).
        std::pmr::vector<IContour *> front(m_arena->Resource());
        std::deque<IContour *> back;
        size_t low = 0, high = order.size() - 1;
        bool toFront = true;
        while (low <= high && high < order.size()) {
            if (toFront) {
                front.push_back(order[low++]);
                if (low <= high)
                    front.push_back(order[high--]);
            } else {
                back.push_front(order[low++]);
                if (low <= high)
                    back.push_front(order[high--]);
            }
            toFront = !toFront;
            if (high == size_t(-1))
                break;
        }
        front.insert(front.end(), back.begin(), back.end());
        order.assign(front.begin(), front.end());
    }
    int sharedGroupStyle = 0;
    bool sharedStill = true;
    // Each child is added as soon as it is made, while it is fresh in the cache: in a wide
    // branch a second walk over the made children would find them gone from it.
    m_children.reserve(order.size(), *m_arena->Resource());
    for (size_t i = 0; i < order.size(); ++i) {
        int hint = i == 0 ? 0 : (sharedStill ? sharedGroupStyle : 0);
        if (context.m_mirrorLastBranch && order.size() > 1 && i + 1 == order.size()) {
            switch (hint) {
            case 10: hint = 11; break;
            case 12: hint = 13; break;
            case 14: hint = 15; break;
            case 17: hint = 18; break;
            case 23: hint = 24; break;
            default: hint = 0; break;
            }
        }
        CLayoutMaker *child = CreateMaker(order[i], this, nullptr, hint);
        if (child->m_kind != kGroup) {
            sharedStill = false;
        } else if (i == 0) {
            sharedGroupStyle = child->m_style;
        } else if (child->m_style != sharedGroupStyle) {
            sharedStill = false;
        }
        if (!m_assistant && child->IsAssistant())
            SetAssistant(child);
        else
            AddChild(child);
    }
}

bool CLayoutMaker::Build(CLayoutContext *context)
{
    bool answer = false;
    m_arena->SetContext(context);
    CKeptList<SWalkFrame> kept(m_arena->WalkStackSlot());
    std::vector<SWalkFrame> &stack = kept.Items();
    auto enter = [&](CLayoutMaker *maker) {
        maker->buildOwn(context);
        bool deeper = false;
        if (!maker->HasNoChildren()) {
            if (context->m_ratioWanted && maker->m_kind != kGroup) {
                ++context->m_depth;
                deeper = true;
            }
            // A tree built once (by the first pass) keeps its makers for the next.
            if (!(maker->m_choiceBits & cbChildrenMade))
                maker->makeChildren();
        }
        maker->m_choiceBits |= cbChildrenMade;
        stack.push_back({maker, 0, 0, 0, deeper});
    };
    enter(this);
    while (!stack.empty()) {
        SWalkFrame &top = stack.back();
        if (top.next < top.maker->buildSubCount()) {
            CLayoutMaker *sub = top.maker->buildSubAt(top.next++);
            enter(sub);
            continue;
        }
        CLayoutMaker *maker = top.maker;
        if (top.deeper)
            --context->m_depth;
        stack.pop_back();
        maker->Prepare();
        if (context->m_firstPass) {
            answer = maker->ApplyStyles();
        } else {
            maker->ApplyLayoutStyle();
            answer = true;
        }
    }
    // A free-form box's inner tree is built within its owner's pass, which answers for it.
    if (!m_parent && !FreeFormMaker())
        m_arena->SetSpacingKept(!context->m_firstPass);
    return answer;
}

void CLayoutMaker::ApplyLayoutStyle()
{
    m_contour->LayoutStyle(m_style, m_index);
}

void CLayoutMaker::Prepare()
{
    CLayoutContext &context = *Context();
    if (!context.m_ratioWanted)
        return;
    if (context.m_deepestDepth < context.m_depth) {
        context.m_deepestDepth = context.m_depth;
        context.m_candidateMakers.clear();
        context.AddCandidate(m_parent);
    } else if (context.m_deepestDepth == context.m_depth) {
        context.AddCandidate(m_parent);
    }
    m_candidate = m_children.size() > 1;
}

bool CLayoutMaker::ApplyStyles()
{
    // Handed over in one call, the reset first.
    SContourStyling styling;
    styling.style = m_style;
    styling.indexInParent = m_index;
    styling.fieldsRight = FieldsOnRight();
    styling.fieldsLeft = FieldsOnLeft();
    styling.boxBorder = GetBoxBorder();
    styling.boxFilled = GetBoxFilled();
    styling.groupBorder = GetGroupBorder();
    m_contour->ApplyStyling(styling);
    return false;
}

int CLayoutMaker::GetBoxBorder() const
{
    if (!ContourIsCollapsed() && SuperiorCount() != 0)
        return 2;
    const CLayoutMaker *owner = m_parent ? m_parent : FreeFormMaker();
    return owner && owner->ChildBoxBorder() ? 1 : 0;
}

bool CLayoutMaker::GetBoxFilled() const
{
    const CLayoutMaker *owner = m_parent ? m_parent : FreeFormMaker();
    return owner ? owner->ChildBoxFilled() : false;
}

int CLayoutMaker::AddChild(CLayoutMaker *maker)
{
    maker->m_index = int(m_children.size());
    m_children.push_back(maker, *m_arena->Resource());
    if (maker->ContourIsUpDrill())
        setUpDrillIndex(maker->m_index);
    // Asked while the child is fresh in the cache, once for both passes.
    if (maker->ContourIsDemoteGroup())
        m_choiceBits |= cbDemotedChild;
    return maker->m_index;
}

void CLayoutMaker::SetAssistant(CLayoutMaker *maker)
{
    m_assistant = maker;
    maker->m_index = -1;
}

} // namespace kvx::nsLayout
