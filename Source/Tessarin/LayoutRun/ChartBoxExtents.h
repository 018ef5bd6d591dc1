#pragma once

// CChartBoxExtents: how much room a chart's laid-out boxes take (ChartBoxExtents.cpp): their
// extent with connectors, drill arrows and drill labels, and when asked with the free objects
// and aux lines hanging on them; the largest box and the box ratio. It holds no state but the
// chart: the chart object holds one and hands it out (CTessarin::BoxExtents, and GetBoxSizes
// for the views and the outputs); it asks the chart what every element asks (IElementHost).

namespace kvx {

class IElementHost;
struct CDRect;
struct CDSize;

class CChartBoxExtents
{
public:
    /// Whether drill arrows of `arrowStyle` lie outside the box (every style but 3 and 4).
    static bool IsExternalDrill(int arrowStyle) { return arrowStyle != 3 && arrowStyle != 4; }
    /// The extent of the boxes with their connectors, drill arrows and drill labels (hidden
    /// boxes included, nothing below collapsed boxes); with `withFreeObjects` also of the
    /// visible free objects anchored to positions and of the aux lines. Without
    /// `withFreeFormBoxes`, in a chart that has free-form boxes, the free-form branches and
    /// what is tied to them are left out. `core`, when given, receives the same without
    /// comments (written only with `withFreeObjects`).
    CDRect GetBoxSizes(bool withFreeObjects, bool withFreeFormBoxes, CDRect *core);
    /// The largest box width and the largest box height, each on its own; (0, 0) without box.
    CDSize GetMaxBoxSize();
    /// The largest box width over the width with margins (less the extension width when
    /// `withoutExtension`); 1.0 when that width is not above 1e-6.
    double GetBoxRatio(bool withoutExtension);

    /// Measures the boxes of `chart` (the chart object itself).
    explicit CChartBoxExtents(IElementHost &chart)
        : m_chart(chart)
    {}

private:
    IElementHost &chart() { return m_chart; }

    IElementHost &m_chart;
};

} // namespace kvx
