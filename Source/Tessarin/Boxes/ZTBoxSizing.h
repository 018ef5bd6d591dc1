#pragma once

// CZTBoxSizing: the steps of a box's sizing around its own measuring (CZTBox::Layout and
// FieldsLayout, ZTBoxSizing.cpp), handed out by the box (CZTBox::Sizing) to it, to the
// contour and to the layout run: the fields width cut to the box's limits, the measured box
// noted in the per-level tables, the content laid out again inside the adjusted size, the
// additional drill marks and the measured size given back. It keeps nothing but the box.
// Lengths are in inches.

#include "Corvalin/Styles/StyleGeometry.h"

#include <cstdint>

namespace kvx {

class CLayoutInfo;
class CZTBox;
class CZTBoxLayoutInfo;
class IElementHost;
struct SZTKeptTracedRun;
struct SZTTracedChart;
struct SZTTracedInWalk;

class CZTBoxSizing
{
public:
    explicit CZTBoxSizing(CZTBox &box)
        : m_box(box)
    {}

    /// Cuts the fields width to the box's limits (fixed size: the minimum width, at least
    /// 0.1 inch; uniform fixed: the uniform maximum width; else the maximum width when it is
    /// set and not below `width`), marking the box truncated.
    void PostFieldsLayout(double width, bool condForm);
    /// Notes the measured box in the per-level tables of `info`: its level is marked as
    /// showing a control string (a symbol row, or a dotted-report list in its place) when it
    /// carries one; in uniform sizing its adjusted size, cut to the uniform maximum width
    /// (the box takes the cut too), else its width and height where they are automatic.
    void NoteSizeIn(CLayoutInfo &info);
    /// The same with the chart's uniform sizing (`uniform`) and whether the box shows its
    /// symbol row (`symbolRowShown`) known, as its measuring holds them.
    void NoteSizeIn(CLayoutInfo &info, bool uniform, bool symbolRowShown);
    /// Lays the content out again inside the adjusted size; the adjusted height follows it.
    void CalcSizeAfterAdjustment(CLayoutInfo *info);
    /// The drill marks of an additional drill of the chart: down for a box with a parent box,
    /// up for the top box.
    void SetAdditionalDrills();
    /// The shape and the outer-figure option of the box's frame as its box style gives them
    /// (CZTBoxStyle of the box, not of its group frame), read in one question of those two
    /// members.
    void FrameShape(std::int32_t &shape, bool &outerFigure) const;
    /// What the height pass reads of the box's look to raise its content `content` (the
    /// content's vertical alignment, the frame's shape, whether the box shows its own symbol
    /// row), as bits (raiseKnown and the rest, ZTBoxSizing.cpp): kept in the box's trace as it
    /// is read, and taken from there in a run whose measuring of the box took its trace.
    std::uint8_t RaiseLook(CZTBoxLayoutInfo &content);
    /// The chart's uniform box settings; false and -1.0 without a chart.
    bool IsUniformBoxSize() const;
    bool IsUniformBoxMaxWidth() const;
    double GetUniformBoxMaxWidth() const;
    /// The demote level the engine stored on the parent; 0 without a parent
    /// (ZTBoxLayoutAnswers.cpp).
    int GetBoxDemote() const;
    /// The index of the box's level in the per-level tables of a layout request.
    int GetLevelIndex() const;
    /// The position's fixed-size option (conditional formats applied when asked);
    /// `enginePosition`: the box's position is known to be the engine's (its type is not
    /// looked at).
    bool IsRecFixedSize(bool condForm, bool enginePosition = false) const;
    /// The size of the content the last fields layout gave, the symbol row included.
    CDSize GetFieldsSize() const;
    /// Keeps the adjusted size the sizing walks gave, before the outline engine rounds it to
    /// its units or widens the box in place.
    void KeepMeasuredSize();
    /// What KeepMeasuredSize kept; negative before the box was measured.
    CDSize GetMeasuredSize() const;
    /// The position's fixed-size option as the box's last measuring read it.
    bool IsFixedForLayout() const;
    /// Gives the box the size kept by KeepMeasuredSize again, so that a run that
    /// measures nothing hands the engine what the last measuring gave; false when none was
    /// kept.
    bool RestoreMeasuredSize();
    /// Measures the box again alone, as the layout run `run` measured it (its walks' request
    /// `request`, its level tables as the box found them then, ZTBoxMeasureTrace.h), and
    /// answers whether every stage gave exactly what it gave in that run: then the run's layout
    /// holds for the box's new content. The box keeps the content laid out anew and the sizes
    /// and extents the run left; false, with its content left to be laid out again, when the
    /// box was not measured in `run`, its sizes follow other boxes (uniform sizes, peer
    /// columns, records) or a stage gave otherwise (ZTBoxRemeasure.cpp).
    bool RemeasureAsInRun(std::uint32_t run, const CLayoutInfo &request);
    /// Notes what the measuring walk of the open layout run read (the box's size before it, the
    /// level's widest when read, the width the content was laid out for) and gave, for
    /// RemeasureAsInRun and MeasureAsTraced; `chart`: the chart's answers asked once for the
    /// measuring walk (its layout run taken from them when they are the box's chart's).
    void TraceMeasured(CDSize sizeBefore, bool widestRead, double widest, double fieldsWidth,
                       const SZTTracedChart *chart = nullptr);
    /// In a run whose request names the run that measured the box last
    /// (CLayoutInfo::m_tracedMeasuringRun): when the box's content is laid out as that run left
    /// it and the level's widest and the start height read as then, gives the box what that
    /// measuring gave (content layout, sizes, flags), notes its size for its level and answers
    /// true; false, with nothing changed, for a box to be measured (ZTBoxMeasureAsTraced.cpp).
    bool MeasureAsTraced(CLayoutInfo &info);
    /// The same with the chart's answers asked once for a walk (`chart`: those of the box's
    /// chart, else nothing is taken); with `walk` (a walk down the measuring order), what the
    /// walk knows of the box's node is taken from it (its chart, children and flags are not
    /// read), and a box taking its trace has its growing passes settled as SettleFixedPasses
    /// settles them, `walk` saying whether they were.
    bool MeasureAsTraced(CLayoutInfo &info, const SZTTracedChart &chart, SZTTracedInWalk *walk);
    /// What MeasureAsTraced leaves of a box whose measuring, content, flags and trace are as
    /// its taking of the trace in the last walk down the measuring order left them (nothing
    /// changed them since: CBoxMeasuringOrder::NoteChanged), in the run `layoutRun`; the level
    /// tables aside.
    void KeepTracedMeasuring(std::uint32_t layoutRun);
    /// The box's lines KeepTracedMeasuring writes, asked for ahead of its turn.
    void PrefetchForKeeping() const;
    /// KeepTracedMeasuring of the boxes of `run` from the entry `at` on, each box's level
    /// noted in `info` (SetLevelControlString), the groups passed by, up to the first box of
    /// another mark, the end, or a stop made (asked before each entry): answers that entry.
    /// At each entry the lines of the box `run.linesAhead` entries on are asked for (as
    /// PrefetchForKeeping asks for them, or PrefetchForTrace for a box not to keep) and the
    /// content layout of a box not to keep `run.contentAhead` entries on.
    static std::size_t KeepTracedRun(SZTKeptTracedRun &run, std::size_t at, CLayoutInfo &info);
    /// What MeasureAsTraced asks of `chart` (none: nothing).
    static SZTTracedChart AskTracedChart(IElementHost *chart);
    /// Whether the open or last run's measuring took the box's trace.
    bool TookTrace() const;
    /// What of a request the content's measuring reads (its flags); with `notTraceable` set
    /// for one whose boxes take no trace.
    static constexpr std::uint32_t notTraceable = 0x80000000u;
    static std::uint32_t MeasuringRequestWord(const CLayoutInfo &info);
    /// The same for a pass fitting the box to its level: the level's size read (-1 for none).
    void TraceFitted(bool heightPass, double target, bool symbolRowLevel);
    /// Asks for the lines of the box that a measuring from its trace and the passes read and
    /// write (its sizes, content pointers, flags and trace), ahead of its turn in a walk down a
    /// flat order; with `content`, the content layout its trace names as well (the trace's own
    /// line read, so asked for after the box's).
    void PrefetchForMeasuring(bool content) const;
    /// The box's lines that its taking its trace in a walk down the order reads and writes,
    /// ahead of its turn (not its node's kind and flags: SZTTracedInWalk).
    void PrefetchForTrace() const;
    /// Right after the box's measuring in a layout run's measuring walk (at its first stage): a
    /// box that takes
    /// neither its width nor its height from its level (nor a uniform size) and whose content
    /// takes no peer columns is left by the width and height passes as its measuring left it,
    /// but for their traces. Those are written now and its measured size kept, as the passes
    /// would, and true answers that the passes may leave the box out; false for a box they
    /// must reach. `chart`: the chart's answers asked once for the walk (its uniform sizing and
    /// layout run taken from them when they are the box's chart's).
    bool SettleFixedPasses(const SZTTracedChart *chart = nullptr);

private:
    /// The level a box of `level` notes its size for: the members of a demoted group stand
    /// one level deeper.
    int notedLevel(int level) const;
    CZTBox &m_box;
};

} // namespace kvx
