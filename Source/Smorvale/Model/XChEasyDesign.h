#pragma once

// XChEasyDesign: an easy design of the project, a design item that carries one property. This
// header holds what the project's typed access relies on; the design work extends the
// interface.

#include "Smorvale/Model/XObj.h"

namespace kvx {

class XChEasyDesign : public virtual XObj
{
public:
    /// The id under which the project files the design.
    virtual int GetId() = 0;
    /// The id of the easy design the item is; -1 for an item that is none.
    virtual int GetDesignId() { return -1; }

protected:
    ~XChEasyDesign() override = default;
};

} // namespace kvx
