#include "ZentrelClient/View/ViewsDrop.h"

#include "Smorvale/Model/XIFHolder.h"
#include "ZentrelClient/View/ViewTemplates.h"
#include "ZentrelClient/View/ViewsDragSource.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx {

CZentrelView *CViewsDrop::chartView() const
{
    return dynamic_cast<CZentrelView *>(&m_view);
}

bool CViewsDrop::Offers(const QMimeData *data) const
{
    XChartApp *app = m_view.getXChartApp();
    auto *panel = app ? app->Services().Find<IViewsDragSource>() : nullptr;
    return data && panel && panel->IsViewDrag(data);
}

Qt::DropAction CViewsDrop::Effect(const QMimeData *data) const
{
    XChartApp *app = m_view.getXChartApp();
    auto *templates = app ? app->Services().Find<IViewTemplates>() : nullptr;
    if (!Offers(data) || !templates || m_view.GetMasterPageMode() ||
        !templates->CanApplyView(chartView()))
        return Qt::IgnoreAction;
    return Qt::CopyAction;
}

bool CViewsDrop::Drop(const QMimeData *data)
{
    if (Effect(data) == Qt::IgnoreAction)
        return false;
    XChartApp *app = m_view.getXChartApp();
    auto *panel = app->Services().Find<IViewsDragSource>();
    auto *templates = app->Services().Find<IViewTemplates>();
    QString file;
    return panel && templates && panel->GetViewFile(data, file) &&
           templates->ApplyView(*chartView(), file);
}

} // namespace kvx
