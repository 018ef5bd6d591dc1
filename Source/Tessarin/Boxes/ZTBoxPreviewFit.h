#pragma once

// CZTBoxPreviewFit: how a box's drawing fits a preview area of a device: the window extent
// (the drawing in the device's logical pixels), the viewport extent (the window scaled to fit
// the area, proportions kept) and the viewport origin (the viewport centred in the area where
// it is narrower or lower). A drawing or an area of no size in either direction has no fit:
// nothing is to be drawn (the proportions would divide by zero).

#include "Platform/Gdi/Geometry.h"
#include "Corvalin/Styles/StyleGeometry.h"

namespace kvx {

class CZTBoxPreviewFit
{
public:
    enum class EFit {
        Fitted,
        NothingToDraw, ///< the drawing, the area or the scaled viewport has no size
    };

    /// Fits `drawing` (inches) on a device of `dpiX` by `dpiY` logical pixels per inch into
    /// `area` (device units).
    CZTBoxPreviewFit(const CDRect &drawing, double dpiX, double dpiY,
                     const zt::platform::Rect &area);

    EFit GetFit() const { return m_fit; }
    /// Valid only when fitted.
    zt::platform::Size GetWindowExt() const { return m_windowExt; }
    zt::platform::Size GetViewportExt() const { return m_viewportExt; }
    zt::platform::Point GetViewportOrg() const { return m_viewportOrg; }

private:
    EFit m_fit = EFit::NothingToDraw;
    zt::platform::Size m_windowExt;
    zt::platform::Size m_viewportExt;
    zt::platform::Point m_viewportOrg;
};

} // namespace kvx
