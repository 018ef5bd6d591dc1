#include "Corvalin/ChartLegacy/LegacyTargets.h"

#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/Designs/DesignDefaultSpread.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIFHolder.h"

namespace ZTX {

void LegacyApply(CReader &reader, kvx::CDataUnknown *target, kvx::XProperty *property)
{
    kvx::CProject *project = reader.Project();
    if (!project || !target || !property)
        return;
    project->ExecuteCommand(kvx::XCommand::ForValue(static_cast<kvx::XObj *>(target), property));
}

void LegacySetText(CReader &reader, kvx::CDataUnknown *target, const QString &text)
{
    kvx::CProject *project = reader.Project();
    if (!project || !target)
        return;
    project->ExecuteCommand(kvx::XCommand::ForText(static_cast<kvx::XObj *>(target), text));
}

void LegacyProjectDefault(CReader &reader, kvx::XProperty *property)
{
    kvxutils::SetProjectDefault(reader.Project(), property);
}

void LegacyChartDefault(CReader &reader, kvx::XProperty *property, bool withDefaults)
{
    kvx::CSubChart *subChart = reader.SubChart();
    kvx::XPtr<kvx::XChart> chart;
    if (!subChart || subChart->GetChart(&chart) == -1 || !chart)
        return;
    kvxutils::SetChartDefault(chart.Get(), property, withDefaults);
}

kvx::XRichText &LegacyRichText(const CReader &reader)
{
    kvx::CProject *project = reader.Project();
    kvx::XIFHolder *holder = project ? project->GetHolder() : nullptr;
    kvx::XRichText *richText = holder ? holder->getRichText() : nullptr;
    if (!richText)
        CReader::Fail(kvx::prReadFailed);
    return *richText;
}

kvx::XBacking &LegacyBacking(const CReader &reader)
{
    kvx::CProject *project = reader.Project();
    kvx::XIFHolder *holder = project ? project->GetHolder() : nullptr;
    kvx::XBacking *backing = holder ? holder->getBacking() : nullptr;
    if (!backing)
        CReader::Fail(kvx::prReadFailed);
    return *backing;
}

CLegacyModeScope::CLegacyModeScope(CReader &reader, int mode)
    : m_reader(reader)
{
    if (kvx::CProject *project = reader.Project())
        project->Creation().SetDocumentMode(mode);
}

CLegacyModeScope::~CLegacyModeScope()
{
    if (kvx::CProject *project = m_reader.Project())
        project->Creation().SetDocumentMode(m_reader.ProjectMark());
}

} // namespace ZTX
