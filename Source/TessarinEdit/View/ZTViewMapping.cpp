#include "TessarinEdit/View/ZTViewMapping.h"

#include "Platform/Canvas/GdiDc.h"

#include <cmath>

namespace kvx {

namespace {
/// The nearest whole pixel, as a device context rounds.
int ztViewMappingRound(double value)
{
    return int(std::floor(value + 0.5));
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
    point = {ztViewMappingRound(double(point.x) * m_viewportExt.cx / m_windowExt.cx +
                                m_viewportOrg.x),
             ztViewMappingRound(double(point.y) * m_viewportExt.cy / m_windowExt.cy +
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
    size = {ztViewMappingRound(double(size.cx) * m_viewportExt.cx / m_windowExt.cx),
            ztViewMappingRound(double(size.cy) * m_viewportExt.cy / m_windowExt.cy)};
}

void CZTViewMapping::DPtoLP(zt::platform::Point &point) const
{
    point = {ztViewMappingRound(double(point.x - m_viewportOrg.x) * m_windowExt.cx /
                                m_viewportExt.cx),
             ztViewMappingRound(double(point.y - m_viewportOrg.y) * m_windowExt.cy /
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
    size = {ztViewMappingRound(double(size.cx) * m_windowExt.cx / m_viewportExt.cx),
            ztViewMappingRound(double(size.cy) * m_windowExt.cy / m_viewportExt.cy)};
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
