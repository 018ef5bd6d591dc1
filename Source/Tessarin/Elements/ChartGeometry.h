#pragma once

// IChartGeometry: the chart's size and margins and the rectangles derived from them, as the
// elements, the free objects, the painting and the outputs ask for them. The chart hands it
// out (IElementHost::Geometry); the chart's own folder answers it (CChartGeometry). Lengths are
// in inches; a `logical` flag answers in the chart's logical units (CChartUnits) instead.

#include "Corvalin/Styles/StyleGeometry.h"

namespace kvx {

class IChartGeometry
{
public:
    /// The size its layout gave the chart, without the page margins.
    virtual CDSize GetSize(bool logical = false) const = 0;
    virtual void SetSize(const CDSize &size) = 0;
    virtual CDSize GetExtSize(bool logical = false) const = 0;
    /// The chart's rectangle at the origin (the size its layout gave it).
    virtual CDRect GetChartRect(bool logical) const = 0;
    virtual CDSize GetViewMargin(bool logical = false) const = 0;
    /// The widths added on each side of the content by the layout.
    virtual CDRect GetPageMargins() const = 0;
    virtual CDPoint GetLeftTopPageMargin(bool logical = false) const = 0;
    /// The negated left-top page margin.
    virtual CDPoint GetOrigin() const = 0;
    virtual CDSize GetSizeWithMargins(bool logical = false) const = 0;
    virtual CDSize GetSizeWithoutViewMargins(bool logical = false) const = 0;
    /// Without view margins, nor the page's margins when print margins are included.
    virtual CDSize GetSizeWithoutPrintMargins(bool logical = false) const = 0;
    virtual CDRect GetBackgroundRect(bool logical) const = 0;
    virtual double GetBorderWidth() const = 0;
    /// The distance kept between a free object and the chart.
    virtual double GetFreeObjDis() const = 0;
    /// One point, or half a point when the chart shows a sub-chart.
    virtual double GetSingleLineWidth() const = 0;

    /// The on-screen margins taken out of the page margins for the time of an output. A
    /// removal while removed does nothing, so the saved view margin is never overwritten by
    /// the cleared one; a restoration without a removal does nothing.
    virtual void RemoveViewMargins() = 0;
    virtual void RestoreViewMargins() = 0;

protected:
    IChartGeometry() = default;
    ~IChartGeometry() = default;
};

} // namespace kvx
