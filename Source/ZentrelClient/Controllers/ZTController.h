#pragma once
// CZTController: the base of the chart window's editing controllers, the objects that turn
// the window's mouse, keys and unhandled commands into selections, edits and view changes
// while their tool is current. A plain object (no widget), reference counted; the window's
// viewport makes it through the factory, holds it with one reference, attaches it, activates
// it and releases it on the next tool switch. It is also the property agent of its tool
// (IXPropAgent): a controller whose window went (agent locked) applies nothing.
//
// The events (ZTControllerEvents.cpp): a left click is swallowed, the right button asks for the
// context menu, the mouse moves are the window's unless the controller sets the cursor. The
// double click, the keys, the box buttons, "Show level" and highlighting every box are the
// editing tools' defaults (CToolDefaults, over the controller's CControllerToolServices): a
// double click on empty space clears the selection, on a box not active activates it, on the
// active box opens the text editor on the field under the pointer (the picture-field tool
// for a picture); Escape leaves the full-screen view and master page mode and returns to the
// select tool; Delete deletes; Shift and Ctrl refresh the cursor; the other keys are the
// view's.
//
// The services (ZTControllerServices.cpp) reach the view, its chart, the model, the selection
// and the coordinate systems; each answers none, false or 0 when something is missing.

#include "Corvalin/Model/PropAgent.h"
#include "Sharvel/View/MCVController.h"
#include "Smorvale/Model/XObj.h"
#include "ZentrelClient/Controllers/ControllerType.h"

#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtCore/Qt>

#include <cstdint>
#include <memory>

class QCursor;

namespace zt::platform {
struct Rect;
}

namespace kvx {

class CChartGeometry;
class CControllerToolServices;
class CHitTestInfo;
class CToolDefaults;
class CZTBox;
class CZTField;
class IElementHost;
class CZentrelViewBase;
class CZTElement;
class CZTModel;
class CZTSelection;
class CZTViewport;
class IControllerHost;
class XChart;
class XProject;
struct CDPoint;
struct CDRect;

class CZTController : public nmMCV::CController, public IXPropAgent, public CObj
{
public:
    /// What a hit-test code or a cursor request shows: a standard shape, or an application
    /// cursor by its resource number (0: the shape).
    struct SCursor
    {
        Qt::CursorShape shape = Qt::ArrowCursor;
        unsigned resource = 0;
        bool operator==(const SCursor &) const = default;
    };
    /// The largest number of positions one click of a position tool makes.
    static constexpr int kMaxCreateCount = 99;

    CZTController();
    ~CZTController() override;

