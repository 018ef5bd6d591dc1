#pragma once

// CZTNavigateView: the level of the chart view's chain between the pan view and the chart view
// (CZTView) that moves the window over the chart: navigation (what a view shows first, a box,
// a free object or the selection brought into view), the zoom steps and limits with the scales
// a zoom dialog reads (IScaleProvider), the keys and the wheel, the overview window and the
// scroll bars' showing, the cursors and tooltips, and the conversions between the chart's
// inches (ABS), its logical units (LP: screen pixels at zoom 1.0 from the chart's origin) and
// the window's device pixels (DP: LP times the zoom, less the scroll position). Only a CZTView
// stands on it (its constructor is protected); what it needs of the chart view it asks the
// view for (View()). Its functions are defined in ZTNavigateView.cpp and beside the chart
// view's of the same group (ZTViewZoom.cpp, ZTViewKeys.cpp, ZTViewOverview.cpp,
// ZTViewPointer.cpp).

#include "Corvalin/Styles/StyleGeometry.h"
#include "TessarinEdit/View/ScaleProvider.h"
#include "TessarinEdit/View/ZTSECPanView.h"

#include <QtCore/QString>

#include <climits>

namespace kvx {

class CBoxHitTestInfo;
class CZTBox;
class CZTFreeObj;
class CZTSelection;
class CZTView;

class CZTNavigateView : public ZTSECPanView, public IScaleProvider
{
public:
    // Navigation (ZTNavigateView.cpp)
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
    /// Lays the chart out again and sizes the scroll geometry to it.
    void Layout();
    /// Moves the bar's thumb to `position` (device pixels), as a dragged thumb does.
    virtual void SendThumbScrollMessage(bool horizontal, int position);
    /// Around scroll-sensitive work (CScrollUpdateLock): derived views stop and restart their
    /// scroll-dependent updates.
    virtual void ScrollLockUpdate() {}
    virtual void ScrollUnlockUpdate() {}

    // Zoom (ZTViewZoom.cpp)
    /// The zoom limits: the view's own (the defaults where it has none), the maximum lowered
    /// so that the chart stays within 32000 device pixels, but never below 1.0.
    void GetZoomMinMax(float &minimum, float &maximum);
    /// One step of the zoom table in or out, centred on `point` (logical; the centre when
    /// none).
    virtual void ZoomIn(const zt::platform::Point *point);
    virtual void ZoomOut(const zt::platform::Point *point);
    /// Fits `rect` (logical) into the window, never above the maximum zoom.
    virtual void ZoomIn(zt::platform::Rect rect);
    /// In the fit mode only: the zoom at which the content fits the window.
    virtual void ZoomFit();
    /// One zoom step around `screenPoint` (up when `delta` is positive), the chart point
    /// under it kept there; answers 1.
    int DoZoomWheel(unsigned flags, int delta, zt::platform::Point screenPoint);
    // IScaleProvider
    float GetFitPageScale() override;
    float GetFitWidthScale() override;
    float GetMinScale() override;
    float GetMaxScale() override;
    float GetCurrentScale() override;

    // Keys and the wheel (ZTViewKeys.cpp)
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

    // Cursors and tooltips (ZTViewPointer.cpp)
    /// The library's cursor over `point` (client pixels): 3276 over a link (a link field with
    /// a link, a comment mark), 3277 and 3278 over the expand and collapse symbols, 3036 and
    /// 3058 over the drill areas, 3305 over a dotted-report area; 0 where the pan view decides.
    int CursorIdAt(zt::platform::Point point, bool control);
    /// Sets the cursor for the mouse at `point`; false when the pan view's is left.
    bool OnSetCursor(zt::platform::Point point, bool control);
    /// The tooltip of `point`: -1 for none, 1 and 2 when a derived view shows its own
    /// (profile, comment), any other value a tooltip whose text goes to `text` (on one line).
    /// The same point twice answers the first answer again.
    virtual int OnToolHitTest(zt::platform::Point point, QString &text);
    /// Forgets the tooltip's point, so that the next one is worked out anew.
    void ResetToolTipCache() { m_toolTipPoint = {INT_MIN, INT_MIN}; }
    /// Hooks for derived views showing their own profile and comment tooltips.
    virtual bool ActivateProfileTooltip(const CBoxHitTestInfo *) { return false; }
    virtual bool ActivateCommentTooltip(CZTBox *) { return false; }
    /// After each change of the view mode: derived views set their cursor.
    virtual void UpdateCursor() {}

    // Units (ZTNavigateView.cpp)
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

protected:
    explicit CZTNavigateView(QWidget *parent);
    ~CZTNavigateView() override;

    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    unsigned DoUpdateScrollBar(Qt::Orientation orientation, int request) override;
    /// In the normal zoom mode: the zoom level times `factor`, centred on `point`.
    void ZoomByFactor(const zt::platform::Point *point, float factor);
    /// The chart view this level is of.
    CZTView &View();
    const CZTView &View() const;

    bool m_fitOnNavigate = true;
    bool m_lockNavigate = false;
    bool m_navigatePending = false;

private:
    zt::platform::Point m_toolTipPoint{INT_MIN, INT_MIN};
    int m_toolTipResult = -1;
    QString m_toolTipText;
};

} // namespace kvx
