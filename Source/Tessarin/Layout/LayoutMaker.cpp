#include "Tessarin/Layout/LayoutMaker.h"

#include "Tessarin/Layout/LayoutArena.h"
#include "Tessarin/Layout/LayoutContext.h"
#include "Tessarin/Layout/LayoutInterfaces.h"
#include "Tessarin/Layout/OutlineEngine.h"
#include "Tessarin/Layout/PassWalk_p.h"

#include <algorithm>

namespace kvx::nsLayout {

CLayoutMaker::CLayoutMaker(IContour *contour, int style, CLayoutArena &arena)
    : m_contour(contour)
    , m_arena(&arena)
    , m_style(style)
    , m_boxOutline(arena)
    , m_branchOutline(arena)
{
    // The maker chosen from the contour's answers takes them: the contour is not asked again.
    if (const SContourChoice *answers = arena.TakeChoiceAnswers()) {
        m_kind = answers->group ? kGroup : (answers->hidden ? kHidden : kBox);
        m_choiceBits = std::uint8_t(
            cbKept | (answers->group ? cbGroup : 0) | (answers->collapsed ? cbCollapsed : 0) |
            (answers->demoteGroup ? cbDemoteGroup : 0) | (answers->upDrill ? cbUpDrill : 0) |
            (answers->demoteGroupKnown ? cbDemoteKnown : 0));
        return;
    }
    m_kind = contour->IsGroup() ? kGroup : (contour->IsHiddenBox() ? kHidden : kBox);
}

bool CLayoutMaker::askContour(std::uint8_t bit) const
{
    switch (bit) {
    case cbGroup:
        return m_contour->IsGroup();
    case cbCollapsed:
        return m_contour->IsCollapsed();
    case cbDemoteGroup:
        return m_contour->IsDemoteGroup();
    case cbUpDrill:
        return m_contour->IsUpDrill();
    default:
        return false;
    }
}

CLayoutMaker::~CLayoutMaker() = default;

CLayoutMaker::SRareMembers *CLayoutMaker::makeRare()
{
    void *memory = m_arena->Resource()->allocate(sizeof(SRareMembers), alignof(SRareMembers));
    return new (memory) SRareMembers;
}

void CLayoutMaker::SetTreePlace(CLayoutMaker *parent, CLayoutMaker *freeForm, int level)
{
    m_parent = parent;
    if (freeForm || m_rare)
        rare().freeForm = freeForm;
    m_level = level;
    if (!parent)
        m_index = 0;
}

// ---- laying out --------------------------------------------------------------------------

bool CLayoutMaker::Layout(CLayoutInfo *info)
{
    // After a final building pass every maker has its spacing (see buildOwn), also those laid
    // out within this walk (a co-manager, a free-form box's inner tree); a layout after any
    // other pass, or a second one, asks for it as it measures.
    const bool kept = m_arena->SpacingKept();
    bool answer = false;
    auto measure = [kept](CLayoutMaker *maker) {
        if (!kept)
            maker->takeSpacing();
        maker->Measure();
    };
    auto arrange = [&answer, info](CLayoutMaker *maker) {
        maker->Arrange(info);
        answer = maker->m_assistant ? maker->m_assistant->PlaceAtOwner(info) : false;
        maker->LaidOut(info);
    };
    const CLayoutContext *context = Context();
    if (context && context->m_keepLaidOut) {
        // A tree laid out again from run to run: each maker with sub-makers keeps what its
        // laying out leaves, and a run that marked the makers to lay out again takes back
        // the kept state of the others' branches (see MarkLaidOutAgain).
        const bool restoring = context->m_restoreLaidOut;
        WalkPassesKeeping(
            this,
            [restoring](CLayoutMaker *maker) {
                if (!restoring || !maker->keepsBranch())
                    return false;
                maker->restoreLaidOut();
                return true;
            },
            measure,
            [&arrange](CLayoutMaker *maker) {
                arrange(maker);
                maker->m_layOutAgain = false;
                if (maker->subCount() != 0)
                    maker->keepLaidOut();
            });
    } else {
        WalkPasses(this, measure, arrange);
    }
    if (!m_parent && !FreeFormMaker())
        m_arena->SetSpacingKept(false);
    return answer;
}

void CLayoutMaker::keepLaidOut()
{
    SRareMembers &members = rare();
    if (!members.laidOut) {
        void *memory = m_arena->Resource()->allocate(sizeof(SLaidOut), alignof(SLaidOut));
        members.laidOut = new (memory) SLaidOut(*m_arena);
    }
    SLaidOut &kept = *members.laidOut;
    kept.box = m_box;
    kept.outer = m_outer;
    kept.connect = m_connect;
    kept.bottomPoint = m_bottomPoint;
    kept.pendingDx = m_pendingDx;
    kept.pendingDy = m_pendingDy;
    kept.spacing = m_spacing;
    kept.ownSpacing = m_spacing->values;
    kept.sideLeft = members.sideLeft;
    kept.sideRight = members.sideRight;
    kept.superior = members.superior;
    kept.crossWidth = m_crossWidth;
    const CRect &first = subAt(0)->m_box;
    kept.firstSubAt = {first.left, first.top};
    kept.kind = m_kind;
    kept.boxOutline.CopyOf(m_boxOutline, *m_arena);
    kept.branchOutline.CopyOf(m_branchOutline, *m_arena);
    kept.valid = true;
}

void CLayoutMaker::restoreLaidOut()
{
    SLaidOut &kept = *m_rare->laidOut;
    // Every sub-maker's branch moved alike since this maker's laying out (its superior's
    // moves and stretches): the pending offset takes them back.
    const CRect &first = subAt(0)->m_box;
    m_pendingDx = kept.pendingDx + (kept.firstSubAt.x - first.left);
    m_pendingDy = kept.pendingDy + (kept.firstSubAt.y - first.top);
#ifndef NDEBUG
    for (int i = 0; i < subCount(); ++i) {
        [[maybe_unused]] const CLayoutMaker *sub = subAt(i);
        assert(sub->m_pendingDx == 0 && sub->m_pendingDy == 0);
    }
#endif
    m_box = kept.box;
    m_outer = kept.outer;
    m_connect = kept.connect;
    m_bottomPoint = kept.bottomPoint;
    m_spacing = kept.spacing;
    if (m_spacing->owner == this)
        const_cast<SMakerSpacing *>(m_spacing)->values = kept.ownSpacing;
    m_rare->sideLeft = kept.sideLeft;
    m_rare->sideRight = kept.sideRight;
    m_rare->superior = kept.superior;
    m_hasSuperiors = kept.superior != 0;
    m_crossWidth = kept.crossWidth;
    m_kind = kept.kind;
    m_boxOutline.CopyOf(kept.boxOutline, *m_arena);
    m_branchOutline.CopyOf(kept.branchOutline, *m_arena);
    m_restored = true;
}

void CLayoutMaker::Measure()
{
    // A tree laid out again (kept from a run before) begins each outline as a new tree does.
    m_boxOutline.Restart(*m_arena);
    m_branchOutline.Restart(*m_arena);
    m_boxOutline.SetRect(m_box);
    m_branchOutline.Reset(true);
}

void CLayoutMaker::takeSpacing()
{
    double values[9] = {};
    m_contour->EmployeeSpace(values);
    takeSpacing(values);
}

void CLayoutMaker::takeSpacing(const double *values)
{
    const SMakerSpacing::SValues spacing{ToUnits(values[0]),
                                         ToUnits(values[1]),
                                         ToUnits(values[2]),
                                         ToUnits(values[3]),
                                         ToUnits(values[4]),
                                         {ToUnits(values[5]), ToUnits(values[6])},
                                         {ToUnits(values[7]), ToUnits(values[8])}};
    m_spacing = m_arena->Spacings().Shared(spacing);
}

SMakerSpacing *CLayoutMaker::ownSpacing()
{
    SRareMembers &members = rare();
    if (members.spacing)
        members.spacing->values = m_spacing->values;
    else
        members.spacing = m_arena->Spacings().Own(m_spacing->values, this);
    return members.spacing;
}

void CLayoutMaker::Arrange(CLayoutInfo *) {}

bool CLayoutMaker::PlaceAtOwner(CLayoutInfo *)
{
    return false;
}

void CLayoutMaker::Offset(int dx, int dy, bool recursive)
{
    moveOwn(dx, dy);
    if (recursive) {
        m_pendingDx += dx;
        m_pendingDy += dy;
    }
}

void CLayoutMaker::PushPending()
{
    if (m_pendingDx == 0 && m_pendingDy == 0)
        return;
    const int dx = m_pendingDx, dy = m_pendingDy;
    m_pendingDx = m_pendingDy = 0;
    for (int i = 0; i < subCount(); ++i)
        subAt(i)->Offset(dx, dy, true);
    if (CLayoutMaker *following = FollowingMaker())
        following->Offset(dx, dy, true);
}

void CLayoutMaker::Reshape(const CRect &box)
{
    m_box = m_outer = box;
    m_connect = {(box.left + box.right) / 2, box.bottom};
    m_bottomPoint = m_connect;
}

void CLayoutMaker::SetConnectFromTop(int distance)
{
    m_connect.y = m_box.top + distance;
    if (m_assistant)
        m_assistant->OwnerConnectFromTop(distance);
}

void CLayoutMaker::SetConnectFromBottom(int distance)
{
    m_connect.y = m_box.bottom - distance;
    if (m_assistant)
        m_assistant->OwnerConnectFromBottom(distance);
}

void CLayoutMaker::StretchTo(int height)
{
    const CRect &outline = m_boxOutline.Rect();
    const int amount = m_box.top + height - outline.bottom;
    if (amount > 0) {
        CRect filler;
        if (SuperiorCount() != 0) {
            filler = {outline.left, outline.bottom, outline.right, outline.bottom + amount};
        } else {
            filler = {m_bottomPoint.x - std::max(0, SideLeft()), outline.bottom,
                      m_bottomPoint.x + std::max(0, SideRight()), outline.bottom + amount};
        }
        m_boxOutline.AddRect(filler);
        for (CLayoutMaker *child : m_children)
            child->Offset(0, amount, true);
        m_branchOutline.Offset(0, amount);
        m_bottomPoint.y += amount;
    }
    if (m_assistant)
        m_assistant->OwnerStretched(height, amount);
}

void CLayoutMaker::OwnerStretched(int, int amount)
{
    if (amount > 0)
        Offset(0, amount, true);
}

void CLayoutMaker::InsertAboveChildren(CLayoutRects &outline, bool release)
{
    if (outline.IsEmpty())
        return;
    const int height = int(outline.Rect().height());
    for (auto child = m_children.rbegin(); child != m_children.rend(); ++child)
        (*child)->Offset(0, height, true);
    m_branchOutline.Offset(0, height);
    m_bottomPoint.y += height;
    if (release)
        m_branchOutline.Absorb(outline);
    else
        m_branchOutline.Add(outline);
}

void CLayoutMaker::CollectEdge(int lastDepth, int depth, std::vector<CLayoutMaker *> &list,
                               bool fromRight)
{
    PushPending();
    if (m_assistant)
        m_assistant->CollectEdge(lastDepth, depth, list, fromRight);
    auto visit = [&](CLayoutMaker *child) {
        if (int(list.size()) == depth)
            list.push_back(child);
        if (depth < lastDepth)
            child->CollectEdge(lastDepth, depth + 1, list, fromRight);
    };
    const int count = int(m_children.size());
    if (!fromRight) {
        for (CLayoutMaker *child : m_children)
            visit(child);
        return;
    }
    const int band = std::max(1, BandWidth());
    for (int start = 0; start < count; start += band) {
        const int end = std::min(count, start + band);
        for (int i = end - 1; i >= start; --i)
            visit(m_children[size_t(i)]);
    }
}

int CLayoutMaker::EdgeDrop(CLayoutMaker *spacingMaker, CLayoutMaker *ancestor, bool lastSide)
{
    // The makers from the ancestor's child down to this one take their pending offsets first,
    // top down, so that what is read below is where it stands.
    std::vector<CLayoutMaker *> path;
    CLayoutMaker *below = this;
    path.push_back(below);
    while (below->m_parent && below->m_parent != ancestor) {
        below = below->m_parent;
        path.push_back(below);
    }
    for (auto maker = path.rbegin(); maker != path.rend(); ++maker)
        (*maker)->PushPending();
    const int c = below->m_boxOutline.Rect().bottom;
    if ((!IsAssistant() && (!HasBranchOutline() || m_children.empty())) || m_children.empty())
        return (m_parent ? m_parent->m_branchOutline.Rect().bottom : 0) - c;
    const int band = std::min(int(m_children.size()), std::max(1, BandWidth()));
    CLayoutMaker *child = lastSide ? m_children[size_t(band - 1)] : m_children[0];
    return child->m_box.top - spacingMaker->TopSpacing() - spacingMaker->BottomSpacing() - c;
}

// ---- outlines ----------------------------------------------------------------------------

int CLayoutMaker::OutlineTop(bool both) const
{
    int value = m_boxOutline.Rect().top;
    if (both && !m_branchOutline.IsEmpty())
        value = std::min(value, m_branchOutline.Rect().top);
    return value;
}

int CLayoutMaker::OutlineLeft(bool both) const
{
    int value = m_boxOutline.Rect().left;
    if (both && !m_branchOutline.IsEmpty())
        value = std::min(value, m_branchOutline.Rect().left);
    return value;
}

int CLayoutMaker::OutlineRight(bool both) const
{
    int value = m_boxOutline.Rect().right;
    if (both && !m_branchOutline.IsEmpty())
        value = std::max(value, m_branchOutline.Rect().right);
    return value;
}

int CLayoutMaker::OutlineBottom(bool both) const
{
    int value = m_boxOutline.Rect().bottom;
    if (both && !m_branchOutline.IsEmpty())
        value = std::max(value, m_branchOutline.Rect().bottom);
    return value;
}

int CLayoutMaker::BoxShift(const CLayoutMaker &left, const CLayoutMaker &right, int gap)
{
    int shift = 0;
    left.m_boxOutline.Distance(right.m_boxOutline, shift, gap);
    return shift;
}

int CLayoutMaker::BranchShift(const CLayoutMaker &left, const CLayoutMaker &right, int gap)
{
    if (left.m_branchOutline.IsEmpty() || right.m_branchOutline.IsEmpty())
        return 0;
    int shift = 0;
    left.m_branchOutline.Distance(right.m_branchOutline, shift, gap);
    return shift;
}

void CLayoutMaker::MoveOutlinesInto(int dx, int dy, CLayoutRects &target, bool release)
{
    if (release) {
        m_boxOutline.AbsorbInto(target, dx, dy);
        if (!m_branchOutline.IsEmpty())
            m_branchOutline.AbsorbInto(target, dx, dy);
        return;
    }
    m_boxOutline.AddInto(target, dx, dy);
    if (!m_branchOutline.IsEmpty())
        m_branchOutline.AddInto(target, dx, dy);
}

void CLayoutMaker::MoveOutlinesInto(int dx, int dy, CMakerOutline &target, bool release)
{
    if (release) {
        target.Absorb(m_boxOutline, dx, dy);
        if (!m_branchOutline.IsEmpty())
            target.Absorb(m_branchOutline, dx, dy);
        return;
    }
    target.Add(m_boxOutline, dx, dy);
    if (!m_branchOutline.IsEmpty())
        target.Add(m_branchOutline, dx, dy);
}

bool CLayoutMaker::OutlinesBesideLine(int dx, int from, int to, bool left) const
{
    return m_boxOutline.BesideLine(dx, from, to, left) &&
           m_branchOutline.BesideLine(dx, from, to, left);
}

void CLayoutMaker::MoveOutlinesOneSide(int dx, CLayoutRects &target, bool left)
{
    m_boxOutline.AbsorbOneSideInto(target, dx, left);
    if (!m_branchOutline.IsEmpty())
        m_branchOutline.AbsorbOneSideInto(target, dx, left);
}

void CLayoutMaker::MoveOutlinesApart(int dx, int dy, CLayoutRects &boxes, CLayoutRects &branches)
{
    m_boxOutline.AbsorbInto(boxes, dx, dy);
    if (!m_branchOutline.IsEmpty())
        m_branchOutline.AbsorbInto(branches, dx, dy);
}

int CLayoutMaker::PlaceOutlinesRightOf(CLayoutMaker &maker, CLayoutRects &target, int gap,
                                       bool release)
{
    int shift = 0;
    maker.m_boxOutline.DistanceFrom(target, shift, gap);
    if (!maker.m_branchOutline.IsEmpty())
        maker.m_branchOutline.DistanceFrom(target, shift, maker.GroupDistance());
    maker.MoveOutlinesInto(shift, 0, target, release);
    return shift;
}

int CLayoutMaker::PlaceOutlinesRightOf(CLayoutMaker &maker, CMakerOutline &target, int gap,
                                       bool release)
{
    int shift = 0;
    target.Distance(maker.m_boxOutline, shift, gap);
    if (!maker.m_branchOutline.IsEmpty())
        target.Distance(maker.m_branchOutline, shift, maker.GroupDistance());
    maker.MoveOutlinesInto(shift, 0, target, release);
    return shift;
}

void CLayoutMaker::TakeOutlines(CLayoutMaker &maker, bool release)
{
    maker.MoveOutlinesInto(0, 0, m_boxOutline, release);
}

void CLayoutMaker::TakeOutlinesAsBranch(CLayoutMaker &maker, bool release)
{
    maker.MoveOutlinesInto(0, 0, m_branchOutline, release);
}

void CLayoutMaker::TakeBoxOutline(CLayoutRects &outline, bool release)
{
    if (release)
        m_boxOutline.Absorb(outline);
    else
        m_boxOutline.Add(outline);
}

void CLayoutMaker::TakeBranchOutline(CLayoutRects &outline, bool release)
{
    if (release)
        m_branchOutline.Absorb(outline);
    else
        m_branchOutline.Add(outline);
}

} // namespace kvx::nsLayout
