// A node's contour and its connectors (CZTNodeContour): the model connectors the final pass
// asks for, the rule line, and the segments the makers make, take again or count.

#include "Corvalin/Connectors/ConnectorRef.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionConnectors.h"
#include "Smorvale/Model/XChConnector.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Contours/ChartOutline.h"
#include "Tessarin/Contours/ZTContourRecords.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTNodeContour.h"

#include <cstddef>

namespace kvx {

static_assert(CZTKeptConnectors::kinds == CZTContourStyles::connectorKinds);

namespace {
/// The model connector of `kind` of `position`; null when it has none. A connector the
/// position only implies stays so: the segments ask the position what they need of it.
CConnectorRef contourModelConnector(XChPosition *position, int kind)
{
    auto *box = ExactCast<CPosition>(position);
    if (!box)
        return {};
    if (CPositionConnectors::Implies(*box, kind))
        return CConnectorRef::Implied(*box, kind);
    // The position keeps its connector: the raw pointer needs no reference.
    return CConnectorRef::OfPart(box->ConnectorPart(kind));
}

/// Shows or hides one arrow end of a model connector, writing only a change.
void setContourArrow(const CConnectorRef &connector, bool first, bool on)
{
    if (!connector)
        return;
    const int bit = first ? 0x4 : 0x8;
    if (((connector.GetArrowFlags() & bit) != 0) == on)
        return;
    if (first)
        connector.SetArrow1(on);
    else
        connector.SetArrow2(on);
}

} // namespace

CConnectorRef CZTNodeContour::modelConnector(int kind)
{
    // Every final pass asks for them, so the node's record answers: the incoming connector
    // itself, and for the other kinds that the position has none (as most positions), so
    // that the walk reads no line of the node's kept styles for it. What the record does not
    // hold yet the position answers itself: a run after an edit asks each node's kinds about
    // once, and the chart's table of connectors would be filled for no second question.
    if (kind < 0 || kind >= CZTContourStyles::connectorKinds)
        return keptModelConnector(kind);
    SZTRecordIncoming *kept = incomingRecord();
    if (!kept)
        return keptModelConnector(kind);
    if (kind == 1) {
        if (!kept->incomingFound) {
            kept->incoming = contourModelConnector(node().GetRecord(), kind);
            kept->incomingFound = true;
        }
        return kept->incoming;
    }
    const auto bit = std::uint8_t(1u << kind);
    if (kept->connectorsNone & bit)
        return {};
    const CConnectorRef connector = contourModelConnector(node().GetRecord(), kind);
    if (!connector)
        kept->connectorsNone |= bit;
    return connector;
}

CConnectorRef CZTNodeContour::keptModelConnector(int kind)
{
    const std::uint32_t epoch = stylesEpoch();
    if (epoch == 0 || kind < 0 || kind >= CZTContourStyles::connectorKinds)
        return contourModelConnector(node().GetRecord(), kind);
    if (!answer(CZTContourStyles::cpConnectors))
        return {}; // no position, no connector
    // Looked up once in the epoch, as the record keeps its node's incoming connector: the
    // reference a segment holds stays the one the first lookup gave.
    bool made = false;
    CZTKeptConnectors::Table &kept =
        node().GetChart()->Outline().KeptConnectors().Of(this, epoch, made);
    if (made)
        m_styles.m_connectorsFound = 0;
    const auto bit = std::uint8_t(1u << kind);
    if (!(m_styles.m_connectorsFound & bit)) {
        kept[std::size_t(kind)] = contourModelConnector(node().GetRecord(), kind);
        m_styles.m_connectorsFound |= bit;
    }
    return kept[std::size_t(kind)];
}

CZTNodeContour::ERuleLine CZTNodeContour::RuleLine(const CLineStyle *&style)
{
    style = nullptr;
    SZTRecordIncoming *kept = incomingRecord();
    if (kept && kept->ruleLineFound) {
        style = kept->ruleLine;
        return ERuleLine(kept->ruleLineAnswer);
    }
    ERuleLine answer = ERuleLine::None;
    // The kept answer is false for a position that is no box position: the position itself
    // need not be touched.
    CZTBox *box = node().AsBox();
    if (box && box->GetXPosition()) {
        const CZTContourStyles &styles = Styles(CZTContourStyles::cpRuleLine);
        if (styles.m_ruleLineAnswered) {
            style = styles.m_ruleLine.get();
            answer = style ? ERuleLine::Style : ERuleLine::NewStyle;
        }
    }
    if (kept) {
        kept->ruleLine = style;
        kept->ruleLineAnswer = std::uint8_t(answer);
        kept->ruleLineFound = true;
    }
    return answer;
}

nsLayout::ISegment *CZTNodeContour::NewSegment(nsLayout::IContour *child, int kind)
{
    CZTGroupBox *target = child ? NodeOf(child) : &node();
    const CConnectorRef connector =
        target ? static_cast<CZTNodeContour *>(target)->modelConnector(kind) : CConnectorRef();
    return node().m_connector.NewSegment(connector);
}

void CZTNodeContour::SetSArw(int kind, bool on)
{
    setContourArrow(modelConnector(kind), true, on);
}

void CZTNodeContour::SetEArw(int kind, bool on)
{
    setContourArrow(modelConnector(kind), false, on);
}

int CZTNodeContour::SegmentCount()
{
    return node().m_connector.SegmentCount();
}

nsLayout::ISegment *CZTNodeContour::SegmentAt(int index)
{
    return node().m_connector.SegmentAt(index);
}

namespace {
/// The segments epoch of `node`'s chart's open run (CChartOutline::SegmentsEpoch); 0 without.
std::uint32_t segmentsEpochOf(const CZTGroupBox &node)
{
    IElementHost *chart = node.GetChart();
    return chart ? chart->Outline().SegmentsEpoch() : 0;
}
} // namespace

bool CZTNodeContour::SegmentsMadeAlike(std::uint64_t shape, int count)
{
    // Within one segments epoch the tree, the nodes, their positions and connectors and every
    // answer of a style or rule the segments read hold (a value edit that keeps the styles
    // epoch reads no style, a step that only sizes boxes changes none of them): what decides
    // the segments but their places is then the shape the maker digests.
    return node().m_connector.MadeAlike(segmentsEpochOf(node()), shape, count);
}

void CZTNodeContour::NoteSegmentsMade(std::uint64_t shape)
{
    CZTConnector &connector = node().m_connector;
    connector.NoteMade(segmentsEpochOf(node()), shape, connector.SegmentCount());
}

void CZTNodeContour::NoteSegmentsSplit(int split)
{
    node().m_connector.NoteMadeSplit(split);
}

int CZTNodeContour::SegmentsSplit()
{
    return node().m_connector.MadeShape().split;
}

bool CZTNodeContour::ListMadeAcrossSplit(std::uint64_t shapeThen, int children, int splitThen,
                                         int split)
{
    // The segments epoch holds every model connector, width and answer the making read: the
    // same children give their drops and bars the same segments whatever their order, but
    // for the chain through them.
    CZTConnector &connector = node().m_connector;
    if (!connector.MadeAlike(segmentsEpochOf(node()), shapeThen, 2 * children + 1))
        return false;
    connector.ListForSplit(children, splitThen, split);
    return true;
}

nsLayout::ISegment *CZTNodeContour::TakeMadeSegment()
{
    IElementHost *chart = node().GetChart();
    return node().m_connector.TakeMadeSegment(chart ? chart->RunState().LayoutRun() : 0);
}

void CZTNodeContour::SegmentsSoon()
{
    node().m_connector.PrefetchMade();
}

void CZTNodeContour::IncomingSoon(bool named)
{
    // The chain a superior's segment of the node follows: the node's class, record number and
    // position, then the position's first lines (its class, its connectors, its holder).
    const CZTGroupBox &self = node();
    if (!named) {
        __builtin_prefetch(static_cast<const nsLayout::IContour *>(this));
        __builtin_prefetch(&m_recordIndex);
        __builtin_prefetch(&self.m_position);
        return;
    }
    if (const auto *position = reinterpret_cast<const char *>(self.m_position)) {
        __builtin_prefetch(position);
        __builtin_prefetch(position + 64);
    }
}

void CZTNodeContour::EmptyConnector()
{
    // The connecting walk enters a branch taken back node after node in the tree's order, the
    // order the nodes were made in, so that a box's node nearly always lies in the slot after
    // the one before (the node blocks' slots of a size follow each other): the lines the walk
    // meets first of the node `ahead` box slots on are asked for now, by their address alone
    // (the contour's first line, whose table this call goes through, the place and extents
    // and the child extents the store writes, the connector emptied here). A hint: a slot
    // holding another node, or none, changes no value.
    constexpr std::size_t ahead = 8 * sizeof(CZTBox);
    CZTGroupBox &self = node();
    const auto hint = [](const void *at) {
        __builtin_prefetch(static_cast<const char *>(at) + ahead, 1);
    };
    hint(&self);
    hint(&self.m_point);
    hint(&self.m_childExtents);
    hint(&self.m_connector);
    self.m_connector.Clear();
}

bool CZTNodeContour::SegmentsTakenAsMade()
{
    // A segment made by any step clears the note's epoch; a taking notes its run.
    const CZTConnector &connector = node().m_connector;
    const CZTConnector::SMadeShape &made = connector.MadeShape();
    IElementHost *chart = node().GetChart();
    return chart && made.epoch != 0 && made.keptRun == chart->RunState().LayoutRun() &&
           made.count == connector.SegmentCount() && made.count > 0;
}

int CZTNodeContour::TakeMadeSegments(const CDPoint *ends, int count)
{
    IElementHost *chart = node().GetChart();
    return node().m_connector.TakeMadeSegments(chart ? chart->RunState().LayoutRun() : 0, ends,
                                               count);
}

void CZTNodeContour::ConnectorWidth(double &width)
{
    const CZTContourStyles *styles = answer(CZTContourStyles::cpLine);
    width = styles ? styles->m_connectorWidth : 0;
}

} // namespace kvx
