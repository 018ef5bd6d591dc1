#pragma once

// IProjectParameters: the project's parameters by id and index (a negative index counts as 0).

#include "Smorvale/Model/XPtr.h"

namespace kvx {

class XObject;
class XVariant;

class IProjectParameters
{
public:
    /// The value of the parameter (id, index) into `out`; false and empty when it is absent.
    virtual bool GetParamValue(int parameterId, int index, XVariant &out) const = 0;
    /// The parameter (id, index) into `out`; false and null when it is absent.
    virtual bool GetParam(int parameterId, int index, XPtr<XObject> *out) const = 0;
    /// Sets the value, making the parameter when it is absent, as one step.
    virtual bool SetParamValue(int parameterId, int index, const XVariant &value) = 0;
    /// Deletes the parameter (id, index) when it is there, as one step.
    virtual void RemoveParam(int parameterId, int index) = 0;

protected:
    ~IProjectParameters() = default;
};

} // namespace kvx
