#pragma once

// CZTView: the interactive chart view window. It shows one drawable chart (a CTessarin built
// from one sub-chart of the model) or, for a publishing target, a book of page sources
// (cover, contents, chart pages, index) numbered over the book in order. It converts between
// the chart's inches (ABS), its logical units (LP: screen pixels at zoom 1.0 from the chart's
// origin) and the window's device pixels (DP: LP times the zoom, less the scroll position),
// keeps the element under in-place editing with what the painting leaves out meanwhile, and
// batches repaints through update scopes (CZTViewUpdator). The chart's drawing reads it
// through IZTViewFace and IZTBookView, the in-place layout through IZTEditView.

#include "Smorvale/Model/IChartView.h"
#include "Smorvale/Model/XPtr.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/ZTViewBook.h"
#include "Tessarin/Views/ZTEditView.h"
#include "Tessarin/Views/ZTViewFace.h"
#include "TessarinEdit/View/ConstantEdit.h"
#include "TessarinEdit/View/ScaleProvider.h"
#include "TessarinEdit/View/SelectAction.h"
#include "TessarinEdit/View/SelectionChange.h"
#include "TessarinEdit/View/TreeDataHolder.h"
#include "TessarinEdit/View/ZTSECPanView.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;

namespace zt::gfx {
class GdiDc;
} // namespace zt::gfx

namespace kvx {

class CPageSettings;
struct CPrintInfo;
class CTessarin;
class CViewInfo;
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
class XIterator;
class XVariant;
struct CTessarinAttr;

class CZTBox;
class CZTFreeObj;
class CBoxHitTestInfo;

class CZTView : public ZTSECPanView,
                public IScaleProvider,
                public ISelectAction,
                public ISelectionChange,
                public IConstantEdit,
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

    // Navigation
    /// What a view shows first of its chart: the whole chart fitted into the window (with fit
    /// on navigate, the default), else the first box of the root's branch selected and centred
    /// in the window as far as the scroll range allows.
    virtual void Navigate();
    /// Brings `box` into view (enlarged when small unless `select`); none does nothing.
    virtual void Navigate(CZTBox *box, bool select);
    /// Brings the selected boxes into view: one box as Navigate (box, true) does, several
    /// zoomed to fit the window round the rectangle they span; no box does nothing.
    void Navigate(CZTSelection *selection);
    /// Brings a free object into view (enlarged when small unless `select`).
    virtual void Navigate(CZTFreeObj *object, bool select);
    /// Whether Navigate fits the chart; the main program's view clears it.
    void SetFitOnNavigate(bool on) { m_fitOnNavigate = on; }
    /// While set, DoInit leaves the navigation pending until the view is activated.
    void SetLockNavigate(bool on) { m_lockNavigate = on; }
    bool IsNavigatePending() const { return m_navigatePending; }
    /// The next activation does not navigate (a view rebuilt where it stood).
    void ClearNavigatePending() { m_navigatePending = false; }
    /// Whether the view is the page shown of its container (DoInit navigates at once then).
    virtual bool IsActiveTabPage() const { return true; }
    /// The view becomes the active page (after `previous`, none for the first): a pending
    /// navigation is carried out.
    virtual void Activate(CZTView *previous);
    virtual void DeActivate(CZTView *next);

    // Rebuilds (ZTViewUpdate.cpp). The owner of a chart runs, for a change that needs it,
    // PreReconstruct on each of its views, the chart's Reconstruct, then PostReconstruct.
    /// Notes the position to keep and, when the rebuild replaces selected elements, the
    /// selection as model objects.
    virtual void PreReconstruct(CViewUpdateInfo &info);
    /// Finds the selection again, follows the chart's size keeping the noted element where it
    /// was on the screen (or repaints what a repaint-only change names), and ends in-place
    /// editing; within one update scope.
    virtual void PostReconstruct(CViewUpdateInfo &info);
    /// Sizes the scroll geometry to the chart, the logical centre kept (fitted again in the fit
    /// mode); repaints when the size is the same.
    virtual void UpdateScrollSize(bool reOverview);
    virtual void SaveCurrentPosition(CViewUpdateInfo &info);
    virtual void RestoreCurrentPosition(CViewUpdateInfo &info);
    virtual bool IfNeedRestoreCurrentPosition() const { return m_restorePosition; }
    virtual void SetNeedRestoreCurrentPosition(bool on) { m_restorePosition = on; }
    /// The zoom limits: the view's own (the defaults where it has none), the maximum lowered
    /// so that the chart stays within 32000 device pixels, but never below 1.0.
    void GetZoomMinMax(float &minimum, float &maximum);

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

