// Building the maker tree: each maker made from its contour, its children and assistant made
// and ordered, the styles applied.

#include "Tessarin/Layout/EmptyMaker.h"
#include "Tessarin/Layout/KeptList_p.h"
#include "Tessarin/Layout/LayoutArena.h"
#include "Tessarin/Layout/LayoutContext.h"
#include "Tessarin/Layout/LayoutInterfaces.h"
#include "Tessarin/Layout/LayoutMaker.h"
#include "Tessarin/Layout/LayoutUnitsEach.h"
#include "Tessarin/Layout/OutlineEngine.h"
#include "Tessarin/Layout/PassWalk_p.h"

#include <algorithm>
#include <deque>

namespace kvx::nsLayout {

namespace {

/// What a contour's rectangle (inches, chart orientation) is rounded from in layout space:
/// each coordinate on its own and the sizes too, so that width and height survive the turn.
/// The left, the top (bottom-up: the bottom), the width and the height (bottom-up: its
/// negative); toLayoutRect makes the rectangle of them rounded.
void layoutSpaceValues(int orientation, const double (&r)[4], double *out)
{
    const double l = r[0], t = r[1], rt = r[2], b = r[3];
    switch (orientation) {
    case 1:
        out[0] = t, out[1] = l, out[2] = b - t, out[3] = rt - l;
        break;
    case 2:
        out[0] = t, out[1] = -rt, out[2] = b - t, out[3] = rt - l;
        break;
    case 3:
        out[0] = l, out[1] = -t, out[2] = rt - l, out[3] = t - b;
        break;
    default:
        out[0] = l, out[1] = t, out[2] = rt - l, out[3] = b - t;
        break;
    }
}

/// The rectangle in layout space from its layoutSpaceValues, rounded.
CRect toLayoutRect(int orientation, const double *values)
{
#if defined(__SSE2__)
    // The rounded width and height added to the left and top in the same register; bottom-up,
    // the negative height to the bottom for the top (lanes 1 and 3 swapped).
    const __m128i units = detail::toUnitsFour(values);
    __m128i rect = _mm_add_epi32(units, _mm_slli_si128(units, 8));
    if (orientation == 3)
        rect = _mm_shuffle_epi32(rect, _MM_SHUFFLE(1, 2, 3, 0));
    static_assert(sizeof(CRect) == 4 * sizeof(int));
    CRect answer;
    _mm_storeu_si128(reinterpret_cast<__m128i *>(&answer), rect);
    return answer;
#else
    int u[4];
    ToUnitsEach(values, u, 4);
    if (orientation == 3)
        return {u[0], u[1] + u[3], u[0] + u[2], u[1]};
    return {u[0], u[1], u[0] + u[2], u[1] + u[3]};
#endif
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
    placing.resetAsKept = m_arena->ResetsAsKept();
    m_contour->StartPlacing(placing);
    // Both rectangles rounded four values to a step.
    const int orientation = context->m_orientation;
    double values[8];
    layoutSpaceValues(orientation, placing.extents, values);
    layoutSpaceValues(orientation, placing.border, values + 4);
    m_box = toLayoutRect(orientation, values);
    m_outer = toLayoutRect(orientation, values + 4);
    // What a plain rectangle's HConnectPoints will answer, in the units the connecting walk
    // rounds it to: the walk then reads no contour for its side points. That is the extents'
    // rounded width, the box's width (its height in the turned orientations).
    const int crossWidth =
        orientation == 1 || orientation == 2 ? m_box.bottom - m_box.top : m_box.right - m_box.left;
    m_crossWidth = placing.plainCrossing      ? crossWidth
                   : placing.crossingsAsGiven ? kCrossingsAsGiven
                                              : kNoCrossWidth;
    m_connect = {(m_box.left + m_box.right) / 2, (m_box.top + m_box.bottom) / 2};
    m_bottomPoint = {m_connect.x, m_box.bottom};
    if (m_rare)
        m_rare->sideLeft = m_rare->sideRight = 0;
    // The contour's line was just read: its spacing costs no second trip to memory, as the
    // laying-out walk's first question would (see Layout). A contour that gave it with the
    // placing is not asked again.
    if (placing.spacing)
        takeSpacing(placing.spacing);
    else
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
            case 10:
                hint = 11;
                break;
            case 12:
                hint = 13;
                break;
            case 14:
                hint = 15;
                break;
            case 17:
                hint = 18;
                break;
            case 23:
                hint = 24;
                break;
            default:
                hint = 0;
                break;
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
    // A tree built whole before (by the first pass) keeps its makers for the next: without
    // depths to count, the walk then reads nothing of a maker's last bytes.
    const bool treeBuilt = m_arena->TreeBuilt() && !context->m_ratioWanted;
    // The first pass's styling handed every contour of the tree its maker's style and place
    // (ApplyStyles), the same two a final pass would hand it again, and nothing between sets
    // them: a final pass over that tree leaves them (a contour of a manager is not touched
    // again on the way up). A free-form box's inner tree may be made again in between.
    const bool styled = !context->m_firstPass && treeBuilt && m_arena->TreeStyled() &&
                        !m_arena->HasFinishingMakers();
    // The maker's last steps, once everything below it is built.
    auto leave = [&](CLayoutMaker *maker) {
        maker->Prepare();
        if (context->m_firstPass) {
            answer = maker->ApplyStyles();
        } else {
            if (!styled)
                maker->ApplyLayoutStyle();
            answer = true;
        }
    };
    // A box with nothing below it (most boxes): nothing to make or walk, its Prepare does
    // nothing without a ratio, and its styling is the empty maker's.
    auto buildLeaf = [&](CLayoutMaker *maker) {
        maker->buildOwn(context);
        maker->m_choiceBits |= cbChildrenMade;
        if (context->m_firstPass) {
            answer = static_cast<CEmptyMaker *>(maker)->CEmptyMaker::ApplyStyles();
        } else {
            if (!styled)
                maker->ApplyLayoutStyle();
            answer = true;
        }
    };
    // The sub-makers of the makers on the stack that are still to be built, each maker's in a
    // run of its own (SWalkFrame::firstLeft).
    CKeptList<CLayoutMaker *> keptLeft(m_arena->MakerListSlot());
    std::vector<CLayoutMaker *> &left = keptLeft.Items();
    auto enter = [&](CLayoutMaker *maker) {
        if (maker->m_emptyLeaf && !context->m_ratioWanted) {
            buildLeaf(maker);
            return;
        }
        maker->buildOwn(context);
        bool deeper = false;
        bool madeNow = false;
        if (!treeBuilt) {
            if (!maker->HasNoChildren()) {
                if (context->m_ratioWanted && maker->m_kind != kGroup) {
                    ++context->m_depth;
                    deeper = true;
                }
                if (!(maker->m_choiceBits & cbChildrenMade)) {
                    maker->makeChildren();
                    madeNow = true;
                }
            }
            maker->m_choiceBits |= cbChildrenMade;
        }
        const int count = maker->buildSubCount();
        if (count == 0) {
            // Nothing below it (most boxes): left at once, without a frame of its own.
            if (deeper)
                --context->m_depth;
            leave(maker);
            return;
        }
        if (!madeNow || context->m_ratioWanted) {
            stack.push_back({maker, 0, 0, 0, deeper, 0, count});
            return;
        }
        // Children just made are still in the cache, with their contours that the choice
        // asked: the boxes among them with nothing below are built now, in their turn among
        // the sub-makers (each one's building reads only its own contour and maker), instead
        // of after the branches before them, which would have pushed them out again.
        const int firstLeft = int(left.size());
        for (int i = 0; i < count; ++i) {
            CLayoutMaker *sub = count == maker->subCount() ? maker->subAt(i) : maker->buildSubAt(i);
            if (sub->m_emptyLeaf)
                buildLeaf(sub);
            else
                left.push_back(sub);
        }
        const int rest = int(left.size()) - firstLeft;
        if (rest == 0) {
            leave(maker);
            return;
        }
        stack.push_back({maker, 0, 0, 0, deeper, 0, rest, firstLeft});
    };
    // A run that lays out again only the makers marked leaves the other branches with sub-makers
    // as the last run built them (see CLayoutMaker::MarkLaidOutAgain).
    const bool restoring = context->m_restoreLaidOut;
    enter(this);
    while (!stack.empty()) {
        SWalkFrame &top = stack.back();
        if (top.next < top.count) {
            // Only a maker with one that moves with it counts more than its sub-makers: the
            // others need not ask for it again.
            const int index = top.next++;
            CLayoutMaker *sub = top.firstLeft >= 0 ? left[size_t(top.firstLeft + index)]
                                : top.count == top.maker->subCount()
                                    ? top.maker->subAt(index)
                                    : top.maker->buildSubAt(index);
            if (restoring && sub->keepsBranch())
                continue;
            enter(sub);
            continue;
        }
        CLayoutMaker *maker = top.maker;
        if (top.deeper)
            --context->m_depth;
        if (top.firstLeft >= 0)
            left.resize(size_t(top.firstLeft));
        stack.pop_back();
        leave(maker);
    }
    // A free-form box's inner tree is built within its owner's pass, which answers for it.
    if (!m_parent && !FreeFormMaker()) {
        m_arena->SetSpacingKept(!context->m_firstPass);
        m_arena->SetTreeBuilt();
        if (context->m_firstPass)
            m_arena->SetTreeStyled();
    }
    return answer;
}

bool CLayoutMaker::BuildAndLayOut(CLayoutContext *context, CLayoutInfo *info)
{
    // Only a tree built before (kept from an earlier run), without ratio trials, whose makers
    // each read only their own branch and owner while they are built and laid out: a plain
    // tree's, an empty maker's and an assistants' block's (see MayMakeOutlineAgain).
    assert(!context->m_firstPass && !context->m_ratioWanted && !context->m_keepLaidOut &&
           !context->m_restoreLaidOut && m_arena->TreeBuilt() && !m_parent && !FreeFormMaker());
    m_arena->SetContext(context);
    const bool styled = m_arena->TreeStyled() && !m_arena->HasFinishingMakers();
    // Every maker's spacing comes from its building, as after a final building pass.
    m_arena->SetSpacingKept(true);
    // A maker's own building, then its measuring, as the maker is entered: its lines are at
    // hand for the second.
    const CLayoutArena &arena = *m_arena;
    auto enter = [&](CLayoutMaker *maker) {
        arena.AskPlaceAhead(maker);
        maker->buildOwn(context);
        maker->m_choiceBits |= cbChildrenMade;
        maker->Measure();
    };
    // Once everything below it is built and laid out: the building's last steps, then its
    // arranging.
    auto leave = [&](CLayoutMaker *maker) {
        // An empty maker with nothing below it prepares nothing (as Build takes it).
        if (!maker->m_emptyLeaf)
            maker->Prepare();
        if (!styled)
            maker->ApplyLayoutStyle();
        maker->Arrange(info);
        if (maker->m_assistant)
            maker->m_assistant->PlaceAtOwner(info);
        maker->LaidOut(info);
    };
    WalkPasses(this, enter, leave);
    m_arena->SetSpacingKept(false);
    m_arena->SetTreeBuilt();
    return true;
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
    applyStyling(FieldsOnRight(), FieldsOnLeft(), GetBoxBorder(), GetBoxFilled(), GetGroupBorder());
    return false;
}

void CLayoutMaker::applyStyling(bool fieldsRight, bool fieldsLeft, int boxBorder, bool boxFilled,
                                int groupBorder)
{
    // Handed over in one call, the reset first.
    SContourStyling styling;
    styling.style = m_style;
    styling.indexInParent = m_index;
    styling.fieldsRight = fieldsRight;
    styling.fieldsLeft = fieldsLeft;
    styling.boxBorder = boxBorder;
    styling.boxFilled = boxFilled;
    styling.groupBorder = groupBorder;
    m_contour->ApplyStyling(styling);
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
    if (maker->ContourIsDemoteGroup()) {
        m_choiceBits |= cbDemotedChild;
        m_arena->NoteNotBuiltAgain();
    }
    return maker->m_index;
}

void CLayoutMaker::SetAssistant(CLayoutMaker *maker)
{
    m_assistant = maker;
    maker->m_index = -1;
}

} // namespace kvx::nsLayout
