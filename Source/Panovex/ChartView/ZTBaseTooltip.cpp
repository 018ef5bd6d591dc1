#include "Panovex/ChartView/ZTBaseTooltip.h"

#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/BoxContent/ZTLabel.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/FreeObjects/ZTComment.h"
#include "Tessarin/RichText/RichHelper.h"
#include "Tessarin/Views/ViewInfo.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtGui/QCursor>

namespace kvx {

namespace {

/// The application `project` belongs to; none without one.
XChartApp *baseTooltipApp(XProject *project)
{
    XIFHolder *holder = project ? project->GetHolder() : nullptr;
    return holder ? holder->getApp() : nullptr;
}

/// The active chart view of `project`'s application; none without one.
CZTView *baseTooltipView(XProject *project)
{
    XChartApp *app = baseTooltipApp(project);
    return app ? static_cast<CZTView *>(app->getActiveZTView()) : nullptr;
}

/// Whether the comment balloon shows in the chart of its own accord: the chart shows comments
/// and the user did not hide this one, or the user forced it shown.
bool baseTooltipCommentVisible(CZTComment &comment, CTessarin &chart)
{
    return (chart.Settings().IsShowComments() && !comment.IsForceHideComment()) ||
           comment.IsForceShowComment();
}

/// The plain text of the comment for the chart's sub-chart, formulas filled in.
QString baseTooltipCommentText(CZTComment &comment)
{
    QString text;
    comment.GetViewString(text);
    CRichHelper::ConvertRTFToText(text);
    return text.trimmed();
}

} // namespace

CZTBaseTooltip::CZTBaseTooltip(int kind)
    : m_nKind(kind)
{}

CZTBaseTooltip::CZTBaseTooltip(const CZTBaseTooltip &other)
    : IXToolTipRender(other)
    , INotifyElement()
    , m_nKind(other.m_nKind)
{
    copyFrom(other);
}

CZTBaseTooltip &CZTBaseTooltip::operator=(const CZTBaseTooltip &other)
{
    if (this != &other) {
        SetProject(other.m_project.Get());
        m_nKind = other.m_nKind;
        copyFrom(other);
    }
    return *this;
}

CZTBaseTooltip::~CZTBaseTooltip()
{
    if (m_project)
        Detach();
}

void CZTBaseTooltip::copyFrom(const CZTBaseTooltip &other)
{
    if (m_project.Get() != other.m_project.Get())
        SetProject(other.m_project.Get());
    m_mousePos = other.m_mousePos;
    m_pTessarin = other.m_pTessarin;
    m_pGroupBox = other.m_pGroupBox;
    m_position = other.m_position;
    m_nFieldId = other.m_nFieldId;
    m_nLabelOrder = other.m_nLabelOrder;
    m_pTooltipWindow = other.m_pTooltipWindow;
    m_pOwner = other.m_pOwner;
    m_bShown = other.m_bShown;
}

void CZTBaseTooltip::renderToolTip(QPainter *painter, const QRect &rect)
{
    (void)painter, (void)rect;
    m_bShown = true;
}

bool CZTBaseTooltip::InitTooltip(QWidget *owner)
{
    if (m_bShown)
        return false;
    m_pOwner = owner;
    return true;
}

void CZTBaseTooltip::SetProject(XProject *project)
{
    if (project == m_project.Get())
        return;
    if (m_project)
        Detach();
    if (XChartApp *app = baseTooltipApp(project))
        Attach(app, false);
    m_project = project;
}

void CZTBaseTooltip::SetGroupBox(CZTGroupBox *box)
{
    m_pGroupBox = box;
    m_position = box ? box->GetRecord() : nullptr;
}

void CZTBaseTooltip::SetLabel(CZTLabel *label)
{
    auto *field = label && label->GetType() == zteField ? dynamic_cast<CZTField *>(label)
                                                         : nullptr;
    XChField *shown = field ? field->GetXField() : nullptr;
    if (shown) {
        m_nFieldId = shown->GetId();
        m_nLabelOrder = -1;
    } else {
        m_nLabelOrder = label ? label->GetOrder() : short(-1);
        m_nFieldId = -1;
    }
}

CZTLabel *CZTBaseTooltip::GetLabel() const
{
    CZTBox *box = m_pGroupBox ? m_pGroupBox->AsBox() : nullptr;
    if (!m_position || !box)
        return nullptr;
    const CZTBoxFields fields(*box);
    if (m_nLabelOrder != -1)
        return fields.GetLabel(m_nLabelOrder);
    if (m_nFieldId == -1)
        return nullptr;
    for (CZTLabel *label = fields.GetNextLabelOrField(nullptr, false, nullptr, nullptr, 1, true);
         label; label = fields.GetNextLabelOrField(label, false, nullptr, nullptr, 1, true)) {
        auto *field = dynamic_cast<CZTField *>(label);
        XChField *shown = field ? field->GetXField() : nullptr;
        if (shown && shown->GetId() == m_nFieldId)
            return label;
    }
    return nullptr;
}

bool CZTBaseTooltip::canDisplayToolTip()
{
    if (m_bShown || !m_project)
        return false;
    CZTView *view = baseTooltipView(m_project.Get());
    CTessarin *chart = view ? view->GetTessarin() : nullptr;
    if (!chart)
        return false;
    m_pTessarin = chart;
    // The chart's project becomes the tooltip's; the hub registration stays as it is.
    m_project = chart->GetXProject();
    if (!m_project)
        return false;

    const QPoint client = view->viewport()->mapFromGlobal(QCursor::pos());
    CDPoint at(client.x(), client.y());
    view->DPtoABS(at);
    CViewInfo info(*view);
    CHitTestInfo hit;
    chart->HitTest(at, hit, &info, nullptr);
    CZTElement *element = hit.GetHitElement();
    auto *box = element && element->GetType() == zteBox ? dynamic_cast<CZTBox *>(element)
                                                         : nullptr;
    auto *record = dynamic_cast<CBoxHitTestInfo *>(hit.GetElHitTestInfo());
    if (!box || !record)
        return false;

    if (m_nKind == tkField) {
        // Over a label or a field of the box only.
        if (!record->m_element)
            return false;
        SetLabel(record->m_element);
        return true;
    }
    if (m_nKind == tkComment) {
        if (record->GetType() != htCommentMark || box != m_pGroupBox || !box->HasComment())
            return false;
        CZTComment *comment = box->GetComment();
        if (!comment || view->GetEditElem() == comment)
            return false;
        if (baseTooltipCommentVisible(*comment, *chart))
            return false;
        return !baseTooltipCommentText(*comment).isEmpty();
    }
    return true;
}

bool CZTBaseTooltip::BoxHitAt(CZTView &view, QPoint point, CHitTestInfo &hit)
{
    CTessarin *chart = view.GetTessarin();
    if (!chart)
        return false;
    CDPoint at(point.x(), point.y());
    view.DPtoABS(at);
    CViewInfo info(view);
    chart->HitTest(at, hit, &info, nullptr);
    CZTElement *element = hit.GetHitElement();
    return element && element->GetType() == zteBox &&
           dynamic_cast<CBoxHitTestInfo *>(hit.GetElHitTestInfo());
}

XProject *CZTBaseTooltip::ChartProject(CTessarin *chart)
{
    return chart ? chart->GetXProject() : nullptr;
}

XChPosition *CZTBaseTooltip::BoxPosition(CZTBox *box)
{
    return box ? box->GetXPosition() : nullptr;
}

bool CZTBaseTooltip::IsCommentShownOnChart(CZTComment &comment, CTessarin &chart)
{
    return baseTooltipCommentVisible(comment, chart);
}

void CZTBaseTooltip::PrepareFor(CTessarin *chart, CZTBox *box)
{
    m_pTessarin = chart;
    SetProject(chart ? chart->GetXProject() : nullptr);
    SetGroupBox(box);
}

CZTComment *CZTBaseTooltip::GetBoxComment() const
{
    auto *box = m_pGroupBox ? m_pGroupBox->AsBox() : nullptr;
    return box && box->HasComment() ? box->GetComment() : nullptr;
}

void CZTBaseTooltip::OnItemsChanged(XUpdator *updator)
{
    (void)updator;
    // The chart may have been built again: the box is looked for in the active view's.
    CZTView *view = baseTooltipView(m_project.Get());
    m_pTessarin = view ? view->GetTessarin() : nullptr;
    CZTElement *found =
        m_pTessarin && m_position ? m_pTessarin->Finder().Find(m_position.Get(), true) : nullptr;
    SetGroupBox(dynamic_cast<CZTGroupBox *>(found));
}

void CZTBaseTooltip::OnSelectionChanged(ISelectionChange *change, CZTView *view)
{
    (void)change, (void)view;
    if (m_bShown)
        popDown();
}

void CZTBaseTooltip::OnDocumentClosed(XProject *project)
{
    (void)project;
    if (m_bShown)
        popDown();
}

void CZTBaseTooltip::OnDocumentOpened(XProject *project)
{
    (void)project;
    popDown();
}

void CZTBaseTooltip::popDown()
{
    OnHide();
    if (m_pTooltipWindow)
        m_pTooltipWindow->hide();
}

} // namespace kvx