    // Selection commands (ZTViewSelect.cpp). Each change runs in a selection-change scope
    // (CZTSelChanger): the host hears of it once, when the outermost scope closes.
    void IncreaseSelChange();
    void DecreaseSelChange();
    int GetSelChangeDepth() const { return m_selChangeDepth; }
    /// Empties the selection, repainting where the marks were (`redraw`).
    virtual void ClearSelection(bool notify, bool redraw, bool setFocus);
    /// Repaints the marks of the selection (always with `force`, else while it is shown).
    virtual void RedrawSelection(bool force);
    virtual void RedrawElements(const CZTElementList &elements);
    virtual void RedrawElement(CZTElement *element);
    /// Repaints `rect` (device pixels) grown by twice the chart's selection-square size.
    virtual void RedrawElemDrawRect(zt::platform::Rect rect);
    /// Makes `element` the active one (after emptying the selection with `clearOthers`); only
    /// boxes that are not intermediate, free objects, connector segments, auxiliary lines,
    /// line labels, comments and fields become active. A box not wholly in view is brought
    /// into it.
    virtual void SetActiveElement(CZTElement *element, bool clearOthers, bool notify,
                                  bool selectionFlag, bool setFocus);
    virtual void UnselectElement(CZTElement *element, bool notify);
    /// The selection's active (hot) box while the selection is shown.
    virtual CZTBox *GetActiveBox();
    virtual CZTBox *GetHotBox();
    bool HasSelectedPositions();
    /// Selects the box of `position` alone (building the chart of its sub-chart when the view
    /// does not show it), an inner box by its multi-record box; with `selectInner` the inner
    /// box (or a multi-record box's own) becomes active too.
    virtual void DoSelectPosition(XChPosition *position, bool navigate, bool selectInner);
    /// Selects the boxes of `positions`, expanding what hides them.
    virtual void DoSelectPosition(CXPositionArray &positions);
    /// A find's hit inside the text of the drawn `field`: the view marks the range for
    /// editing. The base view marks nothing (the box is selected).
    virtual void SelectInEditMode(CZTField *field, int start, int length);
    /// Makes `innerBox` the only active element and asks for the inner-box tool (6).
    virtual void SelectMRBInnerBox(CZTBox *innerBox);

    /// Repaints the free texts and titles whose texts carry changing auto-text tags
    /// (ZTViewAutoText.cpp).
    void InvalidateAutoTextElements();

    // Finding (ZTViewFind.cpp)
    /// The command line's find, the select-box request, a person's position and the pending
    /// predefined selection (ZTViewFind.h).
    CZTViewFind &Finding();
    /// What a panel's select action does with the position it sends: selects its box.
    void doSelectAction(XChPosition *position) override;
    /// No panel gets the view as its selector (a view made for printing or a preview).
    void ForbidSelector() { m_selectorAllowed = false; }
    bool IsSelectorAllowed() const { return m_selectorAllowed; }

    // The constants editor's services, the hierarchy and the scenario (ZTViewConstants.cpp)
    /// Converts `value` to kind `toKind` (3 text, 7 amount, 8 date) with the host's locale;
    /// `hintKind` says which reading of a text to try first. A value that cannot be converted
    /// is emptied and the answer is false.
    bool cvtValue(XVariant &value, int toKind, int hintKind) override;
    /// The project's constants into `out`; answers whether the full application may edit
    /// them (host kind 0).
    bool getConstants(XPtr<XIterator> *out) override;
    /// The hierarchy and the scenario of the view's model chart; none without a sub-chart.
    void GetHierarchy(XPtr<XChHierarchy> *out);
    void GetScenario(XPtr<XChScenario> *out);

    // Select targets (ZTViewTargets.cpp)
    /// Replaces the selection by the elements of `target`.
    virtual void OnSelect(CZTSelection::SelectTargetEnum target);
    /// Appends the elements of `target` to `out`.
    void GetObjList(CZTElementList &out, CZTSelection::SelectTargetEnum target,
                    CZTElement *activeElement, CZTBoxList *selectedBoxes);
    // The element lists the targets are made of: CZTObjLists (ZTObjLists.h).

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
    /// Dotted reports and the zoom rectangle a click follows (ZTViewClicks.h).
    CZTViewClicks &Clicks();
    /// Shows the chart of `subChart` at the zoom kept (fitted again in the fit mode) with the
    /// box of `position` brought into view; none without a sub-chart.
    CZTView *NavigateSubchart(XChSubChart *subChart, XChPosition *position);
    /// After each change of the view mode: derived views set their cursor.
    virtual void UpdateCursor() {}

