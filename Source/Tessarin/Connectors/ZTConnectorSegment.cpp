#include "Tessarin/Connectors/ZTConnectorSegment.h"

#include "Corvalin/Connectors/Connector.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Position/BoxChartView.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XChClamping.h"
#include "Smorvale/Model/XChConnector.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/NodePool_p.h"
#include "Tessarin/Elements/ZTGroupBox.h"

#include <atomic>

namespace kvx {

namespace {
/// How many segments have a line style that is not new (made by the rules' answers or copied
/// from such a segment): few charts' rules give lines a style.
std::atomic<std::size_t> styledSegments{0};

/// The members `members` of the connector's line style.
bool connectorLineStyle(const CConnectorRef &connector, CLineStyle &out, std::int32_t members)
{
    if (!connector)
        return false;
    XPropAuto<CLineStyleProp> line(members);
    if (!connector.GetProp(&line, true))
        return false;
    out = line;
    return true;
}

/// The width of the connector's line into `width` (left alone when the connector answers
/// none; false then), read from the answer itself: every segment a layout places asks it, and
/// a copy of the whole style cost a fifth of the question.
bool connectorLineWidth(const CConnectorRef &connector, double &width)
{
    if (!connector)
        return false;
    XPropAuto<CLineStyleProp> line(CLineStyle::mWidth);
    if (!connector.GetProp(&line, true) || !(line.m_members & CLineStyle::mWidth))
        return false;
    width = line.m_width;
    return true;
}

/// Whether the chart `node`'s box stands in gives no box a line style by its rules (the
/// rules turned off, none, switched off or holding no rule), learnt once in a layout run of
/// the node's chart: the box's rule line is then a new style, as its own question finds. False
/// outside a run, for a node that is no box of the engine's position, or a chart of another
/// class (their boxes ask their rules themselves).
bool rulesGiveNoLine(CZTGroupBox &node)
{
    CZTBox *box = node.AsBox();
    CPosition *position = box ? ExactCast<CPosition>(node.GetXPosition()) : nullptr;
    IElementHost *chart = position ? node.GetChart() : nullptr;
    const std::uint32_t run = chart ? chart->RunState().LayoutRun() : 0;
    if (run == 0)
        return false;
    CChartSegmentTable::CRulesLine &kept = chart->SegmentTable().RulesLine();
    CDataUnknown *chartObject = position->ChartObject();
    if (kept.run == run && kept.chart == chartObject)
        return kept.none;
    box_chart_view::SRulesLook look;
    bool none = false;
    if (box_chart_view::RulesOf(chartObject, &look))
        none = look.GivesNothing();
    kept = {run, chartObject, none};
    return none;
}

/// What the chart's rules give the line of `contour`'s box (none for a contour that is no
/// box of a position); a style they give is left in `out`. The box keeps the answer for its
/// chart's layout run.
CZTGroupBox::ERuleLine contourRuleLineStyle(nsLayout::IContour *contour, const CLineStyle *&out)
{
    CZTGroupBox *node = CZTGroupBox::NodeOf(contour);
    if (!node)
        return CZTGroupBox::ERuleLine::None;
    if (rulesGiveNoLine(*node))
        return CZTGroupBox::ERuleLine::NewStyle;
    return node->RuleLine(out);
}
} // namespace

static_assert(alignof(CZTConnectorSegment) <= CNodeBlocks::blockAlign &&
              sizeof(CZTConnectorSegment) % alignof(CZTConnectorSegment) == 0);
// The slot the node blocks give a segment.
static_assert(sizeof(CZTConnectorSegment) == 128);

void *CZTConnectorSegment::operator new(std::size_t size)
{
    return AllocateChartNode(size, std::align_val_t(alignof(CZTConnectorSegment)));
}

void *CZTConnectorSegment::operator new(std::size_t size, std::align_val_t align)
{
    return AllocateChartNode(size, align);
}

void CZTConnectorSegment::operator delete(void *segment, std::size_t size)
{
    FreeChartNode(segment, size, std::align_val_t(alignof(CZTConnectorSegment)));
}

void CZTConnectorSegment::operator delete(void *segment, std::size_t size, std::align_val_t align)
{
    FreeChartNode(segment, size, align);
}

CZTConnectorSegment::CZTConnectorSegment(CConnectorRef connector)
    : m_connector(connector)
{
    init();
}

CZTConnectorSegment::CZTConnectorSegment(const CDPoint &start, const CDPoint &end)
    : m_start(start)
    , m_end(end)
{
    init();
}

inline void CZTConnectorSegment::noteEnds(bool byConnector)
{
    if (m_tableMark.run == 0)
        return;
    if (IElementHost *chart = GetChart())
        chart->SegmentTable().SetEnds(m_tableMark, this, m_start, m_end, byConnector);
}

void CZTConnectorSegment::noteModelChanged() const
{
    if (m_tableMark.run == 0)
        return;
    if (IElementHost *chart = GetChart())
        chart->SegmentTable().ModelChanged(m_tableMark, this);
}

void CZTConnectorSegment::noteChanged() const
{
    if (m_tableMark.run == 0)
        return;
    if (IElementHost *chart = GetChart())
        chart->SegmentTable().SegmentChanged(m_tableMark);
}

CZTConnectorSegment::CZTConnectorSegment(const CZTConnectorSegment &other)
    : CZTElement(other)
    , nsLayout::ISegment(other)
    , m_connector(other.m_connector)
    , m_prev(other.m_prev)
    , m_start(other.m_start)
    , m_end(other.m_end)
    , m_drawRect(other.m_drawRect)
{
    // The element brought the caps and the flags; the copy has no block and no width noted
    // of its own yet, and is in no table (the mark stays that of a segment never entered).
    m_subclassBytes[1] = 0;
    if (!other.lineStyleNew())
        setLineStyle(other.m_side.block->style);
}

CZTConnectorSegment &CZTConnectorSegment::operator=(const CZTConnectorSegment &other)
{
    if (this == &other)
        return *this;
    // Everything but the table mark, which stays this segment's own; its ends are written
    // into its entry.
    // Its rectangle and flags may change: the table of the chart it was in hears of it. A
    // copy that brings another chart leaves that table: its entry is the old chart's.
    const CChartSegmentTable::CMark mark =
        other.GetChart() == GetChart() ? m_tableMark : CChartSegmentTable::CMark{};
    noteChanged();
    const bool otherModel = m_connector != other.m_connector;
    // The element copies the caps and the flags; the own bits (the block, the style's
    // count) stay this segment's until its style is set below.
    const std::uint8_t own = ownBits();
    CZTElement::operator=(other);
    m_subclassBytes[1] = own;
    nsLayout::ISegment::operator=(other);
    m_prev = other.m_prev;
    m_connector = other.m_connector;
    m_start = other.m_start;
    m_end = other.m_end;
    m_drawRect = other.m_drawRect;
    if (other.lineStyleNew())
        resetLineStyle();
    else
        setLineStyle(other.m_side.block->style);
    setWidthNote(wnNone);
    m_tableMark = mark;
    if (otherModel)
        noteModelChanged();
    noteEnds();
    return *this;
}

CZTConnectorSegment::~CZTConnectorSegment()
{
    if (!lineStyleNew())
        styledSegments.fetch_sub(1, std::memory_order_relaxed);
    if (ownBits() & obBlock)
        delete m_side.block;
}

bool CZTConnectorSegment::NoneStyled()
{
    return styledSegments.load(std::memory_order_relaxed) == 0;
}

void CZTConnectorSegment::setLineStyleNew(bool isNew)
{
    if (isNew == lineStyleNew())
        return;
    m_subclassBytes[1] = std::uint8_t(isNew ? (ownBits() & ~obStyled) : (ownBits() | obStyled));
    if (isNew)
        styledSegments.fetch_sub(1, std::memory_order_relaxed);
    else
        styledSegments.fetch_add(1, std::memory_order_relaxed);
}

void CZTConnectorSegment::Remake(CConnectorRef connector, IElementHost *chart)
{
    // Its rectangle and flags start again: no kept bound of its chart holds. A width noted
    // for another model connector goes.
    noteChanged();
    if (connector != m_connector)
        noteModelChanged();
    remake(connector, chart);
}

void CZTConnectorSegment::remake(CConnectorRef connector, IElementHost *chart)
{
    // The element's state as a new element's.
    CZTElement::SetSelect(false);
    CZTElement::SetEditMode(false);
    SetTessarin(chart);
    m_prev = nullptr;
    m_connector = connector;
    m_start = CDPoint();
    m_end = CDPoint();
    m_drawRect = CDRect();
    resetLineStyle();
    init();
}

void CZTConnectorSegment::init()
{
    startCap() = longCap;
    endCap() = longCap;
    flags() = 0;
    setWidthNote(wnNone);
}

XObj *CZTConnectorSegment::GetXObj()
{
    return m_connector.Object();
}

void CZTConnectorSegment::Offset(CDPoint delta)
{
    OffsetInTurn(&delta, 1);
}

void CZTConnectorSegment::OffsetInTurn(const CDPoint *deltas, int count)
{
    for (int turn = 0; turn < count; ++turn) {
        const CDPoint delta = deltas[turn];
        m_start += delta;
        m_end += delta;
        m_drawRect.OffsetRect(delta);
    }
    noteEnds();
}

void CZTConnectorSegment::offsetByConnector(const CDPoint *deltas, int count,
                                            CChartSegmentTable *table)
{
    for (int turn = 0; turn < count; ++turn) {
        const CDPoint delta = deltas[turn];
        m_start += delta;
        m_end += delta;
        m_drawRect.OffsetRect(delta);
    }
    if (table && m_tableMark.run != 0)
        table->SetEnds(m_tableMark, this, m_start, m_end, true);
}

void CZTConnectorSegment::PrevSegment(ISegment *previous)
{
    m_prev = ExactCast<CZTConnectorSegment>(previous);
}

void CZTConnectorSegment::Segment(double x1, double y1, double x2, double y2)
{
    m_start = {x1, y1};
    m_end = {x2, y2};
    recomputeDrawRect();
    noteEnds();
}

void CZTConnectorSegment::placeTaken(IElementHost *chart, std::uint32_t layoutRun,
                                     std::uint32_t segmentsEpoch, const CDPoint &start,
                                     const CDPoint &end, ETakenEnds ends)
{
    // Segment, recomputeDrawRect and GetLineWidth with the chart's answers given.
    m_start = start;
    m_end = end;
    m_drawRect = CDRect(m_start.x, m_start.y, m_end.x, m_end.y);
    m_drawRect.NormalizeRect();
    const double width = takenWidth(chart, layoutRun, segmentsEpoch);
    m_drawRect.InflateRect(width, width);
    if (m_tableMark.run != 0 && chart && ends != ETakenEnds::Later)
        chart->SegmentTable().SetEnds(m_tableMark, this, m_start, m_end,
                                      ends == ETakenEnds::NotCounted);
}

void CZTConnectorSegment::recomputeDrawRect()
{
    m_drawRect = CDRect(m_start.x, m_start.y, m_end.x, m_end.y);
    m_drawRect.NormalizeRect();
    const double width = GetLineWidth();
    m_drawRect.InflateRect(width, width);
}

void CZTConnectorSegment::Start(double &x, double &y)
{
    x = m_start.x;
    y = m_start.y;
}

void CZTConnectorSegment::End(double &x, double &y)
{
    x = m_end.x;
    y = m_end.y;
}

void CZTConnectorSegment::AutoHide(bool hide)
{
    SetFlags(sfAutoHide, hide);
    if (m_connector)
        m_connector.SetHidden(AutoHide());
}

void CZTConnectorSegment::Begin(ISegment *previous, int startCap, int endCap)
{
    if (startCap)
        this->startCap() = std::int16_t(startCap);
    if (endCap)
        this->endCap() = std::int16_t(endCap);
    m_prev = ExactCast<CZTConnectorSegment>(previous);
    flags() = std::uint8_t(flags() | sfAutoHide);
    if (m_connector)
        m_connector.SetHidden(true);
}

bool CZTConnectorSegment::Show(ISegment *&previous)
{
    if (!(flags() & sfAutoHide))
        return false;
    flags() = std::uint8_t(flags() & ~sfAutoHide);
    if (m_connector)
        m_connector.SetHidden(false);
    previous = m_prev;
    return true;
}

void CZTConnectorSegment::AutoSArw(bool on)
{
    if (m_connector)
        m_connector.SetArrow1(on);
}

void CZTConnectorSegment::AutoEArw(bool on)
{
    if (m_connector)
        m_connector.SetArrow2(on);
}

void CZTConnectorSegment::SetFlags(int bits, bool on)
{
    const std::uint8_t before = flags();
    flags() = std::uint8_t(on ? (before | bits) : (before & ~bits));
    // Whether the segment counts in its connector's rectangle without free-form segments.
    if ((before ^ flags()) & sfFreeForm)
        noteChanged();
}

void CZTConnectorSegment::LineCond(nsLayout::IContour *contour, nsLayout::ISegment *previous)
{
    // Without an answer of the rules the style is left as it was made here. An answer of a
    // new style's members and values leaves the style new, so that the next reset need not
    // copy one over it.
    resetLineStyle();
    const CLineStyle *given = nullptr;
    switch (contourRuleLineStyle(contour, given)) {
    case CZTGroupBox::ERuleLine::Style:
        setLineStyle(*given);
        return;
    case CZTGroupBox::ERuleLine::NewStyle:
        return;
    case CZTGroupBox::ERuleLine::None:
        break;
    }
    auto *before = ExactCast<CZTConnectorSegment>(previous);
    if (before && !before->lineStyleNew())
        setLineStyle(before->m_side.block->style);
}

void CZTConnectorSegment::setLineStyle(const CLineStyle &style)
{
    if (ownBits() & obBlock) {
        m_side.block->style = style;
    } else {
        // The noted width moves into the block with the style.
        auto *block = new SStyleBlock{style, m_side.width};
        m_side.block = block;
        m_subclassBytes[1] = std::uint8_t(ownBits() | obBlock);
    }
    setLineStyleNew(false);
}

const CLineStyle &CZTConnectorSegment::newLineStyle()
{
    static const CLineStyle none(0);
    return none;
}

void CZTConnectorSegment::NextCond(nsLayout::IContour *contour, nsLayout::ISegment *next)
{
    const CLineStyle *given = nullptr;
    const CZTGroupBox::ERuleLine answer = contourRuleLineStyle(contour, given);
    const CLineStyle *other = &newLineStyle();
    if (answer == CZTGroupBox::ERuleLine::Style) {
        other = given;
    } else if (answer == CZTGroupBox::ERuleLine::None) {
        auto *after = ExactCast<CZTConnectorSegment>(next);
        if (!after)
            return;
        other = &after->GetOwnLineStyle();
    }
    const CLineStyle &own = GetOwnLineStyle();
    if (!(other->m_members == own.m_members && other->EqualMembers(own)))
        resetLineStyle();
}

bool CZTConnectorSegment::IsHidden() const
{
    return m_connector && m_connector.IsHidden() != 0;
}

void CZTConnectorSegment::GetLineStyle(CLineStyle &style, SConnectorLineRead *read) const
{
    // What the rules give the segment stands; the connector fills in the rest.
    const CLineStyle &ownStyle = GetOwnLineStyle();
    style = ownStyle;
    const std::int32_t missing = CLineStyle::AllMembers & ~ownStyle.m_members;
    if (missing) {
        CLineStyle fresh(0);
        const CLineStyle *own = &fresh;
        bool found = false;
        if (read && read->connector == m_connector && read->members == missing) {
            own = &read->style;
            found = read->found;
        } else {
            found = connectorLineStyle(m_connector, fresh, missing);
            if (read) {
                read->connector = m_connector;
                read->members = missing;
                read->found = found;
                read->style = fresh;
            }
        }
        if (found) {
            const std::int32_t taken = own->m_members & missing;
            style.CopyMemberValues(*own, taken);
            style.m_members |= taken;
        }
    }
    // Arrows the connector does not show, or the segment's flags take away, are dropped.
    const int arrows = m_connector ? m_connector.GetArrowFlags() : 0;
    if (!(arrows & 0x4) || (flags() & sfNoStartArrow))
        style.m_startArrow = CArrowSpec{};
    if (!(arrows & 0x8) || (flags() & sfNoEndArrow))
        style.m_endArrow = CArrowSpec{};
}

double CZTConnectorSegment::GetLineWidth() const
{
    if (!m_connector)
        return pointWidth;
    // The width alone, as GetLineStyle gives it: the rules' width, else the connector's (the
    // other members and the arrows do not change it). Asked whenever the segment moves. A
    // style still new has no members: the style's own line is left unread.
    if (!lineStyleNew() && (m_side.block->style.m_members & CLineStyle::mWidth))
        return m_side.block->style.m_width;
    // In the run that entered the segment the model stays as the run found it: the width is
    // noted for the index built after the run, and by the box the connector's line comes
    // from (the model connector asks that box alone), for the other segments of its lines.
    // A box's line width is a style of the segments: it holds for the segments epoch, across
    // the runs of a resizing value edit and of steps that only size boxes.
    IElementHost *chart = m_tableMark.run != 0 ? GetChart() : nullptr;
    if (chart && chart->RunState().LayoutRun() != m_tableMark.run)
        chart = nullptr;
    return lineWidthIn(chart, chart ? chart->RunState().SegmentsEpoch() : 0);
}

double CZTConnectorSegment::lineWidthIn(IElementHost *chart, std::uint32_t epoch) const
{
    double width = pointWidth; // kept when the connector answers no width
    // A segment its connector took as the last making left it, in the segments epoch it was
    // made in, keeps the width its model connector gave the run that made it (or the first
    // run that took it): the model connector (a first touch of it and its boxes) is not asked
    // again.
    if (epoch != 0 && widthNote() >= wnNoted) {
        setWidthNote(wnTaken);
        width = modelWidth();
    } else {
        const CPosition *lineBox = epoch != 0 ? m_connector.LineBox() : nullptr;
        if (!lineBox || !chart->SegmentTable().LineBoxWidths().Find(epoch, lineBox, width)) {
            connectorLineWidth(m_connector, width);
            if (lineBox)
                chart->SegmentTable().LineBoxWidths().Note(epoch, lineBox, width);
        }
        if (epoch != 0 && widthNote() == wnMayNote) {
            modelWidth() = width;
            setWidthNote(wnNoted);
        } else if (epoch != 0 && widthNote() == wnNone) {
            // Made in this run (or copied over in it): the segments epoch holds the width for
            // the runs that take the segment as made, the first of which then asks nothing.
            modelWidth() = width;
            setMadeWidth();
        }
    }
    if (chart)
        chart->SegmentTable().NoteModelWidth(m_tableMark, this, m_connector, width, epoch);
    return width;
}

} // namespace kvx
