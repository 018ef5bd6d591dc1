#pragma once

// CChartGeometry: the chart's size and margins (IChartGeometry) and the rectangles derived
// from them. The chart owns it and hands it out; its layout run writes the size and margins.
// All lengths are inches.

#include "Corvalin/Styles/StyleGeometry.h"
#include "Tessarin/Elements/ChartGeometry.h"

namespace kvx {

class CTessarin;

class CChartGeometry final : public IChartGeometry
{
    // The layout run and its steps set the size and the margins.
    friend class CChartFreeFormLayout;
    friend class CChartLayoutRun;
    friend class CChartTitleLayout;

public:
    explicit CChartGeometry(const CTessarin &chart)
        : m_chart(chart)
    {}
    CChartGeometry(const CChartGeometry &) = delete;
    CChartGeometry &operator=(const CChartGeometry &) = delete;

    CDSize GetSize(bool logical = false) const override;
    void SetSize(const CDSize &size) override { m_size = size; }
    CDSize GetExtSize(bool logical = false) const override;
    CDRect GetChartRect(bool logical) const override;
    CDSize GetViewMargin(bool logical = false) const override;
    CDRect GetPageMargins() const override { return m_pageMargins; }
    CDPoint GetLeftTopPageMargin(bool logical = false) const override;
    CDPoint GetOrigin() const override;
    CDSize GetSizeWithMargins(bool logical = false) const override;
    CDSize GetSizeWithoutViewMargins(bool logical = false) const override;
    CDSize GetSizeWithoutPrintMargins(bool logical = false) const override;
    CDRect GetBackgroundRect(bool logical) const override;
    double GetBorderWidth() const override { return m_borderWidth; }
    double GetFreeObjDis() const override { return m_freeObjDis; }
    double GetSingleLineWidth() const override;
    void RemoveViewMargins() override;
    void RestoreViewMargins() override;

    CDRect GetInnerMargins() const { return m_innerMargins; }
    bool IsViewMarginsRemoved() const { return m_viewMarginsRemoved; }
    void SetViewMarginsRemoved(bool removed) { m_viewMarginsRemoved = removed; }
    /// Set by layout: the widths added on each side of the content and the view's margin.
    void SetPageMargins(const CDRect &margins) { m_pageMargins = margins; }
    void SetViewMargin(const CDSize &margin) { m_viewMargin = margin; }
    CDPoint GetBackgroundOrigin(bool logical) const;
    /// The background's size in hundredths of a millimetre, truncated.
    zt::platform::Size GetHiMetricSize() const;
    /// Clamps every side of `rect` into the chart's size.
    void CorrectRect(CDRect &rect) const;
    /// As RemoveViewMargins and RestoreViewMargins, with the print margins too.
    void RemoveViewAndPrintMargins();
    void RestoreViewAndPrintMargins();

private:
    const CTessarin &m_chart;
    CDSize m_size;
    CDSize m_extSize;
    CDRect m_pageMargins;
    CDSize m_viewMargin;
    CDSize m_savedViewMargin;
    CDRect m_innerMargins;
    double m_borderWidth = 0.0;
    double m_freeObjDis = 0.0;
    bool m_viewMarginsRemoved = false;
};

} // namespace kvx
