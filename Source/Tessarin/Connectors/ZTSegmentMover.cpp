// The movers of a connector segment: the bar of a vertical tree moved across as its
// manager's spacing (ZTSegmentMover.h).

#include "Tessarin/Connectors/ZTSegmentMover.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/ChartFinder.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"

#include <algorithm>
#include <cmath>

namespace kvx {
namespace {

/// How near (chart units) two levels are the same: below half a unit of the layout (144 to
/// the inch), which rounds every level it places.
constexpr double kSameLevel = 0.5 / 144;
/// How many nodes up from the box a segment's line belongs to its connector is looked for.
constexpr int kOwnerDepth = 3;

bool holds(CZTGroupBox *box, const CZTConnectorSegment *segment)
{
    const CZTConnector &connector = box->GetConnector();
    for (int i = 0; i < connector.SegmentCount(); ++i)
        if (connector.SegmentAt(i) == segment)
            return true;
    return false;
}

/// The node whose connector holds `segment`: the box of its model connector or a node above.
CZTGroupBox *ownerOf(CZTConnectorSegment *segment, IElementHost *chart)
{
    XChPosition *position = segment->ConnectorRef().Position();
    CZTGroupBox *node = position ? chart->Finder().FindBox(position, 0) : nullptr;
    for (int depth = 0; node && depth < kOwnerDepth; ++depth, node = node->GetParent())
        if (holds(node, segment))
            return node;
    return nullptr;
}

bool same(double a, double b) { return std::abs(a - b) <= kSameLevel; }

} // namespace

CZTSegmentMover CZTSegmentMover::Of(CZTConnectorSegment *segment, EWhich which)
{
    CZTSegmentMover none;
    IElementHost *chart = segment ? segment->GetChart() : nullptr;
    if (!chart || !segment->ConnectorRef() || segment->FreeForm() ||
        (segment->IsHorizontal() && segment->IsVertical()))
        return none;
    CZTGroupBox *manager = ownerOf(segment, chart);
    XChPosition *position = manager ? manager->GetXPosition() : nullptr;
    CDataUnknown *data = position ? position->AsDataUnknown() : nullptr;
    if (!data)
        return none;
    // The bar: every horizontal segment of the manager's line on one level.
    const CZTConnector &line = manager->GetConnector();
    bool haveBar = false;
    double barY = 0;
    for (int i = 0; i < line.SegmentCount(); ++i) {
        const CZTConnectorSegment *part = line.SegmentAt(i);
        if (!part->IsHorizontal() || part->IsVertical())
            continue;
        if (haveBar && part->GetStart().y != barY)
            return none;
        haveBar = true;
        barY = part->GetStart().y;
    }
    if (!haveBar)
        return none;
    XPropAuto<CSpacingStyleProp> spacing(CSpacingStyle::mTop | CSpacingStyle::mBottom);
    data->GetProp(&spacing, true);
    // The stem comes down to the bar from the box, at least the top spacing long; each rise
    // goes from the bar down to a subordinate by the bottom spacing.
    int stems = 0, rises = 0;
    for (int i = 0; i < line.SegmentCount(); ++i) {
        const CZTConnectorSegment *part = line.SegmentAt(i);
        if (part->IsHorizontal() || !part->IsVertical())
            continue;
        const double a = part->GetStart().y, b = part->GetEnd().y;
        const double atBar = a == barY ? a : b == barY ? b : NAN;
        const double other = a == barY ? b : a;
        if (std::isnan(atBar))
            return none;
        if (other < barY) {
            if (barY - other < spacing.m_top - kSameLevel)
                return none;
            ++stems;
        } else if (same(other - barY, spacing.m_bottom)) {
            ++rises;
        } else {
            return none;
        }
    }
    if (stems != 1 || rises < 2)
        return none;
    // The bar moves itself; a vertical segment moves by its end on the bar.
    bool moves = false;
    if (segment->IsHorizontal())
        moves = which == EWhich::Segment;
    else if (which == EWhich::Start)
        moves = segment->GetStart().y == barY;
    else if (which == EWhich::End)
        moves = segment->GetEnd().y == barY;
    if (!moves)
        return none;
    CZTSegmentMover mover;
    mover.m_manager = manager;
    mover.m_position = position;
    mover.m_barY = barY;
    mover.m_top = spacing.m_top;
    mover.m_bottom = spacing.m_bottom;
    return mover;
}

bool CZTSegmentMover::SpacingFor(double offset, CSpacingStyle &spacing) const
{
    if (!MayMove() || !std::isfinite(offset))
        return false;
    const double by = std::clamp(offset, -m_top, m_bottom);
    if (std::abs(by) < 1e-9)
        return false;
    spacing.m_members = CSpacingStyle::mTop | CSpacingStyle::mBottom;
    spacing.m_top = std::max(0.0, m_top + by);
    spacing.m_bottom = std::max(0.0, m_bottom - by);
    return true;
}

} // namespace kvx