    // ---- the tool ----
    virtual CONTROLLER_TYPE_ENUM GetType() const = 0;
    /// Sets the tool's cursor for the mouse at `point` (client pixels); false leaves the
    /// window's own cursor.
    virtual bool UpdateCursor(QPoint point);
    /// Whether the chart refuses edits (the view's chart, or the document, is read-only).
    virtual bool IsReadOnly();
    virtual bool ShowsCreateCount() const { return false; }
    virtual int IncrementCreateCount() { return 1; }
    virtual int GetCreateCount() const { return 1; }
    virtual bool ShowsTrackerSize() const { return false; }
    virtual bool UsesTracker() const { return false; }
    virtual bool IsRepeatable() const { return false; }
    virtual bool SupportsGrid() const { return false; }
    /// Whether rectangles snap to the view's grid: SupportsGrid (the chart keeps no snap
    /// setting of its own yet).
    virtual bool IsSnapToGrid();
    virtual bool CanShowProperties() { return false; }
    virtual bool CanCopy();
    virtual bool CanDelete() { return CanCopy(); }
    virtual bool CanCut() { return CanCopy() && CanDelete(); }
    virtual bool CanPaste() { return false; }
    virtual void Copy(bool) {}
    virtual void Delete(bool interactive) { (void)interactive; }
    virtual void Paste() {}
    virtual void Cut() {}
    // ---- undo, redo and select all (ZTControllerEdits.cpp): the model's steps and the
    // view's elements; a tool that edits text in place answers its editor's ----
    virtual bool CanUndo();
    virtual void Undo();
    virtual bool CanRedo();
    virtual void Redo();
    virtual bool CanSelectAll();
    virtual void SelectAll();
    // ---- the text being edited (the in-place text editor's tool answers these; every
    // other tool has no text of its own: nothing to link or insert) ----
    virtual bool CanOpenHyperlink() { return false; }
    virtual void OpenHyperlink() {}
    virtual bool CanEditHyperlink() { return false; }
    virtual void EditHyperlink() {}
    virtual bool CanCopyHyperlink() { return false; }
    virtual void CopyHyperlink() {}
    // ---- the picture of the selected item (the tools that select pictures answer these) ----
    virtual bool CanEditPicture() { return false; }
    /// CanEditPicture, and the item has no picture yet (its picture is chosen, not replaced).
    virtual bool IsPictureEmpty() { return false; }
    /// The picture chooser over the selected item's picture; its choice is one step.
    virtual void EditPicture() {}
    virtual bool CanFormatDate() { return false; }
    virtual void FormatDate() {}
    /// The auto-text tags by index (0 to 16: page number to sub-chart number).
    virtual bool CanInsertTag(int index) { return (void)index, false; }
    virtual void InsertTag(int index) { (void)index; }
    /// The keyboard focus given to what the tool edits (the view got the focus).
    virtual void FocusEditor() {}
    /// The tool's editor placed again after the view zoomed or scrolled.
    virtual void AdjustEditor() {}
    virtual unsigned GetContextMenuId() const { return 0; }
    /// Whether a right click at `point` (client pixels) shows a context menu at all (the
    /// move-chart tool shows none, the free-form tool only over a free-form box).
    virtual bool ShowsContextMenuAt(QPoint point)
    {
        (void)point;
        return true;
    }
    /// Shows the context menu GetContextMenuId names; nothing for none.
    virtual void ShowContextMenu() {}
    virtual bool ShowsSelection() const { return false; }
    virtual void KeepSelection() {}
    /// The view's selection marks shown or hidden (both taken as false when the tool shows no
    /// selection).
    virtual void ShowSelection(bool show, bool notify);
    virtual void OnActivate() {}
    virtual void OnDeactivate(CONTROLLER_TYPE_ENUM next) { (void)next; }
    /// Shows the levels down to `level`: the boxes at that level and below collapsed, those
    /// above uncollapsed, in one step "Show level"; the selection is emptied. Nothing for a
    /// level under 1, without a chart, or when no box changes.
    virtual void ShowLevels(int level);
    /// What ShowLevels does, for `view` without a controller.
    static void ShowChartLevels(CZentrelViewBase *view, int level);
    /// The select tool requested (sent, not forced).
    virtual void ReturnToSelect();
    /// The viewport's edit target set to `element` and the text-edit tool requested (posted).
    virtual void StartEditing(CZTElement *element, const int *size, int mode, int a, int b);
    /// The double click's default (see the class comment).
    virtual void OnDoubleClick(QPoint point);
    /// A press on a box's collapse or expand button at `point` folds or unfolds its branch
    /// (one step); whether the press was on one.
    virtual bool OnExpandCollapseButton(QPoint point);
    /// A press on a box's sub-chart arrow at `point` opens the sub-chart; whether it was on
    /// one.
    virtual bool OnSubChartButton(QPoint point);
    /// The default mouse and key handling of the tools, over this controller's services.
    CToolDefaults &ToolDefaults();
    /// Each edge of a device rectangle into the chart area: [left, right - 1], [top,
    /// bottom - 1]. False without a chart area.
    virtual bool ClampRectToChart(zt::platform::Rect &rect, bool withMargins);
    /// A device line from (left, top) to (right, bottom) kept in the chart area along its
    /// slope. False without a chart area.
    virtual bool ClampLineToChart(zt::platform::Rect &line, bool withMargins);

    // ---- the property agent ----
    /// The format sheet's caption for this tool.
    virtual QString GetSheetTitle() const { return {}; }
    void SetAgentLocked(bool locked) { m_agentLocked = locked; }
    bool IsAgentLocked() const { return m_agentLocked; }
    /// Busy while the model has a step open (the catalogue keeps such an agent); never once
    /// the agent is locked (ZTControllerServices.cpp).
    bool IsBusy() override;
    void EnumProps(IXPropSink *sink, IXPropSelector *selector) override;
    bool SetXProp(XProperty *property) override;
    bool SetStdPropList(CStdPropList *list) override;

