#pragma once

// XChFieldKind: the kind of a field, as field definitions, field values and field formats
// answer it. Kind 3 fields keep their values and formats when a value is set on them through
// a command, and a kind 3 definition unlinks its values before it is deleted.

#include "Smorvale/Model/XPtr.h"

namespace kvx {

class XChFieldKind : public virtual XObj
{
public:
    /// The kind of the field (of the object's own field definition for values and formats).
    virtual int GetFieldKind() = 0;
};

} // namespace kvx
