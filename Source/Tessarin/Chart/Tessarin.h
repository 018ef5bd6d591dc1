#pragma once

// CTessarin: the drawable form of one sub-chart. It builds one node per position of the
// sub-chart (group boxes and boxes, Init), keeps that tree up to date after model changes
// (Reconstruct), finds the element that shows a model object (Find and its family, through an
// index of the nodes by position that the nodes keep), walks the tree, and owns its items (the
// title, the header and footer items, the margins element, the free objects and aux lines:
// Items) and its line labels.
// What its pages ask of it and how it paints are its bases CChartPrintElem and CChartPainting.
// The folders below it ask it through the interfaces of their jobs, which it implements:
// IElementHost (every element), IFreeObjectHost (free objects, titles, the printable page),
// IChartPaintHost (painting, hit tests), IChartOutputHost (file outputs) and
// IPublishLayoutHost (the publishing optimisation). What its collaborators answer it hands out
// by job: its size and margins (Geometry), its readings of the settings (Settings), what its
// build and layout found (Flags), the layout runs' state (RunState) and its printable page's
// master-page answers and paint epoch (PageState).
// A chart is made, laid out, drawn and destroyed by one thread at a time.

#include "Tessarin/Chart/ChartFlags.h"
#include "Tessarin/Chart/ChartGeometry.h"
#include "Tessarin/Chart/ChartItems.h"
#include "Tessarin/Chart/ChartLayoutSteps.h"
#include "Tessarin/Chart/ChartViewSettings.h"
#include "Tessarin/Contours/ChartOutline.h"
#include "Tessarin/Elements/ChartPaintHost.h"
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
#include "Tessarin/Views/ChartUnits.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zt {
class IZtImage;
}

namespace kvx {

class CDrawing;
class CZTBox;
class CZTComment;
class CZTConnectorSegment;
class CZTFreeObjBox;
class CZTFreeObj;
class CZTField;
class CZTLegend;
class CZTLegendItem;
class XChart;
class XChConnector;
class XChSubChart;
class CPageSettings;
class IZTEditView;
class XProject;
using XChDrawing = CDrawing;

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

    // Finding (null when nothing matches)
    virtual CZTElement *Find(XObj *object, bool includeRecordBoxes);
    CZTComment *FindComment(XChDrawing *drawing) override;
    virtual CZTFreeObjBox *FindFreeObjBox(XChDrawing *drawing);
    virtual CZTFreeObj *FindFreeObj(XChDrawing *drawing);
    /// The node of `position`, exactly as FindFirstOf with `flags` would find it.
    CZTGroupBox *FindBox(XChPosition *position, int flags) override;
    CZTGroupBox *FindBox(long positionId, int flags);
    CZTConnectorSegment *FindConnectorSegment(XChConnector *connector, bool withHidden);
    /// The element of `field` in its box's content, and of the first picture showing `image`.
    CZTField *FindField(XChField *field, int flags);
    CZTField *FindPicture(const zt::IZtImage *image);
    static CZTLegendItem *FindLegendItem(XObj *object, CZTLegend *legend);

    // Walks (each does nothing, or answers null, without a tree)
    void ForEachBox(ForEachBoxFn callback, int flags, void *data) override;
    CZTGroupBox *FindFirstOf(FindFirstOfFn predicate, int flags, void *data) override;
    CZTGroupBox *FindFirstOfRight(FindFirstOfFn predicate, int flags, void *data) override;
    /// Makes the list non-owning and appends every box ForEachBox meets.
    void GetBoxList(CZTBoxList *list, int flags) override;
    /// Appends every box in chart order, hidden ones too, not inside collapsed branches.
    bool GetVisibleAndHiddenPositions(CZTBoxList &list, bool includeRecordBoxes) override;
    CDPoint GetRootPosition();

    // Free objects
    /// How a free object with `rect` is bound to `anchor` (a box or the chart; else 0).
    static int GetBinding(const CDRect &rect, CZTElement *anchor);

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
    /// The deepest level among the sub-chart's positions, as the last layout run read it.
    int GetChartLevelCount() const { return m_chartLevelCount; }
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

    // Box lists by visibility; each appends and answers whether the list holds any box
    bool GetVisiblePositions(CZTBoxList &list);
    bool GetHiddenBoxes(CZTBoxList &list);
    bool IsHiddenBoxes();

    // Elements
    /// The title, the header and footer items, the margins element, the free objects and the
    /// aux lines with their routing grid (CChartItems).
    CChartItems &Items() override { return m_items; }
    const CChartItems &Items() const override { return m_items; }
    void SetHighlightRect(const CDRect &rect) { m_highlightRect = rect; }
    void SetHighlightRect(CZTBox *box);
    CDRect GetHighlightRect() const override { return m_highlightRect; }
    void ClearSelectionFlags() {}

    /// The outline engine's view of the chart and its layout runs.
    CChartOutline &Outline() override { return m_outline; }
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
    /// The view the chart is edited in, repainting what an edit in place changed (not owned).
    IZTEditView *GetEditView() const override { return m_editView; }
    void SetEditView(IZTEditView *view) { m_editView = view; }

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
    void HitTestBoxMoved(CZTBox &box) override { CChartHitTest::HitTestBoxMoved(box); }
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
    /// Makes the node of one position; answers it and whether it is a box.
    CZTGroupBox *makeNode(XChPosition *position, CZTGroupBox *parent, int level, bool &made);
    CZTGroupBox *findBoxByWalk(XChPosition *position, int flags);

    CDRect m_highlightRect;
    int m_initCount = 0;
    XChSubChart *m_subChart;
    CZTGroupBox *m_root = nullptr;
    XChPosition *m_branchRoot = nullptr;
    CZTBox *m_upDrillBox = nullptr;
    CZTBoxIndex m_index;
    CChartItems m_items{*this};
    CTessarinAttr m_attributes;
    bool m_branchMode = false;
    int m_levelCount = 0;
    int m_chartLevelCount = 0;
    /// The styles epoch the chart level count was read in (0: not read).
    std::uint32_t m_chartLevelEpoch = 0;
    bool m_ignoreCollapsed = false;
    CChartOutline m_outline{*this};
    CChartViewSettings m_settings{*this};
    CChartFlags m_flags{m_settings};
    CChartLayoutSteps m_layoutSteps{*this};
    IZTEditView *m_editView = nullptr;
    CChartLineOverlaps m_lineOverlaps{*this, *this};
};

inline CTessarin *CZTElement::GetTessarin() const
{
    return static_cast<CTessarin *>(GetChart());
}

} // namespace kvx
