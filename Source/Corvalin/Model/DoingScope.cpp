#include "Corvalin/Model/DoingScope.h"

#include "Corvalin/Model/ProjectServices.h"

namespace kvx {

CDoingScope::CDoingScope(CProjectServices *project, int *closeCode)
    : CDoingScope(project ? &project->Project() : nullptr, closeCode)
{}

} // namespace kvx
