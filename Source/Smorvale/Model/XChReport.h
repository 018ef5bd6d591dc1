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

    // Items the report makes itself
    /// Makes the report's group item (class -58), sort item (-57) or selection item (-56) of
    /// that id: a copy into a report asks for items of negative ids this way before it looks
    /// them up among the report's children, since they carry the report's set-up. By default
    /// nothing is made.
    virtual void MakeGroupItem(int /*id*/) {}
    virtual void MakeSortItem(int /*id*/) {}
    virtual void MakeSelectionItem(int /*id*/) {}

protected:
    ~XChReport() override = default;
};

} // namespace kvx
