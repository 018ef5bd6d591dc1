#pragma once

// CTessarin: the drawable form of one sub-chart. Its own job: it binds the sub-chart, builds
// one node per position (group boxes and boxes, Init), keeps that tree up to date after model
// changes (Reconstruct), walks it, and answers the entry points the view and the outputs call;
// what its pages ask of it and how it paints are its bases CChartPrintElem and CChartPainting.
// The folders below it ask it through the interfaces of their jobs, which it implements
// (IElementHost, IFreeObjectHost, IChartPaintHost, IChartOutputHost, IPublishLayoutHost), and
// it hands out its collaborators by job: the finder of the element showing a model object
// (Finder), its items (Items), size and margins (Geometry), readings of the settings
// (Settings), what its build and layout found (Flags), the layout runs' state and steps
// (RunState, LayoutSteps) and its printable page's answers (PageState).
// A chart is made, laid out, drawn and destroyed by one thread at a time.

#include "Tessarin/Chart/ChartFinder.h"
#include "Tessarin/Chart/ChartFlags.h"
#include "Tessarin/Chart/ChartGeometry.h"
#include "Tessarin/Chart/ChartItems.h"
#include "Tessarin/Chart/ChartLayoutSteps.h"
#include "Tessarin/Chart/ChartViewSettings.h"
#include "Tessarin/Contours/ChartOutline.h"
#include "Tessarin/Elements/ChartPaintHost.h"
#include "Tessarin/Elements/ChartViewLink.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTBoxIndex.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/FreeObjects/ChartLineLabels.h"
#include "Tessarin/FreeObjects/FreeObjectHost.h"
#include "Tessarin/HitTest/ChartHitTest.h"
#include "Tessarin/HitTest/ChartLineOverlaps.h"
#include "Tessarin/LayoutRun/ChartBoxExtents.h"
#include "Tessarin/LayoutRun/ChartOptimizeQueue.h"
#include "Tessarin/LayoutRun/PublishLayoutHost.h"
#include "Tessarin/Outputs/ChartOutput.h"
#include "Tessarin/Outputs/ChartOutputHost.h"
#include "Tessarin/Outputs/ChartPreviews.h"
#include "Tessarin/Painting/ChartPainting.h"
#include "Tessarin/Painting/ChartTextOut.h"
#include "Tessarin/Views/ChartRecords.h"

#include <cstdint>

