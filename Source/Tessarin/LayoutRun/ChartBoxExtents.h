#pragma once

// CChartBoxExtents: how much room a chart's laid-out boxes take (ChartBoxExtents.cpp): their
// extent with connectors, drill arrows and drill labels, and when asked with the free objects
// and aux lines hanging on them; the largest box and the box ratio. It holds no state but the
// chart: the chart object holds one and hands it out (CTessarin::BoxExtents, and GetBoxSizes
// for the views and the outputs); it asks the chart what every element asks (IElementHost).

namespace kvx {

class IElementHost;
struct CDPoint;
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
    /// Moves of the laid-out tree that wait for the extents' walk: each of the `count`
    /// deltas in turn.
    struct STreeMoves
    {
        const CDPoint *deltas = nullptr;
        int count = 0;
    };
    /// GetBoxSizes with the tree's waiting moves made in the same walk: every node of the
    /// chart's tree and its connector's segments moved by `moves` as OffsetInTurn moves them
    /// (the nodes below collapsed boxes and the record boxes too, which the walk does not
    /// take), each visited node before its extent is taken. The result is, to the last bit,
    /// what the move followed by GetBoxSizes gives.
    CDRect GetBoxSizesMoving(const STreeMoves &moves, bool withFreeObjects, bool withFreeFormBoxes,
                             CDRect *core);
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
    CDRect boxSizes(const STreeMoves *moves, bool withFreeObjects, bool withFreeFormBoxes,
                    CDRect *core);

    IElementHost &m_chart;
};

} // namespace kvx
