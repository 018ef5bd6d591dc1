#pragma once

// IElementHost: what an element asks of the chart it lies in (the chart object implements it,
// CZTElement::GetChart hands it out). Beside the chart's units (CChartUnits) it answers the
// model the chart shows, the tree of its nodes, the view settings and attributes the boxes are
// measured and drawn by, the state of the open layout run and paint, and the line labels and
// lines the boxes make room for. The collaborators of a higher folder (the outline engine, the
// line labels, the connector segment table) are handed out by job to the folders that know
// them. Lengths are in inches.

#include "Tessarin/Elements/ChartFinder.h"
#include "Tessarin/Elements/ChartFlags.h"
#include "Tessarin/Elements/ChartGeometry.h"
#include "Tessarin/Elements/ChartItems.h"
#include "Tessarin/Elements/ChartLayoutSteps.h"
#include "Tessarin/Elements/ChartPageState.h"
#include "Tessarin/Elements/ChartRunState.h"
#include "Tessarin/Views/ChartUnits.h"

#include <cstdint>

namespace zt::gfx {
class Canvas;
} // namespace zt::gfx

namespace kvx {

class CBoxMeasuringOrder;
class CChartLevelTables;
class CChartLineLabels;
class CChartOutline;
class CChartSegmentTable;
class CChartViewLink;
class CViewInfo;
class CZTBox;
class CZTBoxIndex;
class CZTGroupBox;
using ForEachBoxFn = void (*)(CZTGroupBox *node, void *data);
using FindFirstOfFn = int (*)(CZTGroupBox *node, void *data);
class CZTLineLabel;
class IChartSettings;
class IFreeObjectHost;
class ILineLabelAnswers;
class XChart;
class XChSubChart;
struct CTessarinAttr;
template <class T> class CZTElementListT;
using CZTBoxList = CZTElementListT<CZTBox>;

class IElementHost : public CChartUnits
{
public:
    // The model
    virtual XChSubChart *GetXSubChart() const = 0;
    virtual XChart *GetXChart() = 0;

    // The tree (CTessarin's walks and finds)
    virtual CZTGroupBox *GetRootGroupBox() const = 0;
    virtual CZTBoxIndex &BoxIndex() = 0;
    /// The node of a position and the comment of a drawing (ChartFinder.h).
    virtual IChartFinder &Finder() = 0;
    virtual bool GetVisibleAndHiddenPositions(CZTBoxList &list, bool includeRecordBoxes) = 0;
    virtual void GetBoxList(CZTBoxList *list, int flags) = 0;
    /// Calls `callback` for every box the walk flags reach.
    virtual void ForEachBox(ForEachBoxFn callback, int flags, void *data) = 0;
    /// The first box, in chart order or from the right, for which `predicate` answers non-zero.
    virtual CZTGroupBox *FindFirstOf(FindFirstOfFn predicate, int flags, void *data) = 0;
    virtual CZTGroupBox *FindFirstOfRight(FindFirstOfFn predicate, int flags, void *data) = 0;
    /// The deepest box level of the tree.
    virtual int GetLevelCount() const = 0;

    // The view settings and attributes the boxes are measured and drawn by
    /// The drawing attributes the chart was made with (ChartRecords.h).
    virtual const CTessarinAttr &GetAttributes() const = 0;
    /// The project's view settings and the chart style's answers (ChartSettings.h).
    virtual const IChartSettings &Settings() const = 0;
    /// The chart's size and margins and the rectangles derived from them (ChartGeometry.h).
    virtual IChartGeometry &Geometry() = 0;
    virtual const IChartGeometry &Geometry() const = 0;
    /// What the build and layout found of the boxes and the modes the chart is drawn in
    /// (ChartFlags.h).
    virtual IChartFlags &Flags() = 0;
    virtual const IChartFlags &Flags() const = 0;
    /// The printable page's master-page answers and paint epoch (ChartPageState.h).
    virtual IChartPageState &PageState() = 0;
    virtual const IChartPageState &PageState() const = 0;
    virtual bool IsIgnoreCollapsed() const = 0;
    /// The view the chart is shown and edited in (ChartViewLink.h).
    virtual const CChartViewLink &ViewLink() const = 0;
    /// What the free objects ask of the chart (FreeObjectHost.h).
    virtual IFreeObjectHost &FreeObjectHost() = 0;
    virtual const IFreeObjectHost &FreeObjectHost() const = 0;

    // The open layout run (the outline engine's; 0 outside a run) and the open paint
    /// The orientation, the run and epoch numbers and the level tables (ChartRunState.h).
    virtual IChartRunState &RunState() = 0;
    virtual const IChartRunState &RunState() const = 0;
    /// The outline engine itself, for the contours.
    virtual CChartOutline &Outline() = 0;
    /// The nodes of the measuring walk kept from run to run (the outline's), for the boxes
    /// changed outside it (BoxMeasuringOrder.h).
    virtual CBoxMeasuringOrder &MeasuringOrder() = 0;
    /// The title steps and the last whole run's kept result (ChartLayoutSteps.h).
    virtual IChartLayoutSteps &LayoutSteps() = 0;
    /// Whether the chart is made for a publication (it holds a publishing data interface).
    virtual bool IsForPublishing() const = 0;

    // Lines, their labels and the outputs' links
    /// The aux lines and their routing grid among the chart's own items (ChartItems.h).
    virtual IChartItems &Items() = 0;
    virtual const IChartItems &Items() const = 0;
    virtual CChartSegmentTable &SegmentTable() = 0;
    /// The line labels (FreeObjects/ChartLineLabels.h), and what the folders below the free
    /// objects ask of them (LineLabelAnswers.h).
    virtual CChartLineLabels &LineLabels() = 0;
    virtual ILineLabelAnswers &LineLabelAnswers() = 0;
    virtual const ILineLabelAnswers &LineLabelAnswers() const = 0;
    /// A box that moved without a layout run leaves the hit-test index, and the chart's kept
    /// layout takes the tree's stamp again (CChartOutline::NoteNodeWritten).
    virtual void HitTestBoxMoved(CZTBox &box) = 0;
    /// The union of the boxes (CChartBoxExtents::GetBoxSizes).
    virtual CDRect GetBoxSizes(bool withFreeObjects, bool withFreeFormBoxes, CDRect *core) = 0;
    virtual bool IsEnableGDIComment(CViewInfo *viewInfo) const = 0;
    virtual CDRect GetPFDRect(zt::gfx::Canvas *graphics, const CDRect &rect) = 0;

protected:
    IElementHost() = default;
    ~IElementHost() = default;
};

} // namespace kvx
