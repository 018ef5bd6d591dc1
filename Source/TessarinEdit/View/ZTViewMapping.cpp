#include "TessarinEdit/View/ZTViewMapping.h"

#include "Platform/Canvas/GdiDc.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kvx {

namespace {
/// The nearest whole pixel, as a device context rounds.
int ztViewMappingRound(double value)
{
    return int(std::floor(value + 0.5));
}

/// The nearest whole pixel of a scaled coordinate, held within the range of an int.
int ztViewMappingClampedRound(double value)
{
    if (!(value == value))
        return 0;
    return ztViewMappingRound(std::clamp(value, double(std::numeric_limits<int>::min()),
                                         double(std::numeric_limits<int>::max()) - 1.0));
}

int ztViewMappingExtent(int extent)
{
    return extent == 0 ? 1 : extent;
}
} // namespace

CZTViewMapping::CZTViewMapping(zt::platform::Size logical, zt::platform::Size device,
                               zt::platform::Point viewportOrigin)
    : m_windowExt{ztViewMappingExtent(logical.cx), ztViewMappingExtent(logical.cy)}
    , m_viewportExt{ztViewMappingExtent(device.cx), ztViewMappingExtent(device.cy)}
    , m_viewportOrg(viewportOrigin)
{}

void CZTViewMapping::LPtoDP(zt::platform::Point &point) const
{
    point = {ztViewMappingClampedRound(double(point.x) * m_viewportExt.cx / m_windowExt.cx +
                                m_viewportOrg.x),
             ztViewMappingClampedRound(double(point.y) * m_viewportExt.cy / m_windowExt.cy +
                                m_viewportOrg.y)};
}

void CZTViewMapping::LPtoDP(zt::platform::Rect &rect) const
{
    zt::platform::Point topLeft{rect.left, rect.top}, bottomRight{rect.right, rect.bottom};
    LPtoDP(topLeft);
    LPtoDP(bottomRight);
    rect = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void CZTViewMapping::LPtoDP(zt::platform::Size &size) const
{
    size = {ztViewMappingClampedRound(double(size.cx) * m_viewportExt.cx / m_windowExt.cx),
            ztViewMappingClampedRound(double(size.cy) * m_viewportExt.cy / m_windowExt.cy)};
}

void CZTViewMapping::DPtoLP(zt::platform::Point &point) const
{
    point = {ztViewMappingClampedRound(double(point.x - m_viewportOrg.x) * m_windowExt.cx /
                                m_viewportExt.cx),
             ztViewMappingClampedRound(double(point.y - m_viewportOrg.y) * m_windowExt.cy /
                                m_viewportExt.cy)};
}

void CZTViewMapping::DPtoLP(zt::platform::Rect &rect) const
{
    zt::platform::Point topLeft{rect.left, rect.top}, bottomRight{rect.right, rect.bottom};
    DPtoLP(topLeft);
    DPtoLP(bottomRight);
    rect = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void CZTViewMapping::DPtoLP(zt::platform::Size &size) const
{
    size = {ztViewMappingClampedRound(double(size.cx) * m_windowExt.cx / m_viewportExt.cx),
            ztViewMappingClampedRound(double(size.cy) * m_windowExt.cy / m_viewportExt.cy)};
}

int CZTViewMapping::Whole(double value)
{
    if (!(value == value))
        return 0;
    return int(std::clamp(value + 0.5, double(std::numeric_limits<int>::min()),
                          double(std::numeric_limits<int>::max())));
}

void CZTViewMapping::ApplyTo(zt::gfx::GdiDc &dc) const
{
    dc.setMapMode(zt::gfx::GdiDc::MmAnisotropic);
    dc.setWindowOrg({0, 0});
    dc.setWindowExt(m_windowExt);
    dc.setViewportExt(m_viewportExt);
    dc.setViewportOrg(m_viewportOrg);
}

} // namespace kvx
