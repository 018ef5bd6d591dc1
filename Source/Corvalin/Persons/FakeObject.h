#pragma once

// CFakeObject: an object set up outside the class registry, made once and given another holder
// and id for each stored record it stands for.

namespace kvx {

class CDataUnknown;

class CFakeObject
{
public:
    /// Makes `holder` the object's holder and `id` its id.
    virtual void Init(CDataUnknown *holder, int id) = 0;

protected:
    virtual ~CFakeObject() = default;
};

} // namespace kvx
