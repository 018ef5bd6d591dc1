#pragma once

// The field map of a chart written in an older layout: beyond the field types a formula asks
// for (ITypeHolder), it gives the number under which each field definition is written in
// that file, so that what refers to fields (formulas, reports) can name them by number.

#include "Smorvale/Expression/ExprTypeHolder.h"

namespace kvx {
class XObj;
} // namespace kvx

namespace expression {

class IFieldMap : public ITypeHolder
{
public:
    /// The definition's position in the written field list; -1 when it has none (null
    /// included).
    virtual int GetFieldIndex(kvx::XObj *fieldDef) = 0;

protected:
    ~IFieldMap() override = default;
};

} // namespace expression
