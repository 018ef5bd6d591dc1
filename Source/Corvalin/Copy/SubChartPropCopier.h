#pragma once

// CSubChartPropCopier: copies the look of one sub-chart onto another: its sub-chart style, box
// style and shadow style, and nothing else (no branch layout, spacing or line style, no field
// references). A sub-chart started from a box takes its parent sub-chart's look this way.

#include "Corvalin/Copy/PropCopier.h"

namespace kvxPropSelector {
class CIntersect;
}

namespace kvx {

class CSubChartPropCopier final : public CPropCopier
{
public:
    CSubChartPropCopier();
    ~CSubChartPropCopier() override;
    CSubChartPropCopier(const CSubChartPropCopier &) = delete;
    CSubChartPropCopier &operator=(const CSubChartPropCopier &) = delete;

private:
    explicit CSubChartPropCopier(XPtr<kvxPropSelector::CIntersect> selector);

    /// The selector the base copier consults; held here for the copier's life.
    XPtr<kvxPropSelector::CIntersect> m_kinds;
};

} // namespace kvx
