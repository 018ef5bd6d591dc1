#pragma once

// XChProfile: a profile of the project. This header holds the operation the project relies
// on; the profile class extends it.

#include "Smorvale/Model/XObj.h"

namespace kvx {

class XChProfile : public virtual XObj
{
public:
    /// The kind member of the profile's style (property kind 30, presence bit 32); profiles of
    /// kind 3 are written only by files from version 7.242.
    virtual int GetProfileKind() = 0;

protected:
    ~XChProfile() override = default;
};

} // namespace kvx
