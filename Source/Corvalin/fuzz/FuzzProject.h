#pragma once

// The project a record harness reads into: a new, attached project. Each harness keeps its
// own in a static, made once per process.

#include "Corvalin/Project/Project.h"

namespace kvx::fuzz_support {

inline XPtr<CProject> NewAttachedProject()
{
    XPtr<CProject> made = CProject::MakeProject();
    made->Attach();
    return made;
}

} // namespace kvx::fuzz_support
