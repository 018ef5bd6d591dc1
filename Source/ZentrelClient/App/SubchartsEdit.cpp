#include "ZentrelClient/App/SubchartsEdit.h"

#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XObject.h"
#include "ZentrelClient/App/ChartModelFinder.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Model/ChartStepNames.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/View/SearchResultDrop.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XChPosition.h"
#include "ZentrelClient/Model/ZTModel.h"

namespace kvx {

bool CSubchartsEdit::RenameSubchart(XChSubChart *subChart, const QString &name)
{
    auto *element = dynamic_cast<XObject *>(static_cast<XObj *>(subChart));
    CZTModel *model = m_models.ActiveModel();
    if (!element || name.isEmpty() || !model || element->GetProject() != model->GetProject())
        return false;
    if (!model->RenameSubChart(name, subChart))
        return false;
    if (m_titlesChanged)
        m_titlesChanged();
    return true;
}

bool CSubchartsEdit::ReconnectSubcharts(const std::vector<XChSubChart *> &subCharts)
{
    CZTModel *model = m_models.ActiveModel();
    auto *document = model ? dynamic_cast<CZentrelDoc *>(model->GetDocument()) : nullptr;
    if (!document || subCharts.empty())
        return false;
    for (XChSubChart *subChart : subCharts) {
        auto *element = dynamic_cast<XObject *>(static_cast<XObj *>(subChart));
        if (!element || element->IsDeleted() || element->GetProject() != model->GetProject())
            return false;
    }
    CZTTransaction step(model, chartStepName(nmChartStep::kReconnectSubCharts));
    bool joined = false;
    // The list names a sub-chart before those inside it: the inner ones are joined first.
    for (auto it = subCharts.rbegin(); it != subCharts.rend(); ++it)
        joined = document->ReconnectSubChart(*it) || joined;
    if (!joined)
        step.Cancel();
    else if (m_titlesChanged)
        m_titlesChanged();
    return joined;
}

bool CSubchartsEdit::CreateOrgUnitChart(const QString &name, int levelIndex, bool headcounts)
{
    (void)name;
    return m_orgUnitChart && m_orgUnitChart(levelIndex, headcounts);
}

bool CSubchartsEdit::DropSearchResult(const QMimeData *data, XChPosition *box, bool copy)
{
    CZentrelViewBase *view = m_activeView ? m_activeView() : nullptr;
    CZTModel *model = m_models.ActiveModel();
    auto *element = dynamic_cast<XObject *>(static_cast<XObj *>(box));
    if (!view || !model || !element || element->GetProject() != model->GetProject())
        return false;
    CSearchResultDrop drop(*view, model);
    return drop.Drop(data, box, copy ? Qt::ControlModifier : Qt::NoModifier) !=
           CSearchResultDrop::EDrop::Refused;
}

void CSubchartsEdit::InsertNewChart()
{
    if (CMainFrameBase *frame = m_frame ? m_frame() : nullptr)
        frame->PostCommand(nmCommand::kInsertNewChart);
}

bool CSubchartsEdit::SplitSubchart(XChSubChart *subChart)
{
    auto *element = dynamic_cast<XObject *>(static_cast<XObj *>(subChart));
    CZTModel *model = m_models.ActiveModel();
    auto *document = model ? dynamic_cast<CZentrelDoc *>(model->GetDocument()) : nullptr;
    if (!element || !document || element->IsDeleted() ||
        element->GetProject() != model->GetProject())
        return false;
    return document->Commands().SubCharts().SplitChart(subChart, 2, {}, false);
}

void CSubchartsEdit::CreateSubcharts()
{
    if (CMainFrameBase *frame = m_frame ? m_frame() : nullptr)
        frame->PostCommand(nmCommand::kSubChartCreate);
}

} // namespace kvx
