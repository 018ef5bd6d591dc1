#include "Tessarin/Boxes/ZTBoxPreviewFit.h"

namespace kvx {

CZTBoxPreviewFit::CZTBoxPreviewFit(const CDRect &drawing, double dpiX, double dpiY,
                                   const zt::platform::Rect &area)
{
    const int areaWidth = area.right - area.left;
    const int areaHeight = area.bottom - area.top;
    const int windowWidth = static_cast<int>(drawing.Width() * dpiX);
    const int windowHeight = static_cast<int>(drawing.Height() * dpiY);
    if (areaWidth <= 0 || areaHeight <= 0 || windowWidth <= 0 || windowHeight <= 0)
        return;

    // Single precision, as the fit has always been computed: the rounding of the extents
    // stays the same.
    const float windowRatio = static_cast<float>(windowWidth) / static_cast<float>(windowHeight);
    const float areaRatio = static_cast<float>(areaWidth) / static_cast<float>(areaHeight);
    int targetWidth = areaWidth;
    if (windowRatio < areaRatio)
        targetWidth = static_cast<int>(static_cast<float>(areaHeight) * windowRatio);
    const float scale = static_cast<float>(targetWidth) / static_cast<float>(windowWidth);
    const zt::platform::Size viewport{static_cast<int>(static_cast<float>(windowWidth) * scale),
                                      static_cast<int>(static_cast<float>(windowHeight) * scale)};
    if (viewport.cx <= 0 || viewport.cy <= 0)
        return;

    m_windowExt = {windowWidth, windowHeight};
    m_viewportExt = viewport;
    m_viewportOrg = {area.left, area.top};
    if (viewport.cx < areaWidth)
        m_viewportOrg.x += (areaWidth - viewport.cx) / 2;
    if (viewport.cy < areaHeight)
        m_viewportOrg.y += (areaHeight - viewport.cy) / 2;
    m_fit = EFit::Fitted;
}

} // namespace kvx
