#include "Panovex/ChartView/ViewFindCallback.h"

#include "Platform/Prompter/Prompter.h"
#include "TessarinEdit/View/ZTView.h"

namespace nsFind {

FindCallback::FindCallback(IFindHolder *holder, kvx::CZTView *view)
    : m_holder(holder)
    , m_view(view)
{}

bool FindCallback::SelectSubChart(kvx::XChSubChart *subChart)
{
    if (!m_view || !subChart)
        return false;
    if (m_view->GetXSubChart() == subChart)
        return true;
    return m_view->NavigateSubchart(subChart, nullptr) != nullptr;
}

bool FindCallback::SelectPosition(kvx::XChPosition *position)
{
    if (!m_view || !position)
        return false;
    m_view->DoSelectPosition(position, true, false);
    return true;
}

void FindCallback::ShowMessage(const QString &text)
{
    if (text.isEmpty())
        return;
    zt::platform::prompter().Message(m_view ? m_view.data() : nullptr, text, QString(),
                                     zt::platform::MB_OK, zt::platform::MB_ICONINFORMATION);
}

} // namespace nsFind
