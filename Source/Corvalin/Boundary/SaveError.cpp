#include "Corvalin/Boundary/SaveError.h"

#include "Smorvale/Model/XProject.h"

namespace ZTX {

CSaveError::CSaveError(kvx::XProject *project, int kind)
    : m_target(project)
    , m_kind(kind)
{}

CSaveError::~CSaveError() = default;

int CSaveError::GetKind()
{
    return m_kind;
}

bool CSaveError::Solve(int /*answer*/, std::span<const double> /*values*/)
{
    return false;
}

} // namespace ZTX
