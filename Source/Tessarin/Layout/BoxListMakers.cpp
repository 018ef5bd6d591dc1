#include "Tessarin/Layout/BoxListMakers.h"

#include "Tessarin/Layout/FreeFormMaker.h"
#include "Tessarin/Layout/LayoutArena.h"
#include "Tessarin/Layout/LayoutContext.h"
#include "Tessarin/Layout/LayoutInterfaces.h"

#include <algorithm>

namespace kvx::nsLayout {

CBoxListMaker::CBoxListMaker(IContour *contour, int code, CLayoutArena &arena)
    : CLayoutMaker(contour, code, arena)
{}

void CBoxListMaker::Prepare()
{
    CLayoutMaker::Prepare();
    // The line leaves a real box a little inside the edge its column stands beside.
    if (!IsCentered() && m_kind == kBox) {
        const int w = int(m_box.width()), h = int(m_box.height());
        const int inset = std::max(std::min(w, h) / 4, w / 16);
        m_bottomPoint.x = IsLeft() ? m_box.right - inset : m_box.left + inset;
    }
    m_candidate = false;
}

bool CBoxListMaker::ApplyStyles()
{
    CLayoutMaker::ApplyStyles();
    for (CLayoutMaker *child : m_children)
        child->Contour()->ClearAutoHeight();
    return false;
}

void CBoxListMaker::Measure()
{
    CLayoutMaker::Measure();
    // The list hangs from the whole spacing above it: no gap above the first box.
    m_savedBottomSpacing = BottomSpacing();
    SetTopSpacing(TopSpacing() + m_savedBottomSpacing);
    setBottomSpacing(0);
}

int CBoxListMaker::frameBorder(bool frame) const
{
    double width = 0;
    m_contour->BorderWidth(width, frame);
    return std::max(0, ToUnits(width));
}

bool CBoxListMaker::arrangeColumn()
{
    if (m_children.empty())
        return false;
    PushPending();
    int overhang = 0;
    for (const CLayoutMaker *child : m_children) {
        const int left = child->OutlineLeft(true), right = child->OutlineRight(true);
        if (IsCentered())
            overhang = std::max(overhang, child->ConnectionPoint().x - left);
        else if (IsLeft())
            overhang = std::max(overhang, right - child->BoxOutline().Rect().right);
        else
            overhang = std::max(overhang, child->BoxOutline().Rect().left - left);
    }
    const int indent = overhang + HSpacing();
    const int x = IsCentered()
                      ? m_bottomPoint.x
                      : (IsLeft() ? m_bottomPoint.x - HSpacing() : m_bottomPoint.x + HSpacing());
    const int drill = ToUnits(Context()->m_drillSize.cy);
    // Of the stacked column only its rectangle is read (the frame, or the superior's list,
    // takes the outline's place once the column stands): the children's outlines give it
    // their rectangles and are released, and no bound is built only to be dropped.
    CRect column = m_branchOutline.Rect();
    bool held = !m_branchOutline.IsEmpty();
    auto unite = [&column, &held](const CRect &r) {
        column = !held ? r
                       : CRect{std::min(column.left, r.left), std::min(column.top, r.top),
                               std::max(column.right, r.right), std::max(column.bottom, r.bottom)};
        held = true;
    };
    auto take = [&unite](CMakerOutline &outline, int dx, int dy) {
        if (outline.IsEmpty())
            return;
        const CRect &r = outline.Rect();
        unite({r.left + dx, r.top + dy, r.right + dx, r.bottom + dy});
        outline.ReleaseSegments();
    };
    bool previousBranch = false;
    for (int i = 0; i < ChildCount(); ++i) {
        CLayoutMaker &child = *m_children[size_t(i)];
        int top = 0, gap = 0;
        if (i == 0) {
            top = m_bottomPoint.y + TopSpacing() + BottomAllowance().cy;
            gap = BottomSpacing();
        } else {
            top = column.bottom;
            gap = VSpacing() + child.SideAllowance().cy;
            if (previousBranch)
                gap = std::max(gap, GroupDistance());
        }
        if (i == upDrillIndex() && gap < drill)
            gap = drill;
        unite({x, top, x, top + gap});
        const CRect &box = child.BoxRect();
        const int dy = top + gap - child.BoxOutline().Rect().top;
        int dx = 0;
        if (IsCentered())
            dx = m_bottomPoint.x - (box.left + int(box.width()) / 2);
        else if (IsLeft())
            dx = m_bottomPoint.x - indent - box.right;
        else
            dx = m_bottomPoint.x + indent - box.left;
        previousBranch = child.HasBranchOutline();
        take(child.EditBoxOutline(), dx, dy);
        take(child.EditBranchOutline(), dx, dy);
        child.Offset(dx, dy, true);
    }
    m_branchOutline.SetRect(column);
    return true;
}

void CBoxListMaker::frameColumn()
{
    const int b = frameBorder(true);
    const int c = IsCentered() ? 0 : (IsLeft() ? -b : b);
    for (CLayoutMaker *child : m_children)
        child->Offset(c, b, true);
    m_branchOutline.Offset(c, b);
    const CRect &inside = m_branchOutline.Rect();
    const CRect frame{inside.left - b, inside.top - b, inside.right + b, inside.bottom + b};
    m_listWidth = int(frame.width());
    m_listHeight = int(frame.height());
    m_frameOffset = frame.left - m_bottomPoint.x;
    m_branchOutline.SetRect(frame);
    if (!IsCentered()) {
        const int middle = frame.top + m_listHeight / 2;
        if (IsLeft())
            m_branchOutline.AddRect({frame.right, frame.top, m_bottomPoint.x, middle});
        else
            m_branchOutline.AddRect({m_bottomPoint.x, frame.top, frame.left, middle});
    }
    m_branchOutline.AddRect({m_bottomPoint.x, m_bottomPoint.y, m_bottomPoint.x, frame.top});
}

void CBoxListMaker::Arrange(CLayoutInfo *)
{
    if (arrangeColumn())
        frameColumn();
}

CDRect CBoxListMaker::GetGroupRect() const
{
    const double left = ToInches(m_bottomPoint.x + m_frameOffset);
    const double bottom = ToInches(m_branchOutline.Rect().bottom);
    return {left, bottom - ToInches(m_listHeight), left + ToInches(m_listWidth), bottom};
}

void CBoxListMaker::makeListSegments()
{
    if (m_children.empty())
        return;
    const double x = BottomPt().x;
    const double barY =
        ToInches(m_bottomPoint.y + TopSpacing() - m_savedBottomSpacing + BottomAllowance().cy);
    const double frameTop = ToInches(m_bottomPoint.y + TopSpacing() + BottomAllowance().cy);
    ISegment *toFrame = NewSegment(1, m_children.front());
    if (toFrame) {
        toFrame->LineCond(m_children.front()->Contour(), nullptr);
        for (size_t i = 1; i < m_children.size(); ++i)
            toFrame->NextCond(m_children[i]->Contour(), nullptr);
        toFrame->EndCap(capRound);
        toFrame->AutoEArw(true);
        m_pending = toFrame;
    }
    double stemEnd = barY;
    if (IsCentered()) {
        if (toFrame)
            toFrame->Segment(x, barY, x, frameTop);
    } else {
        const double middle = frameTop + ToInches(m_listHeight / 2);
        const double side = ToInches(IsLeft() ? -HSpacing() : HSpacing());
        if (toFrame)
            toFrame->Segment(x, middle, x + side, middle);
        if (ISegment *down = NewSegment(2, nullptr)) {
            down->Segment(x, barY, x, middle);
            m_pending = down;
        }
    }
    if (ISegment *stem = NewSegment(0, nullptr)) {
        stem->Segment(x, m_stemFromOwner ? m_stemTop : BottomPt().y, x, stemEnd);
        stem->StartCap(capRound);
        stem->AutoSArw(m_kind != kGroup);
        m_pending = stem;
    }
}

void CBoxListMaker::connectFreeFormChildren()
{
    for (CLayoutMaker *child : m_children) {
        auto *freeForm = static_cast<CFreeFormMaker *>(child->AsFreeFormMaker());
        if (!freeForm)
            continue;
        freeForm->AddLeaveSides(CFreeFormMaker::sLeft | CFreeFormMaker::sRight);
        freeForm->SetSidePair(IsLeft() ? CFreeFormMaker::sRight : CFreeFormMaker::sLeft,
                              CFreeFormMaker::sTop);
        ISegment *saved = TakePending();
        // Routed from the list's stem, where the line to the frame leaves it: a box placed
        // freely stands outside the frame.
        const CDPoint from{BottomPt().x, ToInches(m_bottomPoint.y + TopSpacing() -
                                                  m_savedBottomSpacing + BottomAllowance().cy)};
        if (ISegment *own = child->IncomingThrough(this, from, child->TopPt())) {
            own->StartCap(capRound);
            own->EndCap(capRound);
            // Seen at once from a real box; from a group or a hidden box there is no line
            // above it to meet.
            if (m_kind == kBox)
                ShowChain(own);
        }
        m_pending = saved;
    }
}

void CBoxListMaker::MakeSegments()
{
    makeListSegments();
    int style = 0;
    m_contour->BorderStyle(style, true);
    // A frame without a border line leaves its connector unseen.
    FinishSegments(style != 0);
    connectFreeFormChildren();
}

int CBoxListMaker::widenBox(CLayoutMaker &maker, const CRect &rect, CLayoutInfo *info)
{
    const CRect box = maker.BoxRect();
    if (box.width() >= rect.width())
        return 0;
    const int orientation = maker.Context()->m_orientation;
    IContour *contour = maker.Contour();
    if (orientation == 0 || orientation == 3)
        contour->GrowWidth(ToInches(int(rect.width())), info);
    else
        contour->GrowHeight(ToInches(int(rect.width())), info);
    double w = 0, h = 0;
    contour->AdjustedSize(w, h);
    const int height = ToUnits(orientation == 0 || orientation == 3 ? h : w);
    const int lower = std::max(0, int(box.height()) - std::max(0, height));
    const CRect &outer = maker.OuterRect();
    const CRect wide{rect.left, box.top, rect.right, box.bottom - lower};
    const CRect wideOuter{outer.left - (box.left - rect.left), outer.top,
                          outer.right + (rect.right - box.right), outer.bottom - lower};
    maker.SetBox(wide, wideOuter);
    maker.EditBoxOutline().SetRect(wide);
    return lower;
}

// ---- the superior and its list in one frame ------------------------------------------------

CBoxListSuperiorMaker::CBoxListSuperiorMaker(IContour *contour, int code, CLayoutArena &arena)
    : CBoxListMaker(contour, code, arena)
{
    SetSuperiorCount(1);
}

void CBoxListSuperiorMaker::Measure()
{
    m_listHeight = 0;
    CBoxListMaker::Measure();
}

void CBoxListSuperiorMaker::Arrange(CLayoutInfo *)
{
    if (!arrangeColumn())
        return;
    const CRect list = m_branchOutline.Rect();
    m_listHeight = int(list.height());
    m_branchOutline.SetRect({list.left, m_bottomPoint.y, list.right, list.bottom});
}

void CBoxListSuperiorMaker::LaidOut(CLayoutInfo *info)
{
    // After the assistants: the frame holds them too, and the superior spans it all.
    if (m_children.empty() || m_branchOutline.IsEmpty())
        return;
    PushPending();
    const CRect branch = m_branchOutline.Rect();
    const int bw = frameBorder(false);
    m_listWidth = bw;
    CRect rect{branch.left - bw, branch.top, branch.right + bw, branch.bottom + bw};
    const CRect &boxOutline = m_boxOutline.Rect();
    rect.left = std::min(rect.left, boxOutline.left);
    rect.right = std::max(rect.right, boxOutline.right);
    m_branchOutline.SetRect(rect);
    const int lower = widenBox(*this, rect, info);
    m_connect.y = std::min(m_connect.y, m_box.bottom);
    if (lower > 0) {
        m_branchOutline.Offset(0, -lower);
        for (CLayoutMaker *child : m_children)
            child->Offset(0, -lower, true);
        if (m_assistant)
            m_assistant->Offset(0, -lower, true);
        m_bottomPoint.y -= lower;
    }
}

int CBoxListSuperiorMaker::GetGroupBorder() const
{
    return m_assistant || !m_children.empty() ? 3 : 0;
}

CDRect CBoxListSuperiorMaker::GetGroupRect() const
{
    const CRect &branch = m_branchOutline.Rect();
    return {ToInches(branch.left), ToInches(m_box.top), ToInches(branch.right),
            ToInches(branch.bottom)};
}

void CBoxListSuperiorMaker::MakeSegments()
{
    if (m_children.empty()) {
        FinishSegments(true);
        return;
    }
    const CRect &branch = m_branchOutline.Rect();
    const int bw = m_listWidth;
    const double y =
        ToInches(branch.bottom - bw - m_listHeight) - ToInches(TopSpacing() + BottomSpacing()) / 2;
    // The separator between the superior and its list runs inside the frame.
    ISegment *separator = NewSegment(0, nullptr);
    if (separator) {
        separator->Segment(ToInches(branch.left + bw), y, ToInches(branch.right - bw), y);
        separator->LineCond(m_contour, nullptr);
        separator->StartCap(capRound);
        separator->EndCap(capRound);
        m_pending = separator;
    }
    int style = 0;
    m_contour->BorderStyle(style, false);
    // A superior without a border line of its own is drawn by its frame alone.
    if (style == 0 && m_kind == kBox)
        m_kind = kGroup;
    FinishSegments(true);
    connectFreeFormChildren();
}

} // namespace kvx::nsLayout
