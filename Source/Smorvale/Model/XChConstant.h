#pragma once

// XChConstant: a chart constant, a named value that formulas refer to by "[$name]". This
// header holds the operations the formula engine relies on; the constants work extends it.

#include "Smorvale/Model/XPtr.h"

namespace kvx {

class CConstantStyle;

class XChConstant : public virtual XObj
{
public:
    /// The id under which the project files the constant.
    virtual long GetId() const = 0;
    /// Fills the members of `style` that its request mask selects (name, value kind).
    virtual void GetConstantStyle(CConstantStyle &style) const = 0;
};

} // namespace kvx
