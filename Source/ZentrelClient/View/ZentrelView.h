#pragma once
// CZentrelView: the main program's chart window, showing one sub-chart of a chart document.
// Unlike the chart views of the libraries, which each build and own a drawable chart, every
// view of a document shows the one editable chart (CZTEditChart) its chart model keeps for the
// sub-chart: views of the same sub-chart share it, and the last of them to let it go has the
// model delete it. A view that is not the page shown of its tab container paints nothing.
// The view owns the viewport (CZTViewport) of its editing tools: it offers the viewport every
// mouse event of its client area and every key before it handles them itself, and the
// commands no level before the controller answers reach the current controller. A view whose
// chart is gone hands nothing on. The tools switch through a queued call that keeps only the
// newest request of a burst (PostToolSwitch, ZentrelViewTools.cpp); the tool's status text
// shows in status-bar pane 101.
//
// Its commands (ZentrelViewCommands.cpp): at its own level of the route the print command (a
// layout change made while printing is one undo step) and the map of its tool commands
// (CZentrelViewCommandMap); in its handler keeper (CViewHandlerKeeper) the zoom and overview
// commands.

#include "Panovex/Dialogs/DrawStatusString.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "TessarinEdit/View/CallReplacePicture.h"
#include "ZentrelClient/Controllers/ControllerHost.h"
#include "ZentrelClient/Controllers/ZTViewport.h"
#include "ZentrelClient/Model/IZTModelView.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kvx {

class CZTEditChart;
class CZTModel;
class IChartViewHost;
class ISelectionChange;
class XChSubChart;
class XProject;
class XUpdator;

class CZentrelViewCommandMap;
class CZentrelViewEditCommands;
class CZentrelViewSelectKind;
class CViewChartCommands;
class CChartDropHandler;
class CViewBranchStyles;

