#pragma once

// IXPropAgent: the party that owns the properties a format sheet shows and changes: the tool
// editing the selection of a chart window, a dialog's edit copy. The property catalogue holds
// the current agent with one reference (XObj's count) and asks it on every selection change;
// the sheets read its properties through EnumProps and hand changes back through SetXProp or
// SetStdPropList. An agent that is busy (a drag under way, an editor open) refuses to be
// replaced and refuses to be replaced by.
//
// Not to be mixed up with IXPropFilter (DataUnknown.h), which narrows one object's own
// property enumeration.

#include "Smorvale/Model/XObj.h"

namespace kvx {

class CStdPropList;
class IXPropSelector;
class IXPropSink;
class XProperty;

class IXPropAgent : public virtual XObj
{
public:
    /// Whether the agent is in the middle of an edit and must stay the current one.
    virtual bool IsBusy() { return false; }
    /// Hands the properties of what the agent edits to `sink`, through `selector` when given.
    virtual void EnumProps(IXPropSink *sink, IXPropSelector *selector) = 0;
    /// Applies one changed property; false when the agent cannot take it.
    virtual bool SetXProp(XProperty *property) = 0;
    /// Applies every property of `list`; false when the agent cannot take them.
    virtual bool SetStdPropList(CStdPropList *list) = 0;

protected:
    ~IXPropAgent() = default;
};

} // namespace kvx
