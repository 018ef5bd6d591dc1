#include "Corvalin/Boundary/LastSystemError.h"

namespace kvx {

namespace {
thread_local std::uint32_t t_lastSystemError = 0;
}

void SetLastSystemError(std::uint32_t error)
{
    t_lastSystemError = error;
}

std::uint32_t GetLastSystemError()
{
    return t_lastSystemError;
}

} // namespace kvx
