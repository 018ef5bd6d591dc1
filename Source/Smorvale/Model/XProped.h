#pragma once

// XProped: property access of a persistent chart element. Properties (styles and settings of
// boxes, lines, texts) are exchanged as property objects whose own kind says which one they are.

#include "Smorvale/Model/XPtr.h"

namespace kvx {

class XProperty;
class IXPropSelector;
class IXPropSink;
class IXPropFilter;

class XProped : public virtual XObj
{
public:
    /// Fills `property` (its own kind says which); `mode` asks for the effective value, as
    /// inherited and drawn, instead of the stored one. False when the element has no such
    /// property.
    virtual bool GetProp(bool mode, XProperty *property) = 0;
    /// Hands the element's properties, one by one, to `sink`; the selector may refuse an id or a
    /// filled property, the filter may declare an id handled elsewhere or propose member flags.
    virtual void EnumProps(bool mode, IXPropSink *sink, IXPropSelector *selector,
                           IXPropFilter *filter) = 0;
    /// The ids of the properties the element carries into `ids`; answers their number (0 and a
    /// null array when none).
    virtual int GetPropIds(const int **ids) = 0;
};

} // namespace kvx
