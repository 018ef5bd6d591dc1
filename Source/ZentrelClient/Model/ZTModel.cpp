#include "ZentrelClient/Model/ZTModel.h"

#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/Model/ZTEditChart.h"

namespace kvx {

CZTModel::CZTModel(CZentrelDocBase *document)
    : m_pDocument(document)
{}

CZTModel::~CZTModel()
{
    DeleteEditCharts();
    if (m_pNextViewSubChart)
        m_pNextViewSubChart->Release();
    if (m_pProject)
        m_pProject->Release();
}

void CZTModel::SetProject(XProject *project)
{
    m_pProject = project;
}

bool CZTModel::SetSavingFile(bool saving)
{
    const bool was = m_bSavingFile;
    m_bSavingFile = saving;
    return was;
}

void CZTModel::SetNextViewSubChart(XChSubChart *subChart)
{
    if (subChart == m_pNextViewSubChart)
        return;
    if (subChart)
        subChart->AddRef();
    if (m_pNextViewSubChart)
        m_pNextViewSubChart->Release();
    m_pNextViewSubChart = subChart;
}

XChProject *CZTModel::StepProject() const
{
    return m_pProject ? dynamic_cast<XChProject *>(m_pProject) : nullptr;
}

// ---- edit charts ----

void CZTModel::AddEditChart(CZTEditChart *chart)
{
    m_editCharts.Add(chart);
}

CZTEditChart *CZTModel::FindEditChart(XChSubChart *subChart) const
{
    for (CZTEditChart *chart : m_editCharts)
        if (chart->GetXSubChart() == subChart)
            return chart;
    return nullptr;
}

void CZTModel::RemoveEditChart(CZTEditChart *chart)
{
    m_editCharts.Remove(chart);
}

void CZTModel::DeleteEditCharts()
{
    m_editCharts.DeleteAll();
}

// ---- notifications ----
// Copied before the walk: a chart may go while it is told.

void CZTModel::OnItemsChanged(XUpdator *updator)
{
    if (!updator || !m_pProject || updator->GetProject() != m_pProject)
        return;
    const std::vector<CZTEditChart *> charts(m_editCharts.begin(), m_editCharts.end());
    for (CZTEditChart *chart : charts)
        chart->OnItemsChanged(updator);
}

void CZTModel::OnSelectionChanged(ISelectionChange *change, CZTView *view)
{
    const std::vector<CZTEditChart *> charts(m_editCharts.begin(), m_editCharts.end());
    for (CZTEditChart *chart : charts)
        chart->OnSelectionChanged(change, view);
}

void CZTModel::OnDocumentOpened(XProject *project)
{
    const std::vector<CZTEditChart *> charts(m_editCharts.begin(), m_editCharts.end());
    for (CZTEditChart *chart : charts)
        chart->OnDocumentOpened(project);
}

void CZTModel::OnDocumentClosed(XProject *project)
{
    const std::vector<CZTEditChart *> charts(m_editCharts.begin(), m_editCharts.end());
    for (CZTEditChart *chart : charts)
        chart->OnDocumentClosed(project);
}

} // namespace kvx
