#include "Corvalin/Copy/SubChartPropCopier.h"

#include "Corvalin/Model/PropSelectorIntersect.h"

#include <utility>

namespace kvx {

CSubChartPropCopier::CSubChartPropCopier()
    : CSubChartPropCopier(XPtr<kvxPropSelector::CIntersect>(
          new kvxPropSelector::CIntersect({xpSubChartStyle, xpBoxStyle, xpBoxShadow})))
{}

CSubChartPropCopier::CSubChartPropCopier(XPtr<kvxPropSelector::CIntersect> selector)
    : CPropCopier(selector.Get(), nullptr)
    , m_kinds(std::move(selector))
{}

CSubChartPropCopier::~CSubChartPropCopier() = default;

} // namespace kvx
