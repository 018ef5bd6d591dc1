#pragma once

// CChartPaintCull: the steps of the tree walk that paints a chart (each node's own painting
// before its children, its closing frame after them), kept in the walk's order so that a
// paint of part of the chart takes only the steps of the nodes that can reach the part and
// runs them in the order the whole walk would. The nodes come from the chart's spatial index:
// the boxes and the owners of the connector segments meeting the rectangle, plus every node
// with a group frame. What a step paints outside the rectangle the canvas clips away.
//
// The order holds plain pointers into the tree it was built from: it is valid as long as the
// spatial index that owns it (CChartSpatialIndex::PaintCull).

#include "Corvalin/Styles/StyleGeometry.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace zt::gfx {
class Canvas;
}

namespace kvx {

class CChartSpatialIndex;
class CViewInfo;
class CZTGroupBox;

class CChartPaintCull
{
public:
    /// How far a box's or a line's painting reaches beyond its indexed rectangle (shadows,
    /// borders, arrow heads), in inches.
    static constexpr double paintReach = 0.5;

    CChartPaintCull() = default;
    CChartPaintCull(const CChartPaintCull &) = delete;
    CChartPaintCull &operator=(const CChartPaintCull &) = delete;

    /// Reads the walk's order from the tree under `root` (collapsed branches not entered).
    void Build(CZTGroupBox *root);
    CZTGroupBox *GetRoot() const { return m_root; }
    /// The steps of the whole walk (two a node).
    std::size_t StepCount() const { return m_steps.size(); }
    /// Chooses the steps of the nodes that can paint inside `rect`; answers their number.
    std::size_t Select(const CChartSpatialIndex &index, const CDRect &rect);
    /// Runs the chosen steps for the pass's render layer.
    void Render(zt::gfx::Canvas *graphics, CViewInfo *viewInfo) const;

private:
    struct Step
    {
        CZTGroupBox *node;
        bool close;
    };
    struct Places
    {
        std::uint32_t open;
        std::uint32_t close;
    };
    using Placed = std::pair<const CZTGroupBox *, Places>;
    void take(const CZTGroupBox *node);

    CZTGroupBox *m_root = nullptr;
    std::vector<Step> m_steps;
    /// Each node's two steps, by the node's address; a record box has those of its head box.
    /// A sorted list rather than a hash map: a build over a tree of many boxes makes no
    /// allocation of its own but where the lists grow past the build before.
    std::vector<Placed> m_places;
    /// The nodes with a group frame, which the index does not hold.
    std::vector<const CZTGroupBox *> m_framed;
    std::vector<std::uint32_t> m_chosen;
    std::vector<std::uint32_t> m_ranks;
};

} // namespace kvx
