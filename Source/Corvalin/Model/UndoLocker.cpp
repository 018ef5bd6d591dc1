#include "Corvalin/Model/UndoLocker.h"

#include "Corvalin/Model/IStepRecording.h"
#include "Corvalin/Model/ProjectMode.h"
#include "Corvalin/Model/ProjectServices.h"

namespace kvx {

CUndoLocker::CUndoLocker(CProjectServices *project, int value)
    : m_project(project)
{
    m_previous = set(value);
}

CUndoLocker::~CUndoLocker()
{
    set(m_previous);
}

int CUndoLocker::ValueOf(const CProjectServices *project)
{
    return project && project->Steps().Mode().Has(EProjectMode::UndoLocked) ? 1 : 0;
}

int CUndoLocker::Value() const
{
    return ValueOf(m_project);
}

int CUndoLocker::set(int value)
{
    if (!m_project)
        return 0;
    return m_project->Steps().Mode().Set(EProjectMode::UndoLocked, value != 0) ? 1 : 0;
}

void CUndoLocker::RunException(ISomeException &exception)
{
    // Restored by a scope of its own, so that the lock is back however the work ends.
    CUndoLocker open(m_project, 0);
    exception.Run();
}

} // namespace kvx
