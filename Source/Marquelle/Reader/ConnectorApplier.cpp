#include "Marquelle/Reader/ConnectorApplier.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PropT.h"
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
    kvx::XPtr<kvx::XObj> connector;
    kvx::CDataUnknown *data = nullptr;
    const kvx::CLineStyle fresh(0);
    if (!box.FindConnector(id, &connector) || !connector || !(data = connector->AsDataUnknown()) ||
        !data->GetProp(&line, true))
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

} // namespace

void CConnectorApplier::Apply(kvx::CProject &project, const CPos &object, kvx::CPosition &box)
{
    const CBrn *branch = object.m_branch;
    const CLin *out = branch ? branch->OutConnector() : nullptr;
    const CLin *in = branch ? branch->InConnector() : nullptr;
    if (!out || !box.IsRecordBox())
        return;
    const kvx::CLineStyle &wanted = *out;
    // The line out is the box's own line; the line in takes its pen style from the box.
    if (connectorApplierSame(connectorApplierDrawn(box, connectorApplierOut), wanted, connectorApplierLook) &&
        (!in || connectorApplierSame(connectorApplierDrawn(box, connectorApplierIn), *in, kvx::CLineStyle::mPattern)))
        return;
    kvx::XPropAuto<kvx::CLineStyleProp> line(connectorApplierLook);
    line.CopyMemberValues(wanted, connectorApplierLook);
    CBoxCommand::Set(project, box, line);
}

} // namespace ZT4
