#pragma once
// IMarginsCtrlIface: how the margins picture reads and writes the margins of a page, all in
// inches: the page, the smallest and largest margins allowed, the current margins, the header
// and footer heights, and the choice of the printer's minimum margins.

#include "Corvalin/Styles/StyleGeometry.h"

namespace kvx {

class IMarginsCtrlIface
{
public:
    virtual ~IMarginsCtrlIface() = default;

    virtual void getPgSize(CDSize &size) const = 0;
    virtual void getMinMargins(CDRect &margins) const = 0;
    virtual void getMaxMargins(CDRect &margins) const = 0;
    virtual void getMargins(CDRect &margins) const = 0;
    virtual double getHdr() const = 0;
    virtual double getFtr() const = 0;
    virtual void setMargins(const CDRect &margins) = 0;
    virtual bool isUseMinMargins() const = 0;
    virtual void setUseMinMargins(bool use) = 0;
};

} // namespace kvx
