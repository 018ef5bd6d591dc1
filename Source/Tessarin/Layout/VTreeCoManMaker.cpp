#include "Tessarin/Layout/VTreeCoManMaker.h"

#include "Tessarin/Layout/FreeFormMaker.h"
#include "Tessarin/Layout/LayoutContext.h"
#include "Tessarin/Layout/LayoutInterfaces.h"

#include <algorithm>

namespace kvx::nsLayout {

namespace {
constexpr int leastBottomSpacing = 14; ///< 7/72 inch between the bar and the co-manager
} // namespace

CVTreeCoManMaker::CVTreeCoManMaker(IContour *contour, CLayoutArena &arena)
    : CVTreeMaker(contour, 20, arena)
{
    rows = 1;
}

void CVTreeCoManMaker::Prepare()
{
    CLayoutMaker::Prepare();
    m_candidate = false;
    // A tree built again has its co-manager apart already.
    if (!coManager && m_children.size() > 2) {
        coManager = m_children.front();
        m_children.erase(m_children.begin());
        // An up-drill index of 0 now names the co-manager (see Measure).
        if (upDrillIndex() > 0)
            setUpDrillIndex(upDrillIndex() - 1);
    }
    m_leading = 0;
    m_normalEnd = ChildCount();
    rows = std::uint8_t(std::min(1, m_normalEnd));
    clearDemoteAnchors();
}

void CVTreeCoManMaker::Measure()
{
    const bool drillOnCoManager = coManager && upDrillIndex() == 0;
    if (coManager)
        setUpDrillIndex(-1);
    CVTreeMaker::Measure();
    if (drillOnCoManager)
        SetTopSpacing(
            std::max(TopSpacing(), ToUnits(Context()->m_drillSize.cy) - BottomAllowance().cy));
    setBottomSpacing(std::max(BottomSpacing(), leastBottomSpacing));
    if (BottomAllowance().cx != 0)
        editSpacing().bottomAllowance.cx = 0;
}

void CVTreeCoManMaker::Arrange(CLayoutInfo *info)
{
    CVTreeMaker::Arrange(info);
    if (!coManager || m_children.empty())
        return;
    const CRect stretched{m_children.front()->ConnectionPoint().x, m_stemEnd,
                          m_children.back()->ConnectionPoint().x,
                          m_branchOutline.Rect().bottom + BottomSpacing()};
    // The contour hears its new size in the chart's orientation (the place is stored later),
    // so that its shape answers fit the box the maker now has.
    CRect chart = stretched;
    switch (Context()->m_orientation) {
    case 1: chart = {stretched.top, stretched.left, stretched.bottom, stretched.right}; break;
    case 2: chart = {-stretched.bottom, stretched.left, -stretched.top, stretched.right}; break;
    case 3: chart = {stretched.left, -stretched.bottom, stretched.right, -stretched.top}; break;
    default: break;
    }
    coManager->Contour()->Extents(ToInches(chart.left), ToInches(chart.top), ToInches(chart.right),
                                  ToInches(chart.bottom));
    coManager->ForgetCrossWidth();
    coManager->Reshape(stretched);
    coManager->Layout(nullptr);
    // Moved first, so that its outlines join the branch where the co-manager stands.
    coManager->Offset(m_connect.x - coManager->ConnectionPoint().x,
                      m_stemEnd - coManager->BoxRect().top, true);
    coManager->MoveOutlinesInto(0, 0, m_branchOutline, true);
}

void CVTreeCoManMaker::StretchTo(int height)
{
    const int amount = m_box.top + height - m_boxOutline.Rect().bottom;
    CVTreeMaker::StretchTo(height);
    if (coManager && amount > 0)
        coManager->Offset(0, amount, true);
}

void CVTreeCoManMaker::InsertAboveChildren(CLayoutRects &outline, bool release)
{
    const int height = outline.IsEmpty() ? 0 : int(outline.Rect().height());
    CVTreeMaker::InsertAboveChildren(outline, release);
    if (coManager && height > 0)
        coManager->Offset(0, height, true);
}

void CVTreeCoManMaker::CollectEdge(int lastDepth, int depth, std::vector<CLayoutMaker *> &list,
                                   bool fromRight)
{
    if (!coManager) {
        CVTreeMaker::CollectEdge(lastDepth, depth, list, fromRight);
        return;
    }
    PushPending();
    if (m_assistant)
        m_assistant->CollectEdge(lastDepth, depth, list, fromRight);
    if (int(list.size()) == depth)
        list.push_back(coManager);
    if (depth < lastDepth)
        coManager->CollectEdge(lastDepth, depth + 1, list, fromRight);
}

void CVTreeCoManMaker::joinFromBelow(CLayoutMaker &child, bool outermost, double nextX,
                                     double upperY, double lowerY)
{
    const bool hidden = child.Kind() == kHidden;
    CFreeFormMaker *freeForm = static_cast<CFreeFormMaker *>(child.AsFreeFormMaker());
    const bool onLeft = child.ConnectionPoint().x <= m_bottomPoint.x;
    auto both = [](ISegment *segment) {
        if (segment) {
            segment->StartCap(capRound);
            segment->EndCap(capRound);
        }
    };
    if (freeForm) {
        freeForm->AddLeaveSides(6);
        freeForm->SetSidePair(onLeft ? 2 : 4, 1);
        if (ISegment *segment = NewSegment(1, freeForm)) {
            segment->Segment(child.CentrePt().x, child.CentrePt().y, child.TopPt().x,
                             child.TopPt().y);
            both(segment);
            segment->LineCond(child.Contour(), nullptr);
            m_pending = segment;
        }
    }
    if (hidden || freeForm) {
        if (ISegment *segment = NewSegment(freeForm ? 1 : 6, &child)) {
            segment->Segment(child.TopPt().x, child.TopPt().y, child.CentrePt().x,
                             child.CentrePt().y);
            both(segment);
            m_pending = segment;
        }
    }
    const bool dropsAlone = hidden && !outermost && (!onLeft || !freeForm);
    // The upper drop and the upper bar piece.
    ISegment *previousBar = m_pending;
    ISegment *drop = child.IncomingThrough(this, {child.TopPt().x, upperY}, child.TopPt());
    if (dropsAlone)
        drop = nullptr;
    m_pending = drop;
    if (ISegment *bar = NewSegment(2, &child)) {
        bar->Segment(nextX, upperY, child.TopPt().x, upperY);
        JoinSecondChain(bar, previousBar);
        m_pending = bar;
    }
    (void)lowerY;
}

void CVTreeCoManMaker::MakeSegments()
{
    if (!coManager) {
        CVTreeMaker::MakeSegments();
        return;
    }
    m_stemEnd = m_bottomPoint.y + TopSpacing() + BottomAllowance().cy;
    coManager->Connect();
    const double upperY = ToInches(m_stemEnd);
    const double lowerY = coManager->BottomPt().y;
    const double centreX = CentrePt().x;
    const int count = ChildCount();
    int inner = 0;
    while (inner < count && m_children[size_t(inner)]->ConnectionPoint().x <= m_bottomPoint.x)
        ++inner;
    std::vector<int> order;
    for (int i = 0; i < inner; ++i)
        order.push_back(i);
    for (int i = count - 1; i >= inner; --i)
        order.push_back(i);
    auto nextXOf = [&](size_t at, bool lower) {
        // The next child towards the middle on the same side, or the superior.
        if (at + 1 < order.size()) {
            const int here = order[at], next = order[at + 1];
            const bool sameSide = (here < inner) == (next < inner);
            if (sameSide) {
                const CLayoutMaker &n = *m_children[size_t(next)];
                return lower ? n.BottomPt().x : n.CentrePt().x;
            }
        }
        return centreX;
    };
    const bool coManagerHidden = coManager->Kind() == kHidden;
    // Behind a hidden co-manager the chains wait for the stem: they show when it does, so
    // that no shown stem ends at a bar that stays hidden.
    std::vector<ISegment *> waiting;
    auto closeChain = [&]() {
        ISegment *chain = TakePending();
        if (!coManagerHidden)
            ShowChain(chain);
        else if (chain)
            waiting.push_back(chain);
    };
    // Upper part: the drops from the bar to each child.
    for (size_t at = 0; at < order.size(); ++at) {
        CLayoutMaker &child = *m_children[size_t(order[at])];
        const bool outermost = at == 0 || (order[at] < inner) != (order[at - 1] < inner);
        joinFromBelow(child, outermost, nextXOf(at, false), upperY, lowerY);
        if (at + 1 == order.size() || (order[at] < inner) != (order[at + 1] < inner))
            closeChain();
    }
    // Lower part: from each child's bottom down to the co-manager's bottom edge.
    for (size_t at = 0; at < order.size(); ++at) {
        CLayoutMaker &child = *m_children[size_t(order[at])];
        const bool hidden = child.Kind() == kHidden;
        const bool freeForm = child.AsFreeFormMaker() != nullptr;
        ISegment *previousBar = m_pending;
        if (hidden || freeForm) {
            if (ISegment *segment = NewSegment(freeForm ? 4 : 6, &child)) {
                segment->Segment(child.CentrePt().x, child.CentrePt().y, child.BottomPt().x,
                                 child.BottomPt().y);
                segment->StartCap(capRound);
                segment->EndCap(capRound);
                m_pending = segment;
            }
        }
        if (ISegment *drop = NewSegment(4, &child)) {
            drop->Segment(child.BottomPt().x, child.BottomPt().y, child.BottomPt().x, lowerY);
            drop->StartCap(capRound);
            drop->LineCond(child.Contour(), nullptr);
            m_pending = drop;
        }
        if (ISegment *bar = NewSegment(5, &child)) {
            bar->Segment(nextXOf(at, true), lowerY, child.BottomPt().x, lowerY);
            JoinSecondChain(bar, previousBar);
            m_pending = bar;
        }
        if (at + 1 == order.size() || (order[at] < inner) != (order[at + 1] < inner))
            closeChain();
    }
    // Also shown for the co-subordinates' own lines when the co-manager is hidden and brings
    // no chain of its own: they would otherwise stay hidden under a superior box.
    const bool show =
        coManager->Kind() == kBox || coManager->Pending() != nullptr || !waiting.empty();
    if (coManagerHidden) {
        if (ISegment *segment = coManager->NewSegment(6, nullptr)) {
            segment->Segment(coManager->TopPt().x, coManager->TopPt().y,
                             coManager->CentrePt().x, coManager->CentrePt().y);
            segment->StartCap(capRound);
            segment->EndCap(capRound);
            coManager->SetPending(segment);
        }
    }
    m_pending = coManager->TakePending();
    if (ISegment *stem = NewSegment(0, nullptr)) {
        stem->Segment(BottomPt().x, BottomPt().y, BottomPt().x, upperY);
        stem->StartCap(capRound);
        stem->AutoSArw(m_kind != kGroup);
        for (ISegment *chain : waiting)
            JoinSecondChain(stem, chain);
        m_pending = stem;
    }
    FinishSegments(show);
}

} // namespace kvx::nsLayout
