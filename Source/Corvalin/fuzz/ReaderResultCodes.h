#pragma once

// The result codes the readers of whole files may answer (success codes and the failures of the
// readers' table); a harness that sees any other code has found a fault.

#include "Corvalin/Model/ProjectResult.h"

namespace kvx::fuzz_support {

inline bool IsReaderResultCode(int code)
{
    switch (code) {
    case kvx::prStopped:
    case kvx::prFileUnreadable:
    case kvx::prNoMatchingFormat:
    case kvx::prViewerUnreadable:
    case kvx::prFileTooShort:
    case kvx::prBrokenRecords:
    case kvx::prReadFailed:
    case kvx::prStreamBroken:
    case kvx::prNoReaderOrWriter:
        return true;
    default:
        return kvx::IsResultSuccess(code);
    }
}

} // namespace kvx::fuzz_support
