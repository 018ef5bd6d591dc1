#include "Tessarin/Views/ZTEditStep.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/IProjectParameters.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Project/Actions/ProjectProtection.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Views/ZTEditSessions.h"

namespace kvx {
namespace {

/// The answer of a step that is not open, as a document's model answers it.
constexpr int editStepNotOpen = 10;

} // namespace

CZTEditStep::CZTEditStep(XProject *project, EZTEditAction action, void *origin)
    : m_project(project)
    , m_own(project)
    , m_session(CZTEditSessions::Of(project))
{
    if (!m_session)
        m_session = &m_own;
    if (!m_project)
        return;
    m_session->BeginEdit(action, origin);
    m_bOpen = true;
}

CZTEditStep::~CZTEditStep()
{
    if (m_bOpen)
        End();
}

int CZTEditStep::End(int hint)
{
    if (!m_bOpen)
        return editStepNotOpen;
    m_bOpen = false;
    return m_session->EndEdit(hint);
}

void CZTEditStep::Cancel()
{
    if (!m_bOpen)
        return;
    m_bOpen = false;
    m_session->CancelEdit();
}

int CZTEditStep::Execute(const XCommand &command)
{
    if (!m_project)
        return editStepNotOpen;
    return m_project->ExecuteCommand(command);
}

bool CZTEditStep::SetParameter(int parameterId, int index, const XVariant &value)
{
    CProjectServices *services = m_project ? ProjectOf(static_cast<XObj *>(m_project)) : nullptr;
    return services && services->Parameters().SetParamValue(parameterId, index, value);
}

void CZTEditStep::RemoveParameter(int parameterId, int index)
{
    if (CProjectServices *services =
            m_project ? ProjectOf(static_cast<XObj *>(m_project)) : nullptr)
        services->Parameters().RemoveParam(parameterId, index);
}

void CZTEditStep::SetPrintDate(double date)
{
    if (auto *dated = dynamic_cast<XChProject *>(m_project))
        dated->SetDate1(date);
}

bool CZTEditStep::SetFileProtection(int type, const char16_t *text)
{
    return m_project &&
           kvxutils::SetProjectProtectType(m_project, kvxutils::EFileProtectType(type), text);
}

bool CZTEditStep::SetOwnSubChart(XChSubChart *subChart)
{
    CDataUnknown *own = subChart ? subChart->AsDataUnknown() : nullptr;
    CDataUnknown *project = m_project ? static_cast<XObj *>(m_project)->AsDataUnknown() : nullptr;
    if (!own || !project || ProjectOf(own) != ProjectOf(project))
        return false;
    project->ExchAttr(-68, own, ciSubChart);
    return true;
}

bool CZTEditStep::SetCommentAuthor(CDrawing *comment, const char16_t *text)
{
    return m_project && comment && comment->SetCommentExtra(text);
}

} // namespace kvx
