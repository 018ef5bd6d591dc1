#pragma once

// XStagingParents: the staging tree of a scenario, kept by the scenario as a map from person to
// parent person. Persons read and change it through the scenario that holds them.

#include "Smorvale/Model/XObj.h"

#include <vector>

namespace kvx {

class CDataUnknown;

class XStagingParents : public virtual XObj
{
public:
    /// The parent of `person`; null when it hangs under nobody.
    virtual CDataUnknown *GetStagingParentOf(CDataUnknown *person) = 0;
    /// Hangs `person` under `parent`; a null parent takes its entry out of the map.
    virtual void SetStagingParentOf(CDataUnknown *person, CDataUnknown *parent) = 0;
    /// The persons that hang directly under `person`.
    virtual std::vector<CDataUnknown *> GetStagingChildrenOf(CDataUnknown *person) = 0;
};

} // namespace kvx
