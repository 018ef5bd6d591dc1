#pragma once

// CZTView: the interactive chart view window. It shows one drawable chart (a CTessarin built
// from one sub-chart of the model) or, for a publishing target, a book of page sources
// numbered over the book in order; keeps the element under in-place editing and batches
// repaints through update scopes (CZTViewUpdator). Its levels below move the window over the
// chart (CZTNavigateView) and keep the selection (CZTSelectView). The chart's drawing reads it
// through IZTViewFace and IZTBookView, the in-place layout through IZTEditView.

#include "Smorvale/Model/IChartView.h"
#include "Smorvale/Model/XPtr.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/Views/ZTEditView.h"
#include "Tessarin/Views/ZTViewFace.h"
#include "TessarinEdit/View/SelectionChange.h"
#include "TessarinEdit/View/TreeDataHolder.h"
#include "TessarinEdit/View/ZTSelectView.h"
#include "TessarinEdit/View/ZTViewBook.h"
#include "TessarinEdit/View/ZTViewConstants.h"
#include "TessarinEdit/View/ZTViewPrint.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class QPainter;

namespace zt::gfx {
class GdiDc;
} // namespace zt::gfx

namespace kvx {

struct CPrintInfo;
class CTessarin;
class CZTElement;
class CZTField;
class CZTPrintElem;
class CZTViewClicks;
class CZTViewCommandStates;
class CZTViewFind;
class CZTViewLinks;
class CZTViewPainter;
class CZTViewScroll;
class CZTViewUpdator;
class CZTViewZoomCommands;
struct CViewUpdateInfo;
class XChart;
class XChPosition;
class XChSubChart;
class XProject;
struct CTessarinAttr;
class CZTBox;

class CZTView : public CZTSelectView,
                public ISelectionChange,
                public CZTViewConstants,
                public CZTViewPrint,
                public ITreeDataHolder,
                public IZTViewFace,
                public CZTViewBook,
                public IZTEditView,
                public IChartView
{
public:
    /// What the mouse does in the view.
    enum EViewMode : std::int32_t {
        vmNormal = 0,
        vmZoomRect = 1,         ///< a click starts a zoom rectangle
        vmZoomRectDragging = 2, ///< a zoom rectangle is being dragged
        vmMultiRecordInner = 3, ///< the inner boxes of a multi-record box are in focus
    };

    explicit CZTView(QWidget *parent = nullptr);
    ~CZTView() override;
    CZTView(const CZTView &) = delete;
    CZTView &operator=(const CZTView &) = delete;

    // Life cycle
    /// The first update: default zoom limits, the selection, an empty Init.
    virtual void OnInitialUpdate();
    /// Replaces what the view shows by a chart of `subChart` (GetInitXSubChart's when none)
    /// laid out around `position`, then DoInit.
    virtual void Init(XChSubChart *subChart, XChPosition *position = nullptr,
                      const CTessarinAttr *attributes = nullptr);
    /// Makes the scroll geometry and the zoom limits fit what the view shows (zoom 1.0).
    virtual void DoInit();
    /// Builds and lays out the chart of `subChart`; it becomes the view's only render element.
    virtual void CreateTessarin(XChSubChart *subChart, XChPosition *position,
                                const CTessarinAttr *attributes);
    /// Releases the marked field, the kept position, the selection and the render elements.
    void releaseAllData();
    /// Before a rebuild, once the position to keep is noted: a hook for derived views (nothing
    /// here).
    virtual void OnBeforeRebuild() {}
    /// Asked to switch the editing tool to `tool` (with `argument`), as selecting a
    /// multi-record box's inner box asks: a hook for derived views with tools (nothing here).
    virtual void OnRequestTool(int tool, int argument) { (void)tool, (void)argument; }

    // The model
    /// The current render element when it is a chart, else none.
    CTessarin *GetTessarin() const;
    XChSubChart *GetXSubChart() const;
    XChart *GetXChart() const;
    XProject *getXProject() const override;
    /// Whether the project shows its master page (design mode).
    bool GetMasterPageMode() const;

    // ISelectionChange: what the host's panels read when the selection changes. The scenario
    // and the hierarchy are those of the chart's model chart.
    XChScenario *getXScenario() const override;
    XChHierarchy *getXHierarchy() const override;
    XChart *getXChart() const override { return GetXChart(); }
    XChSubChart *getXSubchart() const override { return GetXSubChart(); }
    CZTSelection *getZtSelection() override { return m_selection.get(); }
    IConstantEdit *getCnstHelper() override { return this; }

    // ITreeDataHolder: the panels' per-item flags kept with the view.
    void getTreeData(std::map<int, bool> *&data) override { data = &m_treeData; }

    // The selection
    CZTSelection *GetSelection() override { return m_selection.get(); }
    const CZTSelection *GetSelection() const { return m_selection.get(); }
    EViewMode GetViewMode() const;
    /// Unless `mode` is the multi-record inner mode, the focused multi-record box is
    /// forgotten and clicks select whole elements again.
    void SetViewMode(EViewMode mode);
    /// The multi-record box whose inner boxes are in focus (inner mode), none otherwise.
    CZTBox *GetFocusedMRB() const;
    /// The field whose text shows eliminated symbols (none when no text does); the view holds
    /// it counted until it is replaced or the view lets its data go.
    void SetMarkedField(XChField *field);
    XChField *GetMarkedField() const { return m_markedField.Get(); }
    /// Expands every box above `box` (each box of `boxes`) and lays the chart out again.
    virtual void SetBoxVisible(CZTBox *box);
    virtual void SetBoxVisible(CZTBoxList &boxes);
    /// Shows `count` symbols of the field's text from `first` as eliminated and repaints its
    /// box.
    virtual void SetEliminateSymbols(CZTField *field, int first, int count);

    /// Repaints the free texts and titles whose texts carry changing auto-text tags
    /// (ZTViewAutoText.cpp).
    void InvalidateAutoTextElements();

    // The mouse (ZTViewMouse.cpp). Flags are 0x4 for Shift and 0x8 for Ctrl; points are
    // client pixels.
    enum ZTAction : std::int32_t {
        ztaNone = 0,
        ztaCollapsed = 1, ///< a box was collapsed or expanded (the chart laid out again)
    };
    static constexpr unsigned mkShift = 0x4;
    static constexpr unsigned mkControl = 0x8;
    /// The left click: what was hit decides what is selected, toggled or followed.
    virtual ZTAction DoLButtonDown(unsigned flags, zt::platform::Point point);
    /// The click in the multi-record inner mode; true when it was taken.
    virtual bool DoLButtonDownMRB(unsigned flags, zt::platform::Point point);
    /// Toggles `box`'s collapse state from a command, its symbol kept under `point`.
    virtual void DoCollapsed(CZTBox *box, zt::platform::Point &point);
    /// Whether the branch mode can be switched: the chart is in it, or a box is hot.
    virtual bool IsEnableBranchMode();
    /// Whether the chart shows one branch alone; false without a chart.
    bool IsChartBranchMode() const;
    /// Leaves the branch mode (the whole chart again), or shows the hot box's branch alone (a
    /// co-manager's: its group's).
    virtual void DoBranch();
    /// The order a derived view's callout gives a click on a dotted report; 0 here.
    virtual int GetCalloutOrder(CZTBox *box) { (void)box; return 0; }
    /// Shows the chart of `subChart` at the zoom kept (fitted again in the fit mode) with the
    /// box of `position` brought into view; none without a sub-chart.
    virtual CZTView *NavigateSubchart(XChSubChart *subChart, XChPosition *position);

    // The collaborators it holds for its life and hands out, each in a header of its own.
    /// The command line's find, the select-box request, a person's position and the pending
    /// predefined selection (ZTViewFind.h).
    CZTViewFind &Finding();
    /// Dotted reports and the zoom rectangle a click follows (ZTViewClicks.h).
    CZTViewClicks &Clicks();
    /// The links of free objects and line labels and their opening (ZTViewLinks.h).
    CZTViewLinks &Links();
    /// The zoom commands: steps, fit, width, scale and their states (ZTViewZoomCommands.h).
    CZTViewZoomCommands &ZoomCommands();
    /// The zoom and overview commands' state on their actions (ZTViewCommandStates.h).
    CZTViewCommandStates CommandStates();
    /// Bringing things into view: rectangles, boxes, points, the highlight rectangle, the
    /// actual size (ZTViewScroll.h); its lock of scroll-sensitive work (CScrollUpdateLock).
    CZTViewScroll &Scrolling();
    void SetLockScrollUpdate(bool on);
    bool GetLockScrollUpdate() const;
    /// The drawing steps of the painting (ZTViewPainter.h).
    CZTViewPainter &Painter();

    // In-place editing
    CZTElement *GetEditElem() const { return m_editElement; }
    /// The element an in-place editor covers and what the painting leaves out of it; none
    /// clears both.
    void SetEditElem(CZTElement *element, ZTEditRenderExclude exclude = zreNone);
    ZTEditRenderExclude GetEditExclude() const { return m_editExclude; }

    // Painting (ZTViewPaint.cpp)
    /// Paints the current render element through `painter` (the window's, or a printer's
    /// with `printInfo`); `paintRect` (device pixels) is what waits to be repainted, if known.
    virtual void DrawContent(QPainter &painter, CPrintInfo *printInfo,
                             const zt::platform::Rect *paintRect);
    /// With `on`, each listed view draws its chart once into a picture of its own and shows
    /// that, unchanged, however often it is repainted; off, the pictures go and the views
    /// paint again.
    static void SetStoredOffscreenMode(bool on, std::vector<CZTView *> &views);
    /// Draws `chart` as a preview into `dc`'s canvas, at the scale of the context's mapping.
    static void DrawChartPreview(zt::gfx::GdiDc &dc, CTessarin &chart);
    void SetStoredOffscreen(bool on);
    bool IsStoredOffscreen() const;

    // Repainting
    /// The whole client area, or `rect` (device pixels), is to be repainted.
    void Invalidate(bool erase = true);
    void InvalidateRect(const zt::platform::Rect &rect, bool erase) override;
    /// Repaints `count` chart rectangles (inches), each grown by `marginPixels`, within one
    /// update scope: how the chart's elements have the view repaint an in-place edit.
    void RepaintChartRects(const CDRect *rects, int count, int marginPixels);
    /// Whether something waits to be repainted.
    bool HasUpdateRegion() const { return m_hasUpdateRegion; }
    /// Repaints what waits, at once, from the offscreen picture.
    virtual void UpdateWindowOffscreen();
    void SetOffscreen(bool on);
    bool IsOffscreen() const;
    void SetLockOffscreen(bool on);
    bool GetLockOffscreen() const;
    void SetActiveViewUpdator(CZTViewUpdator *updator) { m_activeUpdator = updator; }
    CZTViewUpdator *GetActiveViewUpdator() const { return m_activeUpdator; }

    // IZTViewFace
    using CZTZoomView::GetZoomLevel;
    using CZTZoomView::GetZoomMode;
    CZTView *GetZTView() override { return this; }
    int GetZoomMode() override { return int(CZTZoomView::GetZoomMode()); }
    /// The zoom at which the chart fits the overview window; 1 without one or without a
    /// chart (ZTViewOverview.cpp).
    double GetPanViewZoom() override;
    double GetZoomLevel() override { return CZTZoomView::GetZoomLevel(); }
    bool IsMasterPageMode() override { return GetMasterPageMode(); }
    using CZTNavigateView::DPtoABS;
    CDSize DPtoABS(int cx, int cy) override;
    ZTEditRenderExclude GetEditExclude() override { return m_editExclude; }
    /// The view is the book of its render elements.
    IZTBookView *GetBookView() override { return this; }

    // IZTEditView
    using CZTNavigateView::ABStoDP;
    zt::platform::Rect ABStoDP(const CDRect &rect) override;
    void BeginUpdateBatch() override;
    void EndUpdateBatch() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    /// Tab is a key of the view (OnVkTab), not a move to the next widget.
    bool focusNextPrevChild(bool) override { return false; }
    /// What a scroll or a new scroll geometry marks waits for UpdateWindowOffscreen as an
    /// invalidation's does.
    void WindowMarked() override { m_hasUpdateRegion = true; }
    /// A view that goes takes its stored picture with it.
    void ForgetStoredPicture();
    void mousePressEvent(QMouseEvent *event) override;
    /// The selection the view keeps (made at the first update).
    virtual CZTSelection *CreateSelection();
    /// The sub-chart a view shows first: here the current chart's.
    virtual XChSubChart *GetInitXSubChart() const { return GetXSubChart(); }
    /// Destroys the render elements when the view owns them and empties the list.
    virtual void ClearRenderObjects();
    /// Hands the render elements over to the caller, in order, and empties the list (the
    /// selection and the edited element, which point into them, are cleared first).
    std::vector<CZTPrintElem *> TakeRenderObjects();
    /// The element in-place editing covers goes with the render elements.
    void ClearEditElem() { SetEditElem(nullptr, zreNone); }

private:
    /// Whether a paint while offscreen is set takes the chart's offscreen picture, which
    /// covers the whole window (a chart shown, not a publication's pages nor a stored picture).
    bool PaintsFromPicture();

    bool m_hasUpdateRegion = false;
    CZTElement *m_editElement = nullptr;
    ZTEditRenderExclude m_editExclude = zreNone;
    CZTViewUpdator *m_activeUpdator = nullptr;
    /// Update scopes opened through IZTEditView, innermost last.
    std::vector<std::unique_ptr<CZTViewUpdator>> m_editBatches;
    XPtr<XChField> m_markedField;
    std::map<int, bool> m_treeData;
    std::unique_ptr<CZTViewClicks> m_clicks;
    std::unique_ptr<CZTViewFind> m_find;
    std::unique_ptr<CZTViewLinks> m_links;
    std::unique_ptr<CZTViewPainter> m_painter;
    std::unique_ptr<CZTViewScroll> m_scroll;
    std::unique_ptr<CZTViewZoomCommands> m_zoomCommands;
};

} // namespace kvx
