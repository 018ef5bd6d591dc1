#include "Marquelle/Writer/ProjectModeScope.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ProjectServices.h"

namespace ZT4 {

ProjectModeScope::ProjectModeScope(kvx::XObj *object, int mode)
{
    kvx::CDataUnknown *element = object ? object->AsDataUnknown() : nullptr;
    kvx::CProjectServices *project = element ? kvx::ProjectOf(element) : nullptr;
    if (!project)
        return;
    m_project = kvx::XPtr<kvx::CDataUnknown>(&project->Root());
    m_document = &project->Document();
    m_previous = m_document->DocumentMode();
    m_document->StoreDocumentMode(mode);
}

ProjectModeScope::~ProjectModeScope()
{
    if (m_document)
        m_document->StoreDocumentMode(m_previous);
}

} // namespace ZT4
