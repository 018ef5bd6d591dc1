#pragma once
// The line rows of the catalogue with their editing interfaces: the line width in inches
// (IXLnWdSink) and the arrowheads (IXArrowSink). The arrow value stands for the pair of the
// begin and end arrowhead kinds (0 none, 1 arrow, 2 point): (0,0) 0, (1,0) 1, (0,1) 2,
// (1,1) 3, (2,0) 4, (0,2) 5, (2,2) 6; any other pair loads as 0, and a value outside 1 to 6
// stores no arrowheads. The line-arrow picker's exchange uses the same pairs.

#include "Widgora/PropInfo/XPAType.h"
#include "Widgora/PropInfo/XPropSinks.h"

#include <cstdint>

namespace kvx {

class CLineStyle;

class CXPALnWidth final : public CXPAType<double>, public IXLnWdSink
{
public:
    CXPALnWidth(double *member, long flag)
        : CXPAType(member, flag, 0.0)
    {}
    double GetWidth() override { return m_value; }
    void SetWidth(double inches) override { setTyped(inches); }
    void SetCustomWidth(double inches) override { setTyped(inches); }
    void Reserved() override {}
};

class CXPALnArrow final : public CXPropAttr, public IXArrowSink
{
public:
    CXPALnArrow(CLineStyle &style, long flag);

    /// The value of the pair (begin, end); 0 for a pair without one.
    static std::int32_t valueOf(std::int32_t begin, std::int32_t end);
    /// The pair of `value`; false (both 0) outside 1 to 6.
    static bool pairOf(std::int32_t value, std::int32_t &begin, std::int32_t &end);

    void doExchange(bool load) override;
    std::int32_t GetArrowStyle() override { return m_value; }
    void SetArrowStyle(std::int32_t arrows) override;
    void Reserved() override {}

private:
    CLineStyle &m_style;
    std::int32_t m_value = 0;
};

} // namespace kvx
