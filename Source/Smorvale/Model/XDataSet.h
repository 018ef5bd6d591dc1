#pragma once

// XDataSet: a source of model content that is loaded on demand. A persistent object whose
// attributes or children are not loaded yet asks its factory's access filter before it reads
// them; the filter passes the request on to the data set attached to it. How the data set
// finds and delivers the missing content is its own affair.
//
// The chart-file work extends this interface; the two operations below keep their slots.

#include "Smorvale/Model/XObj.h"

namespace kvx {

class XDataUnknown;

class XDataSet : public virtual XObj
{
public:
    /// Delivers the attributes of the object (its load-state bit 0x10000 is already clear).
    virtual void LoadAttributes(XDataUnknown *object) = 0;
    /// Delivers the children of the object (its load-state bit 0x20000 is already clear).
    virtual void LoadChildren(XDataUnknown *object) = 0;

protected:
    ~XDataSet() override = default;
};

} // namespace kvx
