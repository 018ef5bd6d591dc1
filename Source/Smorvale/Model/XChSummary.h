#pragma once

// XChSummary: a summary of the project (a set of aggregate rows over field definitions). This
// header holds what the project's typed access relies on; the summary work extends the
// interface.

#include "Smorvale/Model/XObj.h"

namespace kvx {

class XChSummary : public virtual XObj
{
public:
    /// The id under which the project files the summary.
    virtual int GetId() = 0;

protected:
    ~XChSummary() override = default;
};

} // namespace kvx
