#include "Corvalin/ChartLegacy/LegacyDesignMode.h"

#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"

namespace ZTX {

namespace {
constexpr int legacyDesignDocumentMode = 2;
}

CLegacyDesignMode::~CLegacyDesignMode()
{
    if (m_project)
        m_project->Creation().SetDocumentMode(m_mark);
}

void CLegacyDesignMode::Enter(CReader &reader)
{
    kvx::CProject *project = reader.Project();
    if (!project)
        return;
    m_project = project;
    m_mark = reader.ProjectMark();
    project->Creation().SetDocumentMode(legacyDesignDocumentMode);
}

void CLegacyDesignMode::Leave(CReader &reader)
{
    kvx::CProject *project = reader.Project();
    if (!project)
        return;
    project->Creation().SetDocumentMode(reader.ProjectMark());
    m_project = nullptr;
}

} // namespace ZTX
