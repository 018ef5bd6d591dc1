// The connector segment drawn: its line style and shadow from the connector, and the line
// through the chart's styled-line drawing.

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XChConnector.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Drawing/LineDrawing.h"
#include "Tessarin/Elements/ElementHost.h"

namespace kvx {

void CZTConnectorSegment::GetLineShadow(CShadowStyle &shadow) const
{
    shadow = CShadowStyle(CShadowStyle::AllMembers);
    if (!m_connector)
        return;
    XPropAuto<CLineShadowProp> line(CShadowStyle::AllMembers);
    if (m_connector.GetProp(&line, true))
        shadow = line;
}

void CZTConnectorSegment::Render(zt::gfx::Canvas *graphics, CViewInfo *view, ERender mode,
                                 const CShadowStyle *shadow, SConnectorLineRead *read)
{
    if (!m_connector || !graphics)
        return;
    // A hidden line shows only where a chart is told to show hidden lines; a segment that
    // knows no chart keeps it hidden.
    if (IsHidden() && !(GetChart() && GetChart()->Flags().GetShowHiddenLinesFlag()))
        return;
    CLineStyle style(0);
    GetLineStyle(style, read);
    if (style.m_pattern == lineStyleNoLine)
        return;
    CShadowStyle own(CShadowStyle::AllMembers);
    if (!shadow && mode != erLineOnly) {
        GetLineShadow(own);
        shadow = &own;
    }
    CLineDrawing::DrawLine(graphics, view, m_start, m_end, style, shadow, mode,
                           GetStartCap() == longCap, GetEndCap() == longCap);
}

} // namespace kvx