    // Cursors, tooltips and links (ZTViewPointer.cpp)
    /// The library's cursor over `point` (client pixels): 3276 over a link (a link field with
    /// a link, a comment mark), 3277 and 3278
    /// over the expand and collapse symbols, 3036 and 3058 over the drill areas, 3305 over a
    /// dotted-report area; 0 where the pan view decides.
    int CursorIdAt(zt::platform::Point point, bool control);
    /// Sets the cursor for the mouse at `point`; false when the pan view's is left.
    bool OnSetCursor(zt::platform::Point point, bool control);
    /// The tooltip of `point`: -1 for none, 1 and 2 when a derived view shows its own
    /// (profile, comment), any other value a tooltip whose text goes to `text` (on one line).
    /// The same point twice answers the first answer again.
    virtual int OnToolHitTest(zt::platform::Point point, QString &text);
    /// Forgets the tooltip's point, so that the next one is worked out anew.
    void ResetToolTipCache() { m_toolTipPoint = {INT32_MIN, INT32_MIN}; }
    /// Hooks for derived views showing their own profile and comment tooltips.
    virtual bool ActivateProfileTooltip(const CBoxHitTestInfo *) { return false; }
    virtual bool ActivateCommentTooltip(CZTBox *) { return false; }
    /// The links of free objects and line labels and their opening (ZTViewLinks.h).
    CZTViewLinks &Links();

    // Zoom (ZTViewZoom.cpp)
    /// One step of the zoom table in or out, centred on `point` (logical; the centre when
    /// none).
    virtual void ZoomIn(const zt::platform::Point *point);
    virtual void ZoomOut(const zt::platform::Point *point);
    /// Fits `rect` (logical) into the window, never above the maximum zoom.
    virtual void ZoomIn(zt::platform::Rect rect);
    /// In the fit mode only: the zoom at which the content fits the window.
    virtual void ZoomFit();
    /// The zoom commands: steps, fit, width, scale and their states (ZTViewZoomCommands.h).
    CZTViewZoomCommands &ZoomCommands();
    /// The zoom and overview commands' state on their actions (ZTViewCommandStates.h).
    CZTViewCommandStates CommandStates();

    /// One zoom step around `screenPoint` (up when `delta` is positive), the chart point
    /// under it kept there; answers 1.
    int DoZoomWheel(unsigned flags, int delta, zt::platform::Point screenPoint);

    // Keys, scrolling and navigation (ZTViewKeys.cpp, ZTViewNavigate.cpp)
    /// A key went down (virtual key code, repeat count, the modifiers held).
    void OnKeyDown(unsigned key, unsigned repeat, Qt::KeyboardModifiers modifiers);
    /// The wheel turned by `delta` at `globalPoint`; `overBar` names the scroll bar it turned
    /// over (0 none, 6 horizontal, 7 vertical). Answers whether it was handled.
    bool OnMouseWheel(unsigned flags, int delta, zt::platform::Point globalPoint, int overBar);
    /// Scrolls one step for a direction key (line or page).
    virtual void KeyScroll(unsigned key);
    virtual void OnVkDelete(unsigned) {}
    virtual void OnVkInsert(unsigned) {}
    virtual void OnVkReturn(unsigned) {}
    virtual void OnVkTab(unsigned) {}
    virtual void OnVkDown(unsigned);
    virtual void OnVkUp(unsigned);
    virtual void OnVkLeft(unsigned);
    virtual void OnVkRight(unsigned);
    virtual void OnVkNext(unsigned);
    virtual void OnVkPrior(unsigned);
    /// To the box with the smallest top (the bottom-most box).
    virtual void OnVkHome(unsigned);
    virtual void OnVkEnd(unsigned);
    virtual void OnVkAdd(unsigned);
    virtual void OnVkSubtract(unsigned);
    virtual void GoHome() {}
    virtual void GoEnd() {}
    /// Moves the bar's thumb to `position` (device pixels), as a dragged thumb does.
    virtual void SendThumbScrollMessage(bool horizontal, int position);
    /// Around scroll-sensitive work (CScrollUpdateLock): derived views stop and restart their
    /// scroll-dependent updates.
    virtual void ScrollLockUpdate() {}
    virtual void ScrollUnlockUpdate() {}
    void SetLockScrollUpdate(bool on);
    bool GetLockScrollUpdate() const;
    /// Lays the chart out again and sizes the scroll geometry to it.
    void Layout();
    /// Bringing things into view: rectangles, boxes, points, the highlight rectangle, the
    /// actual size (ZTViewScroll.h).
    CZTViewScroll &Scrolling();

