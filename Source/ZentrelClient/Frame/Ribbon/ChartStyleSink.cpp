#include "ZentrelClient/Frame/Ribbon/ChartStyleSink.h"

#include "Panovex/Panels/CommandWindow.h"
#include "ZentrelClient/View/ChartStyleItems.h"

namespace kvx {

bool CChartStyleSink::OnTypeSelected(std::int32_t style)
{
    const unsigned command = CChartStyleItems::CommandOfStyle(style);
    if (command == 0 || !m_owner)
        return false;
    return sendCommand(m_owner.data(), command);
}

} // namespace kvx
