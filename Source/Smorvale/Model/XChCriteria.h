#pragma once

// XChCriteria: a criteria of the project, the named condition that an expression group of the
// same id carries. This header holds what the project's typed access relies on; the criteria
// work extends the interface.

#include "Smorvale/Model/XObj.h"

namespace kvx {

class XChCriteria : public virtual XObj
{
public:
    /// The id under which the project files the criteria (shared with its expression group).
    virtual int GetId() = 0;

protected:
    ~XChCriteria() override = default;
};

} // namespace kvx