class CZentrelView : public CZentrelViewBase,
                     public IZTModelView,
                     public IControllerHost,
                     public IDrawStatusString,
                     public ICallReplacePicture
{
public:
    /// The status-bar pane of the tool's text.
    static constexpr unsigned kToolStatusPane = 101;

    /// The smallest zoom a view allows once it has had its first update (1 percent).
    static constexpr float kZoomFloor = 0.01f;
    /// What the remembered identifiers hold before they are first noted.
    static constexpr std::int32_t kNotNoted = -1;

    /// A view of the document of `model` (not owned; null for a view without document).
    explicit CZentrelView(CZTModel *model = nullptr, QWidget *parent = nullptr);
    /// Lets the shared chart go, in the order a closing chart window keeps (see OnDestroy).
    ~CZentrelView() override;

    /// The chart model of the view's document; null without one.
    CZTModel *GetModel() override { return m_pModel; }

    /// The sub-chart the next initial update shows (not owned); the tab container sets it.
    void SetInitXSubChart(XChSubChart *subChart) { m_pInitSubChart = subChart; }
    XChSubChart *GetPendingInitXSubChart() const { return m_pInitSubChart; }
    /// The sub-chart a first update shows: none without a model or project; else the pending
    /// one; else the one the model asks the next view to show; else the project's first.
    XChSubChart *GetInitXSubChart() const override;

    /// The first update. Without a pending sub-chart it goes on only for an embedded document
    /// whose chart does not hold this view yet. The chart is built, the zoom may go down to
    /// kZoomFloor, the pending sub-chart is cleared.
    void OnInitialUpdate() override;
    /// Shows the model's shared editable chart of `subChart`, made (on `position` and
    /// `attributes`) when the model has none yet. A sub-chart marked for layout optimisation is
    /// optimised as one undo step; opening a sub-chart never marks the document modified.
    /// The holding frame's title is refreshed.
    void CreateTessarin(XChSubChart *subChart, XChPosition *position,
                        const CTessarinAttr *attributes) override;
    /// Shows `subChart` as the base does, and names the window anew, when it is a sub-chart of
    /// the chart the view shows (any, before the view shows one); null, the view left where
    /// it was, for a sub-chart of another chart or without a model.
    CZTView *NavigateSubchart(XChSubChart *subChart, XChPosition *position) override;
    /// The shared chart the view shows; null when it shows none.
    CZTEditChart *GetEditChart() const { return m_pEditChart; }

    // ---- what the document passes on of the application's notifications ----
    // The view's shared chart hears them through the model (ZentrelViewHooks.cpp).
    /// A change of the view's project: a change that replaced the chart's elements (flag
    /// 0x200) empties the selection, and when the chart can no longer be edited (0x8000 too)
    /// the select tool comes back unless the select or a zoom tool is current; the tool's
    /// status text follows. Another project's change, or one without a chart, is ignored.
    virtual void OnItemsChanged(XUpdator *updator);
    /// The tool's status text follows.
    virtual void OnSelectionChanged(ISelectionChange *change, CZTView *view)
    {
        (void)change, (void)view;
        RefreshToolStatusText();
    }
    virtual void OnDocumentOpened(XProject *project) { (void)project; }
    virtual void OnDocumentClosed(XProject *project) { (void)project; }

    /// The main view's keeper: the zoom and overview commands (CViewHandlerKeeper).
    std::shared_ptr<nmHandler::CHandlerKeeper> DoCreateHandler() override;
    /// Prints the chart through the print dialog (the extended view's print command), or
    /// `direct` on the application's printer without it; a layout change made while printing
    /// is one undo step. False when nothing printed.
    bool PrintFromCommand(bool direct = false);

    /// Whether the view is the page shown of its tab container (always outside one).
    bool IsActiveTabPage() const override;
    /// Closes any in-place editor first.
    void ZoomFit() override;
    /// In master-page mode a box, a connector segment or an auxiliary line never becomes
    /// active: the selection is only emptied (with `clearOthers`). Otherwise as the base.
    void SetActiveElement(CZTElement *element, bool clearOthers, bool notify, bool selectionFlag,
                          bool setFocus) override;

    // ---- the editing tools (ZentrelViewTools.cpp) ----
    CZTViewport &Viewport() { return m_viewport; }
    /// The current tool as the property agent of the selection (the catalogue's on a
    /// selection change); none without a tool.
    IXPropAgent *getPropAgent() override;
    /// The current tool: the viewport's CurrentTool.
    int GetCurrentTool() const { return m_viewport.CurrentTool(); }
    /// A tool command's choice: another tool is queued (not forced); the current position
    /// tool counts up instead (and the status text follows); any other current tool stays.
    void ChooseTool(int type);
    /// The tool switch: the viewport switches to `type` (forced and keeping the selection
    /// exactly when `argument` is non-zero), then the tool's status text is shown again.
    void OnToolSwitch(int type, int argument);
    /// Whether a queued tool switch waits.
    bool IsToolSwitchPending() const { return m_pendingSwitch >= 0; }
    /// The tool the queued switch asks for; -1 when none waits.
    int PendingToolSwitch() const { return m_pendingSwitch; }
    /// The queued context menu of the tool: when the view has a tool, the tool shows its
    /// context menu; nothing once the view is going.
    void OnControllerContextMenu();
    /// The tool's status text: the select tool's count of selected boxes, "Create: %d" for a
    /// position tool, empty for the others.
    QString GetToolStatusText();
    /// "%.2f, %.2f   (%.2f x %.2f)" of a rectangle (normalised), or "(%.2f, %.2f) - (%.2f,
    /// %.2f)" of a line; negative values shown as 0.
    static QString FormatCoordinates(double left, double top, double right, double bottom,
                                     bool line);
    /// The position and size of a device rectangle in pane 101 while a tool that shows them
    /// tracks it.
    void ShowTrackingStatus(const zt::platform::Rect *rect, bool line);

    /// "Optimize Branch Styles": the dialog over the chart's optimize flags; on OK the flags
    /// stored in the chart's style and the branch styles of the sub-chart shown, or of every
    /// sub-chart under the progress dialog, optimised by them, in one step "Optimize Branch
    /// Style" (CBranchStyleOptimizer). False when nothing was changed (a cancelled run too).
    bool OptimizeBranchStyles();
    /// The same for `flags` without the dialog.
    bool ApplyOptimizeFlags(std::uint16_t flags);
    /// Stores the page setup's settings (`style`, a sub-chart style property) in `subChart`,
    /// or with `applyToProject` in the top sub-chart of every chart of the project's first
    /// scenario, as one step "Change page setup" (ZentrelViewPageSetup.cpp).
    void ChangePageSettings(XChSubChart *subChart, XProperty *style,
                            bool applyToProject) override;
    /// After a deletion: while the view shows a sub-chart of its chart and the chart's main
    /// sub-chart has no box left, a new box under its top, inside the step the deletion holds
    /// open (ZentrelViewTopPosition.cpp). False when boxes are left or none can be made.
    bool ExtendTopPosition() override;
    /// Before an operation that ends the tracking of changes in `project` (the view's own):
    /// asks when the change list holds changes, then accepts them all and turns the tracking
    /// off (CTrackChangesReset). True when the operation may go on; false changes nothing.
    bool ConfirmTrackChangesReset(XProject *project);
    /// The view's find state is taken from the find engine (its chart about to go): a find
    /// request no longer runs on it.
    void ClearParentForFind() override;

    /// The levels down to `level` shown as its level button shows them (nothing when the chart
    /// has fewer levels).
    void ShowLevelsDownTo(int level);
    /// The chart-style gallery's side of the view (ViewBranchStyles.h).
    CViewBranchStyles &BranchStyles() { return *m_pBranchStyles; }
    /// The view as the target of drags (ChartDropHandler.h); none before the view is made.
    const CChartDropHandler *DropHandler() const { return m_pDropHandler.get(); }

    // IControllerHost
    CZentrelViewBase *ControllerView() override { return this; }
    CZTModel *ControllerModel() override { return m_pModel; }
    void SendToolSwitch(int type, int argument) override { OnToolSwitch(type, argument); }
    bool PostToolSwitch(int type, int argument) override;
    bool PostControllerContextMenu() override;
    bool SetStatusPaneText(unsigned pane, const QString &text, bool repaint) override;
    void RefreshToolStatusText() override;
    void ShowSelectionMarks(bool show, bool notify) override;
    /// The current controller's level of the route; none without one or without a chart.
    nmZTUI::Commands::ICommandTarget *GetCommandController() override;

    // The identifiers of what the view shows, and those noted before a reload of the project
    /// The shown sub-chart's identifier; 1 without a sub-chart.
    std::int32_t GetSubChartId() const;
    /// The identifier of the chart holding the shown sub-chart; 0 without one.
    std::int32_t GetChartId() const;
    /// The identifier of the shown chart's hierarchy; 0 without one.
    std::int32_t GetHierarchyId() const;
    /// The identifier of the view's scenario; 0 without one.
    std::int32_t GetScenarioId();
    /// Notes the four identifiers (before the project is reloaded).
    void RememberIds();
    std::int32_t RememberedSubChartId() const { return m_nSubChartId; }
    std::int32_t RememberedChartId() const { return m_nChartId; }
    std::int32_t RememberedHierarchyId() const { return m_nHierarchyId; }
    std::int32_t RememberedScenarioId() const { return m_nScenarioId; }
    /// Takes identifiers another view of the same chart noted (that view is gone with the
    /// project it showed).
    void SetRememberedIds(std::int32_t subChart, std::int32_t chart, std::int32_t hierarchy,
                          std::int32_t scenario);

    // ---- editing routed to the tool, the zoom box and the scale dialog
    // (ZentrelViewEditCommands.cpp, ZentrelViewZoom.cpp) ----
    /// A position in one relation added to the hot box at once (CZentrelViewEditCommands).
    int AddSubordinateAtHotBox();
    int AddManagerAtHotBox();
    int AddAssistantAtHotBox();
    int AddRightCoWorkerAtHotBox();
    int AddLeftCoWorkerAtHotBox();
    /// A value of the zoom box: the in-place editor closed, then a percentage above 0 zooms
    /// to it (within the limits), -1 fits the window, -2 the width, -3 opens the scale dialog;
    /// any other value changes nothing. The keyboard focus comes back to the view. 0.
    int OnZoomBox(int value);
    /// OnZoomBox(value) queued (as the frame's zoom box sends it); false when not queued.
    bool PostZoomBox(int value);
    /// The scale dialog over the view's scales; a confirmed zoom applied as OnZoomBox.
    void OnScaleDialog();
    /// The Delete key does what the Delete command does; + and - close the in-place editor
    /// and zoom one step.
    void OnVkDelete(unsigned flags) override;
    void OnVkAdd(unsigned flags) override;
    void OnVkSubtract(unsigned flags) override;

    // ---- the view's hooks (ZentrelViewHooks.cpp) ----
    /// Selects every element of `target`, the select tool first (at once) when another is
    /// current; nothing when that tool stays.
    void OnSelect(CZTSelection::SelectTargetEnum target) override;
    /// The find engine's callback: hits selected, replacements grouped into undo steps of the
    /// model (ZTDFindCallBack).
    std::shared_ptr<nsFind::IFindCallback> GenerateFindCallback() override;
    /// A find's hit inside a field's text: the field opens for editing with the range
    /// selected (the text-edit tool, requested anew even while it is current).
    void SelectInEditMode(CZTField *field, int start, int length) override;
    /// Fields a search found: the select-fields tool (at once, not forced) with the shown
    /// field of each selected, handed to the selection the last found first (so the first
    /// found ends active); fields the chart does not show are left out. False, nothing
    /// selected, when none is shown.
    bool SelectFindFieldArray(const CXFieldArray &fields);
    /// The document's update hints the view acts on.
    enum EHint : int {
        kSmoothingHint = 2370,    ///< the drawing's smoothing changed: the view repaints
        kBeforeReloadHint = 2409, ///< before a reload: the editor closed, the ids noted
        kAfterReloadHint = 2408,  ///< after it: the noted sub-chart shown again, else the default
        kOpenedHint = 2426,       ///< a document was opened: the root's first box made active
    };
    /// A document update hint (the others are ignored).
    void OnUpdate(int hint);
    /// The view becomes the active page: a chart laid out for the other page (the chart or
    /// its master page) than the one the view shows now is laid out again first.
    void Activate(CZTView *previous) override;
    /// The chart built and laid out again whole for the page the view shows (after the
    /// master page was switched on or off); false without a chart.
    bool RebuildForPageMode();
    /// The sub-chart of the noted identifiers in the model's project (scenario, hierarchy,
    /// chart and sub-chart, each looked for in the one found before); none when one is gone.
    XChSubChart *FindRememberedSubChart() const;

    // ---- the faces of the constants editors and of dialogs' hints (ZentrelViewConstants.cpp)
    /// One undoable step of the document's model named `label`; none without a model or a
    /// chart that may be changed. The caller ends it with endEdit.
    CConstantEditStep *beginEdit(const QString &label) override;
    /// The chart's constants; they may be edited while the document's model may be changed
    /// (whatever kind of host the project names).
    bool getConstants(XPtr<XIterator> *out) override;
    /// Makes, changes or (no or an empty name) deletes one constant inside the open step.
    void setConstant(XChConstant *constant, const QString *name, XVariant value, int type) override;
    /// Closes the step (a null one is ignored).
    void endEdit(CConstantEditStep *step) override;
    /// The hint in pane 0 of the main frame's status bar.
    void DrawStatusString(const QString &text) override;
    /// The picture put into the picture field `field` shows, one step "Change picture properties"; 0
    /// without a model, for another kind of field, or when the field refuses it.
    int ReplacePicture(CZTField *field, const XVariant &picture) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    /// The view's selection: an editing selection whose marks the tools may hide.
    CZTSelection *CreateSelection() override;
    /// Mouse events of the client area go to the tool first.
    bool viewportEvent(QEvent *event) override;
    /// The host hears of the new selection; the tool's status text shows it.
    void notifySelChanged() override;
    /// Keys go to the tool first.
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    /// While the text-edit or the comment tool edits in place, the focus the view gets goes on
    /// to its editor (the keys the user types next are the text's).
    void focusInEvent(QFocusEvent *event) override;
    /// The rulers of the tab window that holds the view follow it.
    void UpdateGridRulers() override;
    void OnPanScrollGridRulers(int dx, int dy) override;
    /// The content moved (a scroll bar, a pan): the rulers move with it.
    void scrollContentsBy(int dx, int dy) override;
    /// The window goes: the view deactivates, the in-place editor closes, the view releases
    /// its data and then leaves its shared chart. Runs once.
    void OnDestroy();

private:
    /// The tab window holding the view, when it serves chart views; null otherwise.
    IChartViewHost *Host() const;
    /// Leaves the shared chart shown, when the model still lists it.
    void LeaveEditChart();
    /// Registers the view's own commands in its table.
    void RegisterViewCommands();
    /// Registers the zoom box's command (ZentrelViewZoom.cpp).
    void RegisterZoomCommands();
    /// Whether an event goes to the tool: the view shows a chart and the tool takes it.
    bool OfferToTool(QEvent *event);

    CZTModel *m_pModel = nullptr;
    CZTEditChart *m_pEditChart = nullptr;
    std::int32_t m_nSubChartId = kNotNoted;
    std::int32_t m_nChartId = kNotNoted;
    std::int32_t m_nHierarchyId = kNotNoted;
    std::int32_t m_nScenarioId = kNotNoted;
    XChSubChart *m_pInitSubChart = nullptr;
    bool m_bDestroyed = false;
    CZTViewport m_viewport;
    std::unique_ptr<CZentrelViewCommandMap> m_pCommandMap;
    std::unique_ptr<CZentrelViewEditCommands> m_pEditCommands;
    std::unique_ptr<CZentrelViewSelectKind> m_pSelectKind;
    std::unique_ptr<CViewChartCommands> m_pChartCommands;
    /// The view's command groups (levels, groups and bindings, small commands), kept alive.
    std::vector<std::shared_ptr<void>> m_commandGroups;
    /// The drags of charts over the view (ChartDropHandler.h).
    std::unique_ptr<CChartDropHandler> m_pDropHandler;
    std::unique_ptr<CViewBranchStyles> m_pBranchStyles;
    /// The tool of the queued switch and its argument; -1 when none waits.
    int m_pendingSwitch = -1;
    int m_pendingArgument = 0;
    /// Whether the tool's context menu is queued.
    bool m_menuPending = false;
};

} // namespace kvx
