#pragma once

// CChartTitleLayout: the title, header and footer steps of a layout, made by the chart's
// layout steps (CChartLayoutSteps::TitleLayout): measuring the seven elements in their order,
// placing them on the chart (with hit-test rectangles a pointer can reach even when an item is
// empty), and the master-page rectangles at the uniform master-page scale. It keeps nothing but the
// chart. Lengths are in inches.

namespace kvx {

class CTessarin;

class CChartTitleLayout
{
public:
    explicit CChartTitleLayout(CTessarin &chart)
        : m_chart(chart)
    {}

    /// Measures the title and the six items (twice unless `masterPageMode` or `singlePass`);
    /// answers how much the chart's width grew.
    double TitlesLayout(bool masterPageMode, bool singlePass);
    /// Sets the rectangle, hit-test rectangle and master-page rectangle of all seven.
    void SetTitlesRects(bool masterPageMode);
    /// Sets only the master-page rectangles, at the uniform master-page scale.
    void SetUniformTitlesRects();
    /// The tallest of the three footer items (master-page heights when asked); 0 when all are.
    double GetFooterHeight(bool masterPageHeights) const;

private:
    CTessarin &m_chart;
};

} // namespace kvx
