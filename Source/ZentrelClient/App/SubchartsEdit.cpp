#include "ZentrelClient/App/SubchartsEdit.h"

#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XObject.h"
#include "ZentrelClient/App/ChartModelFinder.h"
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

void CSubchartsEdit::InsertNewChart()
{
    if (CMainFrameBase *frame = m_frame ? m_frame() : nullptr)
        frame->PostCommand(nmCommand::kInsertNewChart);
}

void CSubchartsEdit::CreateSubcharts()
{
    if (CMainFrameBase *frame = m_frame ? m_frame() : nullptr)
        frame->PostCommand(nmCommand::kSubChartCreate);
}

} // namespace kvx
