#include "ResBmp.h"

namespace zt {

CXResBmp::CXResBmp(const ResName &name, const ResName &type, const QString &module)
{
    load(name, type, module);
}

CXResBmp::~CXResBmp() = default;

} // namespace zt
