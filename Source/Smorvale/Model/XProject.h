#pragma once

// XProject: one chart project (its field definitions, constants, charts and history). This
// header holds the operations the formula engine calls when it copies formulas between
// projects; the project work extends the interface with the rest.

#include "Smorvale/Model/XPtr.h"

class QString;

namespace kvx {

class XChConstant;
class XChFieldDef;
class XVariant;

class XProject : public virtual XObj
{
public:
    /// The project's field definition with that id into `out` (one counted reference the
    /// caller owns); false and null when there is none.
    virtual bool GetFieldDef(long id, XChFieldDef **out) = 0;
    /// The project's chart constant whose name equals `name` exactly (case-sensitive), with
    /// its current value; false when there is none.
    virtual bool FindConstant(const QString &name, XVariant &value, XChConstant **constant) = 0;
};

} // namespace kvx
