#pragma once

// SZTBoxMeasureTrace: what one box's measuring in a layout run read of the run's level tables and
// what each stage gave, so that the box can be measured again alone as that run measured it and
// its sizes compared (CZTBoxSizing::RemeasureAsInRun), and what the measuring left of the box
// (its content layout, inner and outer sizes, flags), so that a later run whose inputs for the
// box are the same takes that result instead of measuring again (CZTBoxSizing::MeasureAsTraced).
// The height pass's result is the box's measured size. The inner and outer sizes the measuring
// left are the box's own until something moves those after the measuring (the width pass, the
// engine's growing, the edit in place): the box then keeps them apart (CZTBox::TracedInnerSize).
// 104 bytes a box.

#include "Corvalin/Styles/StyleGeometry.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kvx {

class CZTBoxLayoutInfo;
class IElementHost;

struct SZTBoxMeasureTrace
{
    /// The layout run the measuring was in (0 outside one).
    std::uint32_t run = 0;
    /// Whether the trace holds a measuring (a box laid out by another stage than the measuring
    /// walk, or with no request, holds none; nor one whose size noted for its level was not its
    /// outer size, cut to the uniform greatest width: the noted size is the outer size).
    bool measured : 1 = false;
    /// Whether the level's widest was read when the box was measured.
    bool widestRead : 1 = false;
    /// Whether the width and the height passes reached the box.
    bool widened : 1 = false;
    bool raised : 1 = false;
    /// Whether the box's level showed a symbol row for the height pass.
    bool symbolRowLevel : 1 = false;
    /// What the measuring left: the box cut short, its drill mark down.
    bool truncated : 1 = false;
    bool downDrill : 1 = false;
    /// Whether the open run's measuring of the box took this trace's result.
    bool tookTrace : 1 = false;
    /// What the height pass read of the box's look when it raised the box's content (its
    /// content's vertical alignment, its frame's shape, whether it shows its own symbol row:
    /// CZTBoxSizing::RaiseLook), for the height passes of later runs in which the box takes its
    /// trace: the look of a box whose measuring holds is the one read then. 0 for none read
    /// since the box was last measured afresh.
    std::uint8_t raiseLook = 0;
    /// Where the box stands in its chart's kept measuring order while the order may pass it by
    /// as its trace holds (CBoxMeasuringOrder::NoteChanged); noOrderIndex otherwise. It lies in
    /// the padding before `sizeBefore`.
    static constexpr std::uint32_t noOrderIndex = 0xFFFFFFFFu;
    std::uint32_t orderIndex = noOrderIndex;
    /// The box's size before it was measured: the content's start rectangle reads its height.
    CDSize sizeBefore;
    /// The widest box of its level the run had seen when the box was measured.
    double widest = -1.0;
    /// The level's sizes the width and the height passes read (-1 when they read none), and
    /// the size after the width pass.
    double widenTarget = -1.0;
    double raiseTarget = -1.0;
    CDSize afterWiden;
    /// The content layout the measuring left current (never read through: compared with the
    /// layouts the box holds), the width it was asked for and the size it gave.
    const CZTBoxLayoutInfo *content = nullptr;
    double contentWidth = -1.0;
    CDSize contentSize;
};

/// What a box taking its trace asks of its chart (CZTBoxSizing::MeasureAsTraced), and a box
/// measured afresh of the same (CZTBox::Layout): its open run,
/// styles epoch, uniform sizing and the settings the box's symbol row and drill marks read. None
/// of them changes while the run measures its boxes, so a walk down the measuring order asks
/// them once for every box of the chart (CZTBoxSizing::AskTracedChart).
struct SZTTracedChart
{
    IElementHost *chart = nullptr;
    std::uint32_t layoutRun = 0;
    std::uint32_t stylesEpoch = 0;
    bool uniformBoxSize = false;
    bool drillMaps = false;
    bool collapseBranches = false;
    /// Whether drill marks show in the symbol row (the arrow style draws none outside).
    bool drillSymbols = false;
    /// Whether conditional formats are in use, and whether dotted reports are listed by name
    /// (the only style giving a box a dotted-report list's area): what a box measured afresh
    /// asks besides (CZTBox::Layout, through CLayoutInfo::m_measuringChart).
    bool condFormInUse = false;
    bool dottedList = false;
    /// Whether the chart has connector labels (their sizes are set before the boxes are
    /// measured), and the symbol row's symbol height its settings give.
    bool connectorLabels = false;
    double symbolHeight = 0;
};

/// What a walk down the measuring order knows of a box without reading it, and what the box's
/// taking its trace answers back (CZTBoxSizing::MeasureAsTraced).
struct SZTTracedInWalk
{
    /// Whether the node has children (as CZTGroupBox::HasChilds answers), whether its flag
    /// word marks it a dotted report, and whether it never takes a trace (a multi-record box
    /// or a record box); the box is of the walk's chart.
    bool hasChildren = false;
    bool dotReportFlag = false;
    bool neverTraced = false;
    /// Whether the box's growing passes were settled with its trace (SettleFixedPasses).
    bool settled = false;
    /// The box's place in the order, noted in its trace when its passes were settled; and the
    /// level whose symbol row its size noted (-1 for none).
    std::uint32_t orderIndex = SZTBoxMeasureTrace::noOrderIndex;
    int controlLevel = -1;
};

/// A walk down the measuring order over boxes left as their traces gave them, as
/// CZTBoxSizing::KeepTracedRun goes down it: the order's boxes (null for a group), each one's
/// mark and the level whose symbol row its size noted (-1 for none), how many there are, the
/// mark of a box to keep, the run and its stop request, and how many entries ahead a box's
/// lines and a box to measure's content layout are asked for.
struct SZTKeptTracedRun
{
    CZTBox *const *boxes = nullptr;
    const std::uint8_t *marks = nullptr;
    const std::int32_t *levels = nullptr;
    std::size_t count = 0;
    std::uint8_t keptMark = 0;
    std::uint32_t layoutRun = 0;
    const std::atomic<bool> *stop = nullptr;
    std::size_t linesAhead = 0;
    std::size_t contentAhead = 0;
    /// The boxes kept so far, and the last level noted for them (the level tables only gain
    /// a symbol row as a walk goes: a level noted once is not noted again).
    std::size_t kept = 0;
    std::int32_t levelNoted = -1;
};

/// The same value to the bit: a traced measuring compares what it read and gave so (a size
/// that compares equal may differ in its sign of zero, which a later stage can tell).
inline bool TracedSameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

inline bool TracedSameBits(const CDSize &a, const CDSize &b)
{
    return TracedSameBits(a.cx, b.cx) && TracedSameBits(a.cy, b.cy);
}

} // namespace kvx