namespace kvx {

// CZTBox, XChart and XChSubChart: ElementHost.h.
class CPageSettings;
class XProject;

class CTessarin : public CChartPainting,
                  public CChartOutput,
                  public CChartPreviews,
                  public CChartHitTest,
                  public IElementHost,
                  public IFreeObjectHost,
                  public IChartPaintHost,
                  public IChartOutputHost,
                  public IPublishLayoutHost,
                  public CChartTextOut,
                  public CChartOptimizeQueue
{
    // The outputs lay out and draw charts of their own.
    friend class CChartOutput;
    // The layout steps handed out by job.
    friend class CChartFreeFormLayout;
    friend class CChartLayoutRun;
    friend class CChartTitleLayout;

public:
    /// No tree is built until Init.
    CTessarin(XChSubChart *subChart, const CTessarinAttr *attributes = nullptr,
              const CDataInterfaceHolder &holder = {}, const CDRect *rect = nullptr);
    ~CTessarin() override;
    CTessarin(const CTessarin &) = delete;
    CTessarin &operator=(const CTessarin &) = delete;

    // CZTElement
    int GetType() override { return zteChart; }
    XObj *GetXObj() override;
    CDRect GetDrawRect() override { return m_geometry.GetBackgroundRect(false); }
    int GetPageCount(bool singlePage) override;
    QString GetName() override;

    // Building
    /// Builds the tree from the sub-chart (from `branchRoot` only, in branch mode) and lays it out.
    virtual void Init(XChPosition *branchRoot = nullptr, CInitInfo *initInfo = nullptr,
                      CPageSettings *pageSettings = nullptr);
    /// Brings the chart up to date after a model change.
    virtual void Reconstruct(CViewUpdateInfo &update);
    bool IsValid() override;
    /// Patches added and deleted leaf positions into the tree; false when only Init can.
    bool AddDeleteBoxes(CViewUpdateInfo &update);

    /// Finds the element that shows a model object and lists the boxes by visibility
    /// (CChartFinder).
    CChartFinder &Finder() override { return m_finder; }

    // Walks (each does nothing, or answers null, without a tree)
    void ForEachBox(ForEachBoxFn callback, int flags, void *data) override;
    CZTGroupBox *FindFirstOf(FindFirstOfFn predicate, int flags, void *data) override;
    CZTGroupBox *FindFirstOfRight(FindFirstOfFn predicate, int flags, void *data) override;
    /// Makes the list non-owning and appends every box ForEachBox meets.
    void GetBoxList(CZTBoxList *list, int flags) override;
    /// Appends every box in chart order, hidden ones too, not inside collapsed branches.
    bool GetVisibleAndHiddenPositions(CZTBoxList &list, bool includeRecordBoxes) override;
    CDPoint GetRootPosition();

    /// The chart's size and margins and the rectangles derived from them (CChartGeometry).
    CChartGeometry &Geometry() override { return m_geometry; }
    const CChartGeometry &Geometry() const override { return m_geometry; }

    // The model
    XChSubChart *GetXSubChart() const override { return m_subChart; }
    XChart *GetXChart() override;
    XProject *GetXProject() override;
    void GetSubchartId(std::int64_t *out) override;
    CZTGroupBox *GetRootGroupBox() const override { return m_root; }
    XChPosition *GetRootBranchPosition() const { return m_branchRoot; }
    CZTBox *GetUpDrillBox() const { return m_upDrillBox; }
    int GetChartInstance() const override { return m_initCount; }
    bool IsBranchMode() const { return m_branchMode; }
    void SetBranchMode(bool on) { m_branchMode = on; }
    /// The deepest box level of the tree.
    int GetLevelCount() const override { return m_levelCount; }
    /// The deepest level among the sub-chart's positions, read once a styles epoch (Tessarin.cpp).
    int GetChartLevelCount() const;
    /// The drawing attributes the chart was made with (a copy; outputs switch them).
    const CTessarinAttr &GetAttributes() const override { return m_attributes; }
    CTessarinAttr &Attributes() override { return m_attributes; }
    /// The attribute, or the chart's style forbidding collapsing (derived by Init).
    bool IsIgnoreCollapsed() const override;

    /// What the build and layout found of the boxes and the modes the chart is drawn in.
    CChartFlags &Flags() override { return m_flags; }
    const CChartFlags &Flags() const override { return m_flags; }

    /// The project's view settings, its additional drills and the chart style's answers
    /// (CChartViewSettings).
    const IChartSettings &Settings() const override { return m_settings; }

    // Elements
    /// The title, the header and footer items, the margins element, the free objects and the
    /// aux lines with their routing grid (CChartItems).
    CChartItems &Items() override { return m_items; }
    const CChartItems &Items() const override { return m_items; }

    /// The outline engine's view of the chart and its layout runs.
    CChartOutline &Outline() override { return m_outline; }
    CBoxMeasuringOrder &MeasuringOrder() override { return m_outline.MeasuringOrder(); }
    const CChartOutline &Outline() const { return m_outline; }
    /// What the elements read of the layout runs (the outline's answers).
    CChartOutline &RunState() override { return m_outline; }
    const CChartOutline &RunState() const override { return m_outline; }

    /// The layout steps by job, the last whole run's kept result and the count of stored root
    /// positions (CChartLayoutSteps).
    CChartLayoutSteps &LayoutSteps() override { return m_layoutSteps; }

    /// The overlapped and transparent line rectangles.
    CChartLineOverlaps &LineOverlaps() override { return m_lineOverlaps; }
    const CChartLineOverlaps &LineOverlaps() const { return m_lineOverlaps; }

    /// The index of the nodes by position (the nodes keep it).
    CZTBoxIndex &BoxIndex() override { return m_index; }
    /// Notes a box level seen while building.
    void NoteBoxLevel(int level);
    /// The highlight rectangle and the view the chart is edited in (CChartViewLink).
    CChartViewLink &ViewLink() { return m_viewLink; }
    const CChartViewLink &ViewLink() const override { return m_viewLink; }

    // What the elements ask of the chart's collaborators (IElementHost)
    bool IsForPublishing() const override { return GetZTPubAdvancedDataInterface().Get(); }
    IFreeObjectHost &FreeObjectHost() override { return *this; }
    CZTPrintElem &PrintPage() override { return *this; }
    CDRect GetPublishRect() override { return CChartPainting::GetPublishRect(); }
    const IFreeObjectHost &FreeObjectHost() const override { return *this; }
    IZTPubAdvancedDataInterface *GetPublishingData() const override;
    /// The printable page's master-page answers and paint epoch (its bases answer them).
    CChartPainting &PageState() override { return *this; }
    const CChartPainting &PageState() const override { return *this; }
    CChartSegmentTable &SegmentTable() override { return CChartHitTest::SegmentTable(); }
    CChartLineLabels &LineLabels() override { return m_lineLabels; }
    const CChartLineLabels &LineLabels() const { return m_lineLabels; }
    ILineLabelAnswers &LineLabelAnswers() override { return m_lineLabels; }
    const ILineLabelAnswers &LineLabelAnswers() const override { return m_lineLabels; }
    void HitTestBoxMoved(CZTBox &box) override;
    /// How much room the laid-out boxes take (CChartBoxExtents); GetBoxSizes is its.
    CChartBoxExtents &BoxExtents() { return m_boxExtents; }
    CDRect GetBoxSizes(bool withFreeObjects, bool withFreeFormBoxes, CDRect *core) override;
    bool IsEnableGDIComment(CViewInfo *viewInfo) const override;
    CDRect GetPFDRect(zt::gfx::Canvas *graphics, const CDRect &rect) override;
    CChartSpatialIndex *HitTestIndex(const CViewInfo *viewInfo) override;

protected:
    /// Deletes the tree and the free objects, master-page objects and aux lines.
    void Clear();
    void SetXSubChart(XChSubChart *subChart);
    void ReleaseXSubChart() {}
    /// Adds the node of `position` under `parent`, with `recurse` its whole branch.
    void AddGroupBox(XChPosition *position, CZTGroupBox *parent, int level, bool recurse);

    // Steps of Init that the chart's later parts fill: the free objects and the aux lines of
    // the sub-chart, and the layout.
    virtual void InitFreeObjects();
    /// Remakes the aux lines from the sub-chart's list, in order (TessarinAuxRouting.cpp).
    virtual void InitAuxLines();
    /// Lays the chart out whole (CChartLayoutRun::Run).
    void Layout(CLayoutInfo &info) override;

private:
    // Declared first: made before the chart's other members and gone after them.
    CChartLineLabels m_lineLabels;
    CChartGeometry m_geometry{*this};
    CChartBoxExtents m_boxExtents{static_cast<IElementHost &>(*this)};
    CDPoint chartOrigin() const override { return m_geometry.GetOrigin(); }
    bool keepTreeAfterValues(CViewUpdateInfo &update);
    CZTGroupBox *makeNode(XChPosition *position, CZTGroupBox *parent, int level,
                          CZTGroupBoxList::POSITION place, bool &made);

    int m_initCount = 0;
    XChSubChart *m_subChart;
    CZTGroupBox *m_root = nullptr;
    XChPosition *m_branchRoot = nullptr;
    CZTBox *m_upDrillBox = nullptr;
    CZTBoxIndex m_index;
    CChartFinder m_finder{*this};
    CChartItems m_items{*this};
    CTessarinAttr m_attributes;
    bool m_branchMode = false;
    int m_levelCount = 0;
    mutable int m_chartLevelCount = 0;
    /// The styles epoch the chart level count stands for; whether it is still to be read.
    std::uint32_t m_chartLevelEpoch = 0;
    mutable bool m_chartLevelToRead = false;
    bool m_ignoreCollapsed = false;
    CChartOutline m_outline{*this};
    CChartViewSettings m_settings{*this};
    CChartFlags m_flags{m_settings};
    CChartLayoutSteps m_layoutSteps{*this};
    CChartViewLink m_viewLink;
    CChartLineOverlaps m_lineOverlaps{*this, *this};
};

inline CTessarin *CZTElement::GetTessarin() const
{
    return static_cast<CTessarin *>(GetChart());
}

} // namespace kvx
