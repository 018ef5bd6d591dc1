#pragma once

// CUnmarkData: clears the mark of every object it is applied to, so that a following pass can
// mark exactly what a copy of marked objects takes.

#include "Smorvale/Model/XAction.h"

namespace kvx {

class CUnmarkData final : public XDataAction
{
public:
    /// The project itself keeps its mark: it is the root of every copy, never copied.
    void Apply(CDataUnknown *object) override;
};

} // namespace kvx
