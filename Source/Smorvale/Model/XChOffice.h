#pragma once

// XChOffice: an office that people belong to.

#include "Smorvale/Model/XPtr.h"

namespace kvx {

class XChOffice : public virtual XObj
{
public:
    /// The number of people that belong to the office.
    virtual int GetMemberCount() = 0;
};

} // namespace kvx
