#pragma once
// The shadow offset rows of the catalogue: an offset in inches shown in whole points,
// floor(|offset x 72| + 0.5) and at most 7200; a stored value (at most 7200) writes value / 72
// inches. The sign is the direction row's, not this row's.

#include "Widgora/PropInfo/XPropAttr.h"

namespace kvx {

class CXPAShadowOffset final : public CXPropAttr
{
public:
    static constexpr long kMaxPoints = 7200;

    CXPAShadowOffset(double *member, long flag)
        : CXPropAttr(flag)
        , m_member(member)
    {}
    void doExchange(bool load) override;
    long value() const { return m_value; }
    void setTyped(long points);

private:
    double *m_member;
    long m_value = 0;
};

} // namespace kvx
