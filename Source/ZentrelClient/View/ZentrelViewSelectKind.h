#pragma once
// CZentrelViewSelectKind: the Highlight and Select commands of the main chart view. Each
// replaces the selection by every element of one kind (the view's select target: the direct
// reports or the branch of the active box, its peers, assistants, managers, hidden or locked
// boxes, employers, anchored objects and the positions they are anchored to, connecting lines,
// labels, auxiliary lines, floating shapes, pictures and lines, all floating objects) and is enabled only where the
// chart holds what it would select: the box commands not in master-page mode (the labels, the
// auxiliary lines of Highlight and the floating objects of the master page there too), the
// anchored-object commands only for visible objects (with a box active, only those anchored
// to it), Peers only for a single selected element, Locked Boxes only for a project with a
// data source to refresh from. What needs a walk over the whole chart (hidden boxes, connector
// segments) is answered once per layout of the chart.

#include "Sharvel/Commands/CmdUIState.h"
#include "Tessarin/Elements/ZTSelection.h"

#include <cstdint>
#include <span>

namespace kvx {

class CZentrelView;

class CZentrelViewSelectKind
{
public:
    /// What a command's enabled state rests on.
    enum class ERule : std::uint8_t {
        ActiveBox,              ///< a box active, not in master-page mode
        AnchoredObjects,        ///< a visible anchored object (to the active box when one is)
        NotMasterPage,          ///< not in master-page mode
        HiddenBoxes,            ///< a hidden box
        LockedBoxes,            ///< not in master-page mode, a data source to refresh from
        ConnectingLines,        ///< a visible connector segment, not in master-page mode
        Labels,                 ///< a connector label
        AuxLines,               ///< an auxiliary line (in master-page mode too)
        Peers,                  ///< exactly one element selected and a box active
        HiddenConnectingLines,  ///< a hidden connector segment, not in master-page mode
        Shapes,                 ///< a floating shape (the master page's on the master page)
        FreeImages,             ///< a floating picture (the master page's on the master page)
        BackgroundLines,        ///< a floating line (the master page's on the master page)
        ChartAuxLines,          ///< an auxiliary line, not in master-page mode
        PositionsWithAnchored,  ///< a visible anchored object, not in master-page mode
        BackgroundObjects,      ///< a floating object or an auxiliary line (on the master page
                                ///< a floating object of its own)
        SimilarFormatting,      ///< the select tool, one shown box or floating box selected,
                                ///< the chart editable
    };
    struct SCommand
    {
        std::uint32_t id;
        CZTSelection::SelectTargetEnum target;
        ERule rule;
    };

    /// Registers the commands in the view's table.
    explicit CZentrelViewSelectKind(CZentrelView &view);

    static std::span<const SCommand> Commands();
    /// Whether a command of `rule` is enabled on the view now.
    bool IsEnabled(ERule rule) const;
    /// The view shows another chart: the answers kept for the one before are dropped.
    void Forget() { m_content = {}; }

private:
    /// Select Boxes with Similar Formatting: one shown box or floating box selected in the
    /// select tool of an editable chart.
    bool IsSimilarFormattingEnabled() const;
    /// Whether a visible object anchored to a position is there (to the active box's, when a
    /// box is active and `toActive`).
    bool HasAnchoredObject(bool toActive) const;
    /// Whether the floating objects shown (the master page's on the master page) hold one of
    /// `rule` (Shapes, FreeImages or BackgroundLines).
    bool HasFreeObjectOf(ERule rule) const;
    /// Whether the chart holds an element of `target` (hidden boxes, connector segments).
    bool HasElementOf(CZTSelection::SelectTargetEnum target) const;
    /// The answers that walk the whole chart, kept until it is laid out again.
    struct SChartContent
    {
        const void *chart = nullptr;
        std::uint32_t generation = 0;
        bool masterPage = false;
        bool hiddenBoxes = false, visibleSegments = false, hiddenSegments = false;
    };
    const SChartContent &Content() const;

    CZentrelView &m_view;
    mutable SChartContent m_content;
};

} // namespace kvx
