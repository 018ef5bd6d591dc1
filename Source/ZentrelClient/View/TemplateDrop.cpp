#include "ZentrelClient/View/TemplateDrop.h"

#include "Panovex/Lists/XOleDragListCtrl.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/TemplateApplyMode.h"
#include "ZentrelClient/View/TemplateProperties.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QMimeData>

namespace kvx {
CTemplateDrop::CTemplateDrop(CZentrelViewBase &view)
    : m_view(view)
{}

ITemplateDrops *CTemplateDrop::drops() const
{
    XChartApp *app = m_view.getXChartApp();
    return app ? app->Services().Find<ITemplateDrops>() : nullptr;
}

CZentrelView *CTemplateDrop::chartView() const
{
    return dynamic_cast<CZentrelView *>(&m_view);
}

bool CTemplateDrop::Carries(const QMimeData *data) const
{
    ITemplateDrops *source = drops();
    return data && data->hasFormat(CXOleDragListCtrl::getClipboardFormat()) && source &&
           !source->DraggedTemplate(data).isEmpty();
}

bool CTemplateDrop::chartTakes() const
{
    CZentrelView *view = chartView();
    CZTModel *model = view ? view->GetModel() : nullptr;
    return model && model->GetProject() && !model->IsReadOnly() && m_view.GetTessarin() &&
           !m_view.GetMasterPageMode();
}

Qt::DropAction CTemplateDrop::Effect(const QMimeData *data) const
{
    return Carries(data) && chartTakes() ? Qt::CopyAction : Qt::IgnoreAction;
}

bool CTemplateDrop::Drop(const QMimeData *data, const QPoint &point)
{
    // The dragged template is asked for once; none (or a chart that takes none) refuses.
    ITemplateDrops *source = drops();
    const QString path =
        source && data && data->hasFormat(CXOleDragListCtrl::getClipboardFormat())
            ? source->DraggedTemplate(data)
            : QString();
    if (path.isEmpty() || !chartTakes())
        return false;
    CZentrelView *view = chartView();
    // The box under the cursor: the selection when it is selected, else that box alone.
    CDPoint at(point.x(), point.y());
    m_view.DPtoABS(at);
    CHitTestInfo hit;
    CZTElement *element =
        CControllerChart::HitTest(&m_view, at, hit) ? hit.GetHitElement() : nullptr;
    auto *box = element && element->GetType() == zteBox ? dynamic_cast<CZTGroupBox *>(element)
                                                          : nullptr;
    if (!box || !box->GetRecord())
        return source->ApplyTemplate(*view, path, nmTemplateApply::kEntireChart);
    // Over a box the template's looks at the cursor: in the field tools the field there takes
    // the look for its field, elsewhere the box (or the selection it is in) its fields' and
    // its own.
    CTemplateProperties looks(*view);
    const CZTSelection *selection = view->GetSelection();
    const bool fieldTools =
        selection && (selection->GetSelectionType() == CZTSelection::stFields ||
                      selection->GetSelectionType() == CZTSelection::stPictureFields);
    return fieldTools ? looks.PasteFieldPropertiesAtCursor(path, point)
                      : looks.PastePropertiesAtCursor(path, point);
}

} // namespace kvx
