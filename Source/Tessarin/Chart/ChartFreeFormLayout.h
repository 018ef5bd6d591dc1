#pragma once

// CChartFreeFormLayout: the steps of a layout over the boxes placed by hand and the box
// shadows, made by the chart's layout steps (CChartLayoutSteps::FreeFormLayout): whether the
// chart has free-form and multi-record boxes, free-form boxes put back at their stored places
// (the chart grows to hold everything), and the rectangle the box shadows cover (from the
// layout steps' CChartShadowReach, which keeps the shadowed boxes for the styles epoch). The
// epoch's first walk over the tree also reads the kept styles the run asks of every node. It
// keeps nothing but the chart. Lengths are in inches.

#include "Corvalin/Styles/StyleGeometry.h"

#include <cstdint>

namespace kvx {

class CBoxMeasuringOrder;
class CLayoutInfo;
class CTessarin;

/// Whether a chart's tree has free-form boxes and multi-record boxes, as far as asked.
struct SFreeFormFound
{
    bool freeForm = false;
    bool multiRecord = false;
};

/// The boxes the epoch's first walk measures as it meets them (CBoxMeasuringOrder::
/// StartInWalk begun for the walk).
struct SMeasuringInWalk
{
    CLayoutInfo &info;
    CBoxMeasuringOrder &order;
};

class CChartFreeFormLayout
{
public:
    explicit CChartFreeFormLayout(CTessarin &chart)
        : m_chart(chart)
    {}

    /// Notes whether the tree has free-form boxes and multi-record boxes.
    /// With `measuring` the epoch's first walk, where it goes down the outline's records, hands
    /// every node it meets to the measuring order once it has read the node's styles.
    void SetFreeFormBoxInfo(const SMeasuringInWalk *measuring = nullptr);
    /// Puts every free-form box at its stored place and grows the chart to hold everything;
    /// answers whether the chart grew.
    bool SetFreeFormBoxPositions();
    /// The union of the boxes' shadow rectangles; without `all` free-form branches are left
    /// out when the chart has such boxes. Empty when no box has a shadow. With `treeMove`
    /// each box's shadow as from its place moved by it, the move not made yet.
    CDRect GetShadowsRect(bool all, const CDPoint *treeMove = nullptr);
    /// Whether GetShadowsRect(all) is null, answered without joining every shadow.
    bool ShadowsReachNothing(bool all);

private:
    /// Answers `found` over the outline's records of styles epoch `epoch` in tree order;
    /// false outside a run (nothing asked).
    bool askRecordsInOrder(std::uint32_t epoch, SFreeFormFound &found,
                           const SMeasuringInWalk *measuring);

    CTessarin &m_chart;
};

} // namespace kvx