    // The overview window (ZTViewOverview.cpp; opened and closed by ZTSECPanView)
    /// The chart's aspect (with its margins); 1 without a chart.
    double GetOverviewAspect() const override;
    /// With switching on (the default), the view shows a bar only while it is needed;
    /// EnableScrolls(true) switches that off, and the bars stay.
    void EnableScrolls(bool on);
    /// The view whose overview window is open (derived views); none here.
    virtual CZTView *GetViewWithOverView() { return nullptr; }
    void DrawOverview(QPainter &painter) override;
    void ShowOverviewHelp(unsigned topic) override;
    void OverviewWheel(int delta, Qt::KeyboardModifiers modifiers,
                       zt::platform::Point viewClient) override;

    // IScaleProvider
    float GetFitPageScale() override;
    float GetFitWidthScale() override;
    float GetMinScale() override;
    float GetMaxScale() override;
    float GetCurrentScale() override;

    // Render elements: the book (CZTViewBook), pages numbered over it in order from 0

    // In-place editing
    CZTElement *GetEditElem() const { return m_editElement; }
    /// The element an in-place editor covers and what the painting leaves out of it; none
    /// clears both.
    void SetEditElem(CZTElement *element, ZTEditRenderExclude exclude = zreNone);
    ZTEditRenderExclude GetEditExclude() const { return m_editExclude; }

    // Units
    /// Whether the view measures in inches (else in millimetres).
    virtual bool IsInchUnit() const { return true; }
    /// The snapping step: 1/32 inch, or one millimetre in inches.
    double GetGridNode() const;

    // Conversions between the three spaces, in place. Doubles become whole pixels by adding
    // 0.5 and cutting toward zero. Without a chart, ABS and LP are the same. (They are not
    // const, so that a call with a rectangle to change is never taken for IZTEditView's.)
    void ABStoLP(CDPoint &point);
    void ABStoLP(CDRect &rect);
    void ABStoLP(CDSize &size);
    void LPtoABS(CDPoint &point);
    void LPtoABS(CDRect &rect);
    void LPtoABS(CDSize &size);
    void ABStoDP(CDPoint &point);
    void ABStoDP(CDRect &rect);
    void ABStoDP(CDSize &size);
    /// Without a chart, DPtoABS leaves the value as it is.
    void DPtoABS(CDPoint &point);
    void DPtoABS(CDRect &rect);
    void DPtoABS(CDSize &size);
    // Device pixels and logical units: CZTZoomView's DPtoLP and LPtoDP.

    // Painting (ZTViewPaint.cpp)
    /// The drawing steps of the painting (ZTViewPainter.h).
    CZTViewPainter &Painter();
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

    // Printing (ZTViewPrint.cpp)
    /// The page settings of the view's chart into `settings`; false without a chart.
    virtual bool GetPageSettings(CPageSettings *settings);
    /// The pages the view prints: the pages of all its render elements.
    virtual int GetCountPages();
    /// Prepares `painter` for a page: for the printer (`printInfo`), its plain page from the
    /// printable area's corner; on the screen the painting places itself on the zoom and
    /// scroll position, so the painter is left as it is.
    virtual void OnPrepareDC(QPainter &painter, CPrintInfo *printInfo);
    /// Prints page `printInfo->m_nCurPage` (from 1) of the view's book through `painter`.
    virtual void OnPrint(QPainter &painter, CPrintInfo *printInfo);
    /// The print loop: pages `from` to `to` (from 1; 0 for the last) onto `printer`, each on
    /// the page of the application's printer (CPrintHelper::ResetDCW) or, without one, on
    /// the paper its page source was laid out for. False when there is no page to print or
    /// the job fails.
    bool PrintPages(QPrinter &printer, int from = 1, int to = 0);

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
    CDSize DPtoABS(int cx, int cy) override;
    ZTEditRenderExclude GetEditExclude() override { return m_editExclude; }
    /// The view is the book of its render elements.
    IZTBookView *GetBookView() override { return this; }

