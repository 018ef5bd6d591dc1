#pragma once

// CZTViewMapping: how a chart view maps its logical units (screen pixels at zoom 1.0 from the
// chart's origin) to the device pixels of its window, as a device context prepared for the
// view maps them: the window extent is the total logical size, the viewport extent the total
// device size (the logical size times the zoom), and the viewport origin minus the scroll
// position, or the offset that centres content smaller than the window. Points convert as a
// device context converts them (rounded to the nearest pixel); sizes scale by the extents.

#include "Platform/Gdi/Geometry.h"

namespace zt::gfx {
class GdiDc;
} // namespace zt::gfx

namespace kvx {

class CZTViewMapping
{
public:
    /// The identity: extents 1 by 1, origin 0.
    CZTViewMapping() = default;
    /// `logical` to `device` (a zero extent counts as 1), with the viewport origin at
    /// `viewportOrigin`.
    CZTViewMapping(zt::platform::Size logical, zt::platform::Size device,
                   zt::platform::Point viewportOrigin);

    zt::platform::Size WindowExt() const { return m_windowExt; }
    zt::platform::Size ViewportExt() const { return m_viewportExt; }
    zt::platform::Point ViewportOrg() const { return m_viewportOrg; }

    void LPtoDP(zt::platform::Point &point) const;
    void LPtoDP(zt::platform::Rect &rect) const;
    void LPtoDP(zt::platform::Size &size) const;
    void DPtoLP(zt::platform::Point &point) const;
    void DPtoLP(zt::platform::Rect &rect) const;
    void DPtoLP(zt::platform::Size &size) const;

    /// Gives `dc` this mapping (anisotropic, window origin 0).
    void ApplyTo(zt::gfx::GdiDc &dc) const;

private:
    zt::platform::Size m_windowExt{1, 1};
    zt::platform::Size m_viewportExt{1, 1};
    zt::platform::Point m_viewportOrg;
};

} // namespace kvx
