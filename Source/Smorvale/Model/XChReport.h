#pragma once

// XChReport: a report definition of the project. This header holds what the project's typed
// access relies on; the report work extends the interface.

#include "Smorvale/Model/XObj.h"

namespace kvx {

class XChReport : public virtual XObj
{
public:
    /// The id under which the project files the report.
    virtual int GetId() = 0;

protected:
    ~XChReport() override = default;
};

} // namespace kvx