    // IZTEditView
    zt::platform::Rect ABStoDP(const CDRect &rect) override;
    void BeginUpdateBatch() override;
    void EndUpdateBatch() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    /// Tab is a key of the view (OnVkTab), not a move to the next widget.
    bool focusNextPrevChild(bool) override { return false; }
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    unsigned DoUpdateScrollBar(Qt::Orientation orientation, int request) override;
    /// What a scroll or a new scroll geometry marks waits for UpdateWindowOffscreen as an
    /// invalidation's does.
    void WindowMarked() override { m_hasUpdateRegion = true; }
    /// Applies the chart's print choices to a drawing for the printer (`printing`) or for a
    /// printed publication: comments as the page settings say, none when the publication
    /// leaves them out (its option 1048). Answers whether the drawing leaves the chart's view
    /// and print margins out.
    bool ApplyPrintChoices(CViewInfo &info, bool printing);
    /// A view that goes takes its stored picture with it.
    void ForgetStoredPicture();
    /// In the normal zoom mode: the zoom level times `factor`, centred on `point`.
    void ZoomByFactor(const zt::platform::Point *point, float factor);
    /// Tells the host that the selection changed, when no scope is open, no prohibitor
    /// lives and the host names this view its active one.
    virtual void notifySelChanged();
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    /// The selection the view keeps (made at the first update).
    virtual CZTSelection *CreateSelection();
    /// The sub-chart a view shows first: here the current chart's.
    virtual XChSubChart *GetInitXSubChart() const { return GetXSubChart(); }
    /// Keeps the selection as its model objects and empties it.
    void SaveZTSelection();
    /// Selects the elements of the kept model objects in the chart; false when one has none
    /// any more. The kept objects are let go.
    bool RestoreZTSelection();
    /// Destroys the render elements when the view owns them and empties the list.
    virtual void ClearRenderObjects();
    /// Hands the render elements over to the caller, in order, and empties the list (the
    /// selection and the edited element, which point into them, are cleared first).
    std::vector<CZTPrintElem *> TakeRenderObjects();
    /// The element in-place editing covers goes with the render elements.
    void ClearEditElem() { SetEditElem(nullptr, zreNone); }

private:
    /// The selected element a rebuild keeps in place on the screen, and where its centre was.
    struct SSavedPosition
    {
        XPtr<XObj> object;
        CDPoint center;
    };
    /// The centre of `element`'s drawing rectangle in device pixels.
    CDPoint DrawRectCenterOnWindow(CZTElement *element);
    /// Whether a paint while offscreen is set takes the chart's offscreen picture, which
    /// covers the whole window (a chart shown, not a publication's pages nor a stored picture).
    bool PaintsFromPicture();

    bool m_fitOnNavigate = true;
    bool m_lockNavigate = false;
    bool m_navigatePending = false;
    std::unique_ptr<SSavedPosition> m_savedPosition;
    bool m_restorePosition = true;
    std::vector<XPtr<XObj>> m_savedSelection;
    std::unique_ptr<CZTSelection> m_selection;
    bool m_hasUpdateRegion = false;
    CZTElement *m_editElement = nullptr;
    ZTEditRenderExclude m_editExclude = zreNone;
    CZTViewUpdator *m_activeUpdator = nullptr;
    /// Update scopes opened through IZTEditView, innermost last.
    std::vector<std::unique_ptr<CZTViewUpdator>> m_editBatches;
    XPtr<XChField> m_markedField;
    zt::platform::Point m_toolTipPoint{INT32_MIN, INT32_MIN};
    int m_toolTipResult = -1;
    QString m_toolTipText;
    int m_selChangeDepth = 0;
    std::map<int, bool> m_treeData;
    bool m_selectorAllowed = true;
    std::unique_ptr<CZTViewClicks> m_clicks;
    std::unique_ptr<CZTViewFind> m_find;
    std::unique_ptr<CZTViewLinks> m_links;
    std::unique_ptr<CZTViewPainter> m_painter;
    std::unique_ptr<CZTViewScroll> m_scroll;
    std::unique_ptr<CZTViewZoomCommands> m_zoomCommands;
};

} // namespace kvx
