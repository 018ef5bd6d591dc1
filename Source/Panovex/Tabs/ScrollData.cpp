// The container's step sizes from its active chart view.

#include "Panovex/Tabs/ScrollData.h"

#include "Panovex/Tabs/ZTTabPageContainer.h"
#include "TessarinEdit/View/ZTSECPanView.h"

namespace kvx::nmZTUI::View::Scroll {

namespace {

const ZTSECPanView *scrollDataView(const CZTTabPageContainer *container)
{
    return container ? dynamic_cast<const ZTSECPanView *>(container->GetActiveViewHwnd()) : nullptr;
}

} // namespace

QSize CScrollData::GetLineSize() const
{
    const ZTSECPanView *view = scrollDataView(m_container);
    if (!view)
        return {0, 0};
    const zt::platform::Size line = view->GetLineDeviceSize();
    return {line.cx, line.cy};
}

QSize CScrollData::GetPageSize() const
{
    const ZTSECPanView *view = scrollDataView(m_container);
    if (!view)
        return {0, 0};
    const zt::platform::Size page = view->GetPageDeviceSize();
    return {page.cx, page.cy};
}

} // namespace kvx::nmZTUI::View::Scroll
