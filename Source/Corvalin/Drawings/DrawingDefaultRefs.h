#pragma once

// IDrawingDefaultRefs: the drawing defaults of a project as a drawing asks for them, the
// formats a drawing type's default looks refer to. The design map that keeps them sits above
// the drawings and answers through this interface.

#include "Smorvale/Model/XProperty.h"

namespace kvx {

class CDataUnknown;

class IDrawingDefaultRefs
{
public:
    virtual ~IDrawingDefaultRefs() = default;
    /// The format that the default look of `kind` for drawings of `drawingType` refers to at
    /// `index`; null when there is none or the index is out of range.
    virtual CDataUnknown *DefaultReference(int drawingType, EXProperty kind, int index) const = 0;
};

} // namespace kvx
