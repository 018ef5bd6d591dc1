#include "Tessarin/Views/ZTProjectEditSession.h"

#include "Smorvale/Model/XProject.h"
#include "Tessarin/Views/ZTEditActions.h"

#include <cstdint>
#include <utility>

namespace kvx {
namespace {

/// The result a step without a project closes with, as a document's model answers it.
constexpr int projectEditNoStep = 10;
/// The result that marks a step cancelled: its close rolls it back.
constexpr int projectEditCancelled = 3;

} // namespace

CZTProjectEditSession::CZTProjectEditSession(XProject *project)
    : m_project(project)
    , m_steps(dynamic_cast<XChProject *>(project))
{}

void CZTProjectEditSession::BeginEdit(EZTEditAction action, void *origin)
{
    if (!m_steps || m_bOpened || CZTEditActions::Keeping(action) != EZTEditKeeping::UndoStep)
        return;
    m_steps->OpenStep(reinterpret_cast<std::intptr_t>(origin), 0, true);
    m_bOpened = true;
}

int CZTProjectEditSession::EndEdit(int hint)
{
    if (!m_steps)
        return projectEditNoStep;
    if (!std::exchange(m_bOpened, false))
        return 0;
    m_steps->SetUpdateLevel(hint, false);
    return m_steps->CloseStep(0, false);
}

void CZTProjectEditSession::CancelEdit()
{
    if (m_steps && std::exchange(m_bOpened, false))
        m_steps->CloseStep(projectEditCancelled, false);
}

} // namespace kvx