    // ---- services ----
    CZTModel *GetModel() const;
    CZTViewport *GetViewport() const;
    CZentrelViewBase *GetView() const;
    IControllerHost *GetHost() const;
    /// The elements of the chart the view shows; none.
    IElementHost *GetChart() const;
    XProject *GetProject() const;
    XChart *GetXChart() const;
    CZTSelection *GetSelection() const;
    CZTElement *GetActiveElement() const;
    bool IsMasterPageMode() const;
    bool IsSelectionEmpty() const;
    bool IsSelectionHidden() const;
    void ClearSelection(bool first);
    void DPtoABS(CDRect &rect) const;
    void DPtoABS(CDPoint &point) const;
    void ABStoDP(CDRect &rect) const;
    void DPtoLP(zt::platform::Rect &rect) const;
    void DPtoLP(QPoint &point) const;
    /// The chart's hit test at a device point; false without view or chart, or nothing hit.
    bool HitTest(QPoint devicePoint, CHitTestInfo &info) const;
    /// The chart area in device pixels of the client area (screen pixels with `toScreen`):
    /// with margins, the chart's area with its margins less the view margin on each side;
    /// without, the chart's own size from the origin. False without view or chart.
    bool GetChartDeviceRect(zt::platform::Rect &out, bool toScreen, bool withMargins) const;
    /// Whether `point` (client pixels) lies in the client area and in the chart area.
    bool IsPointOverChart(QPoint point, bool withMargins) const;
    /// The same for the cursor's position now.
    bool IsCursorOverChart(bool withMargins) const;
    /// Snaps `rect` (chart units) to the grid of `step` from the chart's background origin:
    /// left and top moved by half a step and cut to whole steps (the remainder keeping the
    /// value's sign); right and bottom kept at the size, or snapped the same way.
    static void SnapRectToGridNode(const CChartGeometry *geometry, CDRect &rect, double step,
                                   bool keepSize);
    /// The device rectangle snapped to the view's grid when the tool snaps; false when not.
    bool SnapRectToGrid(int handle, zt::platform::Rect &deviceRect);
    /// The cursor a resize handle code (1 to 8) shows; none (`false`) for other codes.
    static bool ResizeCursorFor(int code, SCursor &out);
    /// The cursor a hit-test code shows; false leaves the cursor as it is.
    static bool HitCursorFor(int code, SCursor &out);
    /// The cursor of the client area set.
    void SetCursor(const SCursor &cursor);
    /// The cursor refreshed for where the mouse is, when it is over the client area.
    void RefreshCursor();
    void SetSystemCursor(Qt::CursorShape shape) { SetCursor({shape, 0}); }
    void SetCursorResource(unsigned id) { SetCursor({Qt::ArrowCursor, id}); }
    bool SetResizeCursor(int code);
    bool SetHitCursor(int code);
    /// The tool `type` requested at once (not again when current, unless forced); true.
    bool SwitchController(CONTROLLER_TYPE_ENUM type, bool force);
    /// Status-bar pane `pane` shows `text`; false.
    bool SetStatusText(unsigned pane, const QString &text);
    /// False without a chart, when the chart is not valid or has no model chart, or when the
    /// agent is locked.
    bool IsChartEditable() const;
    /// The application cursor of resource `id`; the arrow when the resources lack it.
    static QCursor CursorResource(unsigned id);

protected:
    bool HandleEvent(QEvent *event) override;
    // The events, in client pixels; true when handled.
    virtual bool OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point);
    virtual bool OnLButtonUp(Qt::KeyboardModifiers modifiers, QPoint point);
    virtual bool OnLButtonDblClk(Qt::KeyboardModifiers modifiers, QPoint point);
    virtual bool OnMouseMove(Qt::KeyboardModifiers modifiers, QPoint point);
    virtual bool OnRButtonDown(Qt::KeyboardModifiers modifiers, QPoint point);
    virtual bool OnRButtonUp(Qt::KeyboardModifiers modifiers, QPoint point);
    virtual bool OnKeyDown(int key, Qt::KeyboardModifiers modifiers);
    virtual bool OnKeyUp(int key, Qt::KeyboardModifiers modifiers);

private:
    bool m_agentLocked = false;
    bool m_cutInProgress = false;
    std::unique_ptr<CControllerToolServices> m_toolServices;
    std::unique_ptr<CToolDefaults> m_toolDefaults;
};

} // namespace kvx
