#include "ZentrelClient/Frame/Ribbon/FrameChartStyles.h"

#include "Sharvel/Frame/MainFrameBase.h"
#include "ZentrelClient/Frame/Ribbon/ChartStylePopup.h"
#include "ZentrelClient/Frame/Ribbon/ChartStyleSink.h"
#include "ZentrelClient/View/ChartStyleItems.h"
#include "ZentrelClient/View/ViewBranchStyles.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtWidgets/QMenu>

namespace kvx {

bool CFrameChartStyles::GetChartStyleTypeByCmd(std::int32_t &style, unsigned commandId)
{
    if (!CChartStyleItems::StyleOfCommand(commandId, style))
        style = -1;
    return true;
}

bool CFrameChartStyles::GetActiveViewChartStyles(CZentrelView *view, int &selected,
                                                 int &otherDefault, int &assistantDefault)
{
    if (!view)
        return false;
    view->BranchStyles().UpdateCacheOfStyles(selected, otherDefault, assistantDefault);
    return true;
}

QMenu *CFrameChartStyles::ShowChartStylePopup(CMainFrameBase &frame, CZentrelView *activeView,
                                              const QPoint &at, std::int32_t current,
                                              QObject *owner)
{
    if (!owner && (!activeView || !activeView->BranchStyles().CanApplyBranchStyle()))
        return nullptr;
    auto sink = std::make_shared<CChartStyleSink>(owner ? owner : &frame, current);
    auto *parent = qobject_cast<QWidget *>(owner);
    QMenu *popup = CChartStylePopup::MakeForSink(frame.Commands(), std::move(sink),
                                                 parent ? parent : &frame);
    popup->popup(at);
    return popup;
}

} // namespace kvx
