#include "Marquelle/Reader/ConnectorApplier.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionConnectors.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Marquelle/Reader/BoxCommand.h"
#include "Marquelle/Reader/BranchReader.h"
#include "Marquelle/Reader/LineReader.h"
#include "Marquelle/Reader/PositionReader.h"

namespace ZT4 {

namespace {

/// The members of a reporting line's look the box's line command sets.
constexpr std::int32_t connectorApplierLook =
    kvx::CLineStyle::mPattern | kvx::CLineStyle::mColor | kvx::CLineStyle::mWidth;

/// The connectors of a box's line out to its subordinates and in from its manager.
constexpr int connectorApplierOut = 0;
constexpr int connectorApplierIn = 1;

/// The look connector `id` of `box` draws: a member it does not answer draws as a new line's.
kvx::CLineStyle connectorApplierDrawn(kvx::CPosition &box, int id)
{
    kvx::XPropAuto<kvx::CLineStyleProp> line(connectorApplierLook);
    const kvx::CLineStyle fresh(0);
    // Asked without making the connector an object.
    if (!kvx::CPositionConnectors::GetProp(box, id, &line, true))
        line.m_members = 0;
    kvx::CLineStyle out(connectorApplierLook);
    out.m_pattern = (line.m_members & kvx::CLineStyle::mPattern) ? line.m_pattern : fresh.m_pattern;
    out.m_color = (line.m_members & kvx::CLineStyle::mColor) ? line.m_color : fresh.m_color;
    out.m_width = (line.m_members & kvx::CLineStyle::mWidth) ? line.m_width : fresh.m_width;
    return out;
}

bool connectorApplierSame(const kvx::CLineStyle &drawn, const kvx::CLineStyle &wanted, std::int32_t members)
{
    return (!(members & kvx::CLineStyle::mPattern) || drawn.m_pattern == wanted.m_pattern) &&
           (!(members & kvx::CLineStyle::mColor) || drawn.m_color == wanted.m_color) &&
           (!(members & kvx::CLineStyle::mWidth) || float(drawn.m_width) == float(wanted.m_width));
}

/// The arrow heads of the box's own line as the chart draws them: the start head ends the
/// line in at the box, the end head starts the line out.
kvx::CLineStyle connectorApplierHeads(kvx::CPosition &box)
{
    constexpr std::int32_t heads = kvx::CLineStyle::mStartArrow | kvx::CLineStyle::mEndArrow;
    kvx::XPropAuto<kvx::CLineStyleProp> line(heads);
    if (!box.GetProp(&line, true))
        line.m_members = 0;
    kvx::CLineStyle out(heads);
    if (line.m_members & kvx::CLineStyle::mStartArrow)
        out.m_startArrow = line.m_startArrow;
    if (line.m_members & kvx::CLineStyle::mEndArrow)
        out.m_endArrow = line.m_endArrow;
    return out;
}

/// The head a line of the document draws at `end` (its start or end member); none when the
/// line names none.
kvx::CArrowSpec connectorApplierHead(const kvx::CLineStyle *line, std::int32_t end)
{
    if (!line || !(line->m_members & end))
        return kvx::CArrowSpec();
    return end == kvx::CLineStyle::mStartArrow ? line->m_startArrow : line->m_endArrow;
}

/// The shadow connector `id` of `box` draws; none when the box has no such connector.
kvx::CShadowStyle connectorApplierShadow(kvx::CPosition &box, int id)
{
    kvx::XPropAuto<kvx::CLineShadowProp> shadow(kvx::CShadowStyle::AllMembers);
    if (!kvx::CPositionConnectors::GetProp(box, id, &shadow, true))
        return kvx::CShadowStyle(kvx::CShadowStyle::mStyle);
    return shadow;
}

bool connectorApplierSameShadow(const kvx::CShadowStyle &drawn, const kvx::CShadowStyle &wanted)
{
    const std::int32_t drawnStyle = (drawn.m_members & kvx::CShadowStyle::mStyle) ? drawn.m_style : kvx::ssNone;
    const std::int32_t wantedStyle = (wanted.m_members & kvx::CShadowStyle::mStyle) ? wanted.m_style : kvx::ssNone;
    if (drawnStyle != wantedStyle)
        return false;
    if (wantedStyle == kvx::ssNone)
        return true;
    kvx::CShadowStyle compared(wanted.m_members);
    compared.CopyMemberValues(drawn, wanted.m_members);
    return compared.EqualMembers(wanted);
}

} // namespace

void CConnectorApplier::Apply(kvx::CProject &project, const CPos &object, kvx::CPosition &box)
{
    const CBrn *branch = object.m_branch;
    const CLin *out = branch ? branch->OutConnector() : nullptr;
    const CLin *in = branch ? branch->InConnector() : nullptr;
    if (!out || !box.IsRecordBox())
        return;
    const kvx::CLineStyle &wanted = *out;
    std::int32_t members = 0;
    // The line out is the box's own line; the line in takes its pen style from the box.
    if (!connectorApplierSame(connectorApplierDrawn(box, connectorApplierOut), wanted, connectorApplierLook) ||
        (in && !connectorApplierSame(connectorApplierDrawn(box, connectorApplierIn), *in, kvx::CLineStyle::mPattern)))
        members |= connectorApplierLook;
    // The box's own heads: its start head ends the line in, its end head starts the line out.
    const kvx::CLineStyle heads = connectorApplierHeads(box);
    const kvx::CArrowSpec startHead = connectorApplierHead(in, kvx::CLineStyle::mEndArrow);
    const kvx::CArrowSpec endHead = connectorApplierHead(out, kvx::CLineStyle::mStartArrow);
    if (!heads.m_startArrow.IsEqual(startHead))
        members |= kvx::CLineStyle::mStartArrow;
    if (!heads.m_endArrow.IsEqual(endHead))
        members |= kvx::CLineStyle::mEndArrow;
    if (members != 0) {
        kvx::XPropAuto<kvx::CLineStyleProp> line(members);
        line.CopyMemberValues(wanted, members & connectorApplierLook);
        line.m_startArrow = startHead;
        line.m_endArrow = endHead;
        CBoxCommand::Set(project, box, line);
    }
    // The shadow of the line out, which the box's line shadow draws.
    const CShd *shadow = out->Shadow();
    if (!shadow)
        return;
    const kvx::CShadowStyle drawnShadow = connectorApplierShadow(box, connectorApplierOut);
    if (connectorApplierSameShadow(drawnShadow, *shadow))
        return;
    // A member the document leaves out keeps what the line draws now.
    kvx::XPropAuto<kvx::CLineShadowProp> look(kvx::CShadowStyle::AllMembers);
    look.CopyMemberValues(drawnShadow, drawnShadow.m_members);
    look.CopyMemberValues(*shadow, shadow->m_members);
    CBoxCommand::Set(project, box, look);
}

} // namespace ZT4
