#pragma once

// IDesignListKinds: a holder of design lists that says which property kinds a list of it may
// hold (a rule of a rule set, by where its set sits). The rules sit above the designs, so a
// design list asks its holder through this interface.

#include <vector>

namespace kvx {

class CDataUnknown;

class IDesignListKinds
{
public:
    virtual ~IDesignListKinds() = default;
    /// The property ids `list` may hold, into `out`; answers how many.
    virtual int GetPropIds(CDataUnknown *list, std::vector<int> &out) = 0;
};

} // namespace kvx
