#include "Tessarin/Layout/OneColumnMakers.h"

#include "Tessarin/Layout/FreeFormMaker.h"
#include "Tessarin/Layout/LayoutArena.h"
#include "Tessarin/Layout/LayoutContext.h"
#include "Tessarin/Layout/LayoutInterfaces.h"
#include "Tessarin/Layout/MadeSegmentEnds_p.h"

#include <algorithm>

namespace kvx::nsLayout {

COneColumnMaker::COneColumnMaker(IContour *contour, int style, CLayoutArena &arena)
    : CLayoutMaker(contour, style, arena)
{}

int COneColumnMaker::LineX() const
{
    if (!IsCentered())
        return m_bottomPoint.x;
    return IsLeft() ? m_bottomPoint.x + indent : m_bottomPoint.x - indent;
}

void COneColumnMaker::Prepare()
{
    CLayoutMaker::Prepare();
    if (IsCentered() || m_kind != kBox)
        return;
    const int w = m_box.width(), h = m_box.height();
    int inset = std::max(std::min(w, h) / 4, w / 16);
    if (IsOutermost()) {
        double width = 0;
        m_contour->ConnectorWidth(width);
        inset = ToUnits(width / 2);
    }
    m_bottomPoint.x = IsLeft() ? m_box.right - inset : m_box.left + inset;
}

void COneColumnMaker::Arrange(CLayoutInfo *)
{
    arrangeColumn();
}

void COneColumnMaker::arrangeColumn()
{
    const int count = ChildCount();
    if (count == 0)
        return;
    const bool centred = IsCentered(), left = IsLeft();
    int overhang = 0;
    for (int i = 0; i < count; ++i) {
        const CLayoutMaker &child = *m_children[size_t(i)];
        const bool both = !(i == count - 1 && LineEndsAtLastChild());
        const int reach = centred ? (left ? child.OutlineRight(both) - child.ConnectionPoint().x
                                          : child.ConnectionPoint().x - child.OutlineLeft(both))
                          : left ? child.OutlineRight(both) - child.BoxRect().right
                                 : child.BoxRect().left - child.OutlineLeft(both);
        overhang = std::max(overhang, reach);
    }
    indent = overhang + HSpacing();
    int cursor = 0, lineTop = 0;
    for (int i = 0; i < count; ++i) {
        CLayoutMaker &child = *m_children[size_t(i)];
        // Each child's part of the column (the line's gap above it, its stub band and its
        // outlines) is gathered apart and then joined below what stands: a splice.
        CLayoutRects piece(&m_arena->Pool());
        m_piece = &piece;
        AddLinePieces(child, i == 0, cursor);
        m_piece = nullptr;
        if (i == 0)
            lineTop = m_pieceTop;
        const CRect &box = child.BoxRect();
        const int dy = cursor - child.BoxOutline().Rect().top;
        const int dx = centred ? m_bottomPoint.x - (box.left + box.width() / 2)
                       : left  ? m_bottomPoint.x - indent - box.right
                               : m_bottomPoint.x + indent - box.left;
        child.MoveOutlinesInto(dx, dy, piece, true);
        child.Offset(dx, dy, true);
        m_branchOutline.Absorb(piece);
    }
    // The line along the children's heights: on its own side nothing of the column reaches
    // past it, so it goes into that side's bound alone.
    const int line = LineX();
    m_branchOutline.AddSide({line, lineTop, line, cursor}, !left);
}

void COneColumnMaker::AddLinePieces(CLayoutMaker &child, bool first, int &cursor)
{
    CLayoutRects &piece = m_piece ? *m_piece : m_branchOutline.Full();
    const int x = m_bottomPoint.x;
    const int drill = ToUnits(Context()->m_drillSize.cy);
    const bool upDrill = child.Index() == upDrillIndex() && upDrillIndex() >= 0;
    const int line = LineX();
    int top = 0;
    if (first) {
        const int stemEnd = m_bottomPoint.y + TopSpacing() + BottomAllowance().cy;
        piece.AddRect({x, m_bottomPoint.y, x, stemEnd});
        int gap = BottomSpacing();
        if (upDrill)
            gap = std::max(gap, drill);
        piece.AddRect({x, stemEnd, x, stemEnd + gap});
        m_pieceTop = stemEnd;
        top = stemEnd + gap;
        piece.AddRect({line, stemEnd, line, top});
    } else {
        const CLayoutMaker &previous = *m_children[size_t(child.Index() - 1)];
        int gap = VSpacing() + child.SideAllowance().cy;
        if (previous.HasBranchOutline())
            gap = std::max(gap, GroupDistance());
        if (upDrill)
            gap = std::max(gap, drill);
        const int bottom = m_branchOutline.Rect().bottom;
        top = bottom + gap;
        // The line through the gap; along the previous child it is added once at the end.
        piece.AddRect({line, bottom, line, top});
        m_pieceTop = top;
    }
    const int connectY = top + child.ConnectionPoint().y - child.BoxOutline().Rect().top;
    if (IsLeft() == IsCentered())
        piece.AddRect({x, top, x + indent, connectY});
    else
        piece.AddRect({x - indent, top, x, connectY});
    cursor = top;
}

void COneColumnMaker::MakeSegments()
{
    if (auto *freeForm = static_cast<CFreeFormMaker *>(FreeFormMaker()))
        freeForm->RemoveArrivalSides(CFreeFormMaker::sBottom);
    makeColumnSegments(false);
}

bool COneColumnMaker::makeColumnSegments(bool fromOwner)
{
    const int count = ChildCount();
    const bool group = m_kind == kGroup;
    const bool left = IsLeft();
    const bool noStem = fromOwner && TopSpacing() + BottomAllowance().cy == 0;
    const double lineX = ToInches(LineX() - m_bottomPoint.x) + BottomPt().x;
    // Heights from the bottom point the column was arranged from (an assistant block above
    // the children moved it since); the stem starts at the box's own bottom point.
    const double stemEnd = ToInches(m_bottomPoint.y + TopSpacing() + BottomAllowance().cy);
    if (count == 0) {
        FinishSegments(true);
        return false;
    }
    const std::uint64_t shape = columnSegmentsShape(count, fromOwner, noStem);
    if (shape != 0 && placeMadeColumnSegments(shape, count, noStem, lineX, stemEnd))
        return true;
    ISegment *top = nullptr, *firstStub = nullptr, *firstLower = nullptr;
    for (int i = count - 1; i >= 0; --i) {
        CLayoutMaker &child = *m_children[size_t(i)];
        if (auto *freeForm = static_cast<CFreeFormMaker *>(child.AsFreeFormMaker())) {
            int sides = CFreeFormMaker::sLeft | CFreeFormMaker::sRight;
            int first = left ? CFreeFormMaker::sLeft : CFreeFormMaker::sRight;
            int second = left ? CFreeFormMaker::sRight : CFreeFormMaker::sLeft;
            if (i == count - 1 && !IsAssistant()) {
                sides |= CFreeFormMaker::sBottom;
                first = CFreeFormMaker::sBottom;
                second = CFreeFormMaker::sTop;
            }
            freeForm->AddLeaveSides(sides);
            freeForm->SetSidePair(first, second);
        }
        ISegment *below = m_pending;
        ISegment *const lower = below; // the line below this child, or the chain it continues
        const CDPoint side = left ? child.RightPt() : child.LeftPt();
        ISegment *stub = child.IncomingThrough(this, {lineX, side.y}, side);
        if (i == 0) {
            firstStub = stub;
            firstLower = lower;
        }
        if (stub && !stub->PrevSegment()) {
            // A stub that brings no chain of its own continues the line below.
            stub->PrevSegment(below);
            below = nullptr;
        }
        m_pending = stub;
        ISegment *piece = nullptr;
        if (!(i == 0 && noStem))
            piece = NewSegment(2, &child);
        if (piece) {
            const double from = i == 0 ? stemEnd : m_children[size_t(i - 1)]->CentrePt().y;
            piece->Segment(lineX, from, lineX, child.CentrePt().y);
            JoinSecondChain(piece, below);
            // The piece carries the lines to this child and to all below it.
            ShareLineCond(piece, {stub, lower});
            top = piece;
            m_pending = piece;
        } else if (stub) {
            JoinSecondChain(stub, below);
        } else {
            m_pending = below;
        }
    }
    if (IsCentered()) {
        if (ISegment *across = NewSegment(3, m_children[0])) {
            across->Segment(lineX, stemEnd, BottomPt().x, stemEnd);
            ShareLineCond(across, {top});
            m_pending = across;
        }
    }
    const double stemTo = noStem ? m_children[0]->CentrePt().y : stemEnd;
    ISegment *const above = m_pending;
    if (ISegment *stem = NewSegment(0, nullptr)) {
        stem->Segment(BottomPt().x, BottomPt().y, BottomPt().x, stemTo);
        stem->AutoSArw(!group);
        stem->StartCap(capRound);
        // Down to the column's line, or straight on to the first child's stub.
        if (noStem)
            ShareLineCond(stem, {firstStub, firstLower});
        else
            ShareLineCond(stem, {above});
        m_pending = stem;
    }
    FinishSegments(true);
    if (shape != 0)
        m_contour->NoteSegmentsMade(shape);
    return false;
}

std::uint64_t COneColumnMaker::columnSegmentsShape(int count, bool fromOwner, bool noStem) const
{
    // As a tree's (CVTreeMaker::segmentsShape): within one styles epoch a column of boxes
    // outside every free-form maker makes the same segments, chains and answers from the
    // same children, the same chain below and the same choices. A box shows its column's
    // chain; an assistants' block, a group by now, continues its owner's chain and hands
    // the column's back to the owner.
    const bool continues = fromOwner && m_kind == kGroup;
    if ((m_kind != kBox && !continues) || (m_pending && !continues) ||
        m_arena->HasFinishingMakers())
        return 0;
    const std::uint64_t choices = (std::uint64_t(std::uint8_t(m_style)) << 8) |
                                  (std::uint64_t(m_kind) << 4) | (IsCentered() ? 4u : 0u) |
                                  (IsLeft() ? 2u : 0u) | (noStem ? 1u : 0u);
    std::uint64_t shape = MixMadeShape((std::uint64_t(std::uint32_t(count)) << 32) ^ choices);
    shape = MixMadeShape(shape ^ reinterpret_cast<std::uintptr_t>(m_contour));
    shape = MixMadeShape(shape ^ reinterpret_cast<std::uintptr_t>(m_pending));
    return MadeShapeWithChildren(*this, count, shape);
}

bool COneColumnMaker::placeMadeColumnSegments(std::uint64_t shape, int count, bool noStem,
                                              double lineX, double stemEnd)
{
    const bool centred = IsCentered();
    const int made = 2 * count - (noStem ? 1 : 0) + (centred ? 1 : 0) + 1;
    if (!m_contour->SegmentsMadeAlike(shape, made))
        return false;
    // The segments in the order makeColumnSegments lists them, each given the ends it
    // computes, from the same points in the same way.
    CMadeSegmentEnds::SBlock block;
    CMadeSegmentEnds ends(*m_contour, block);
    const bool left = IsLeft();
    for (int i = count - 1; i >= 0; --i) {
        const CLayoutMaker &child = *m_children[size_t(i)];
        const CDPoint side = left ? child.RightPt() : child.LeftPt();
        ends.Add(lineX, side.y, side.x, side.y);
        if (!(i == 0 && noStem)) {
            const double from = i == 0 ? stemEnd : m_children[size_t(i - 1)]->CentrePt().y;
            ends.Add(lineX, from, lineX, child.CentrePt().y);
        }
    }
    if (centred)
        ends.Add(lineX, stemEnd, BottomPt().x, stemEnd);
    const double stemTo = noStem ? m_children[0]->CentrePt().y : stemEnd;
    ends.Add(BottomPt().x, BottomPt().y, BottomPt().x, stemTo);
    ends.Finish();
    if (m_kind == kBox) {
        // The chain was shown by the making that left it.
        m_pending = nullptr;
        return true;
    }
    // The owner's chain the column continues is shown with the column's once the column's
    // is handed back (the column's own was shown by the making that left it, which stops
    // that showing at its first segment); the column's stem stays pending for the owner.
    ShowChain(m_pending);
    m_pending = m_contour->SegmentAt(m_contour->SegmentCount() - 1);
    return true;
}

// ---- lists -------------------------------------------------------------------------------

void COneColumnListMaker::Prepare()
{
    COneColumnMaker::Prepare();
    m_candidate = false;
}

bool COneColumnListMaker::ApplyStyles()
{
    const bool answer = COneColumnMaker::ApplyStyles();
    for (CLayoutMaker *child : m_children) {
        child->Contour()->ClearAutoWidth();
        child->Contour()->ClearAutoHeight();
    }
    return answer;
}

void COneColumnListMaker::Measure()
{
    COneColumnMaker::Measure();
    const int orientation = Context()->m_orientation;
    if (orientation != 1 && orientation != 2)
        return;
    for (CLayoutMaker *child : m_children) {
        double y = 0;
        child->Contour()->TopFieldYPos(y);
        const int field = child->BoxRect().left + ToUnits(y);
        CPoint connect = child->ConnectionPoint();
        if (field < connect.x) {
            connect.x = field;
            child->SetConnectionPoint(connect);
            child->SetBottomPoint({connect.x, child->BottomPoint().y});
        }
    }
}

void COneColumnListMaker::Arrange(CLayoutInfo *info)
{
    const int orientation = Context()->m_orientation;
    const int alignment = Context()->m_alignment;
    for (CLayoutMaker *child : m_children) {
        double topField = 0, bottomField = 0;
        child->Contour()->TopFieldYPos(topField);
        child->Contour()->BtmFieldYPos(bottomField);
        const int t = ToUnits(topField), b = ToUnits(bottomField);
        const CRect &box = child->BoxRect();
        const int y = child->ConnectionPoint().y;
        if (orientation == 0) {
            if (alignment == 1 && y > box.top + t)
                child->SetConnectFromTop(t);
            else if (alignment == 3 && y < box.top + b)
                child->SetConnectFromBottom(box.bottom - box.top - b);
        } else if (orientation == 3) {
            if (alignment == 1 && y < box.top + b)
                child->SetConnectFromTop(box.bottom - box.top - b);
            else if (alignment == 3 && y > box.top + t)
                child->SetConnectFromBottom(t);
        }
    }
    COneColumnMaker::Arrange(info);
}

} // namespace kvx::nsLayout
