#pragma once

// ZTSECPanView: the layer between the zoom view and the chart view. It owns the scroll
// geometry of the window (page and line steps in device pixels, which scroll bars are shown
// and what they hold), scrolling by a device offset with only what becomes visible
// repainted, centring on a point, panning with a grabbed mouse, and the floating overview
// window (ZTSECPanWnd) that shows the whole content with a frame around what the window shows.
// The window's content is moved with QWidget::scroll, so a scroll repaints only the strips
// it uncovers.

#include "TessarinEdit/View/ZTZoomView.h"

#include <QtCore/QRect>
#include <QtGui/QCursor>
#include <QtGui/QRegion>

#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace kvx {

class ZTSECPanWnd;

class ZTSECPanView : public CZTZoomView
{
public:
    /// Pan modes: with panInstant the view follows the mouse while panning and while the
    /// overview frame is dragged; with panDelayed it moves when the button is let go.
    enum SECPanMode : int {
        panDelayed = 0,
        panInstant = 1,
    };
    /// What DoUpdateScrollBar answers in its bits 4 to 7: set the bar's range and page.
    static constexpr unsigned scrollBarSetInfo = 0x10;
    /// The requests DoUpdateScrollBar receives: the bar is needed, the bar is not needed.
    static constexpr int scrollBarNeeded = 1;
    static constexpr int scrollBarNotNeeded = 2;

    explicit ZTSECPanView(QWidget *parent = nullptr);
    ~ZTSECPanView() override;
    ZTSECPanView(const ZTSECPanView &) = delete;
    ZTSECPanView &operator=(const ZTSECPanView &) = delete;

    // Scroll geometry
    /// The content's total size and steps in logical units (a zero extent counts as 1; a zero
    /// page step as a tenth of the total, a zero line step as a tenth of the page, both in
    /// device pixels); then the bars and ZoomLevelChanged.
    void SetScrollSizes(zt::platform::Size total, zt::platform::Size page = {},
                        zt::platform::Size line = {});
    /// Recomputes the page and line steps in device pixels and the scroll bars.
    void ReCalcBars();
    zt::platform::Size GetPageDeviceSize() const { return m_pageDevice; }
    zt::platform::Size GetLineDeviceSize() const { return m_lineDevice; }
    /// While set, recomputing the bars does not move the scroll position.
    void SetKeepPosition(bool keep) { m_keepPosition = keep; }
    bool GetKeepPosition() const { return m_keepPosition; }
    /// While on, a scroll moves no pixels of the window but marks the whole window to be
    /// painted again (for changes that repaint it whole anyway).
    void SetScrollRepaintsWhole(bool on) { m_scrollRepaintsWhole = on; }
    /// Whether the window shows the bar of `orientation` (its scroll-bar control).
    bool HasScrollBar(Qt::Orientation orientation) const;
    /// Whether the bar of `orientation` is shown and can move (the content is larger).
    bool IsScrollsEnable(Qt::Orientation orientation) const;
    /// The largest device scroll position of each bar (0 without a bar).
    zt::platform::Point GetScrollLimit() const;

    void UpdateZoomBars() override;
    void UpdateViewport(const zt::platform::Point *logicalCenter) override;

    // Scrolling
    /// Scrolls so that `point` (device pixels of the whole content) is at the centre of the
    /// client area, within the limits of the bars shown (0 without a bar). Sets the scroll
    /// position only: callers repaint.
    void CenterOnPoint(zt::platform::Point point);
    /// The same for a logical point.
    void CenterOnLogicalPoint(zt::platform::Point point);
    /// Scrolls so that `point` (logical) is at the centre, the overview frame following, and
    /// repaints the whole window.
    void ScrollToPoint(const zt::platform::Point &point);
    /// Scrolls by `delta` (device pixels) within the limits; a bar not shown or not able to
    /// move blocks its direction. Answers whether anything would move; with `scroll` false
    /// nothing moves. The content is moved and only what it uncovers is repainted, at once.
    bool DoScroll(zt::platform::Size delta, bool scroll);
    /// One step of the keyboard or a bar's arrows: the low byte of `code` is the horizontal
    /// step, the high byte the vertical one (0 line back, 1 line on, 2 page back, 3 page on,
    /// 0xFF none). Answers whether anything would move.
    bool OnScroll(unsigned code, bool scroll);
    /// `size` (device pixels) with each direction kept only where its bar can move; then
    /// DoScroll.
    bool OnScrollBy(zt::platform::Size size, bool scroll);
    /// The wheel's own scrolling (vertical, three lines a notch by default, at most a page);
    /// nothing when the vertical bar cannot move. Answers whether it scrolled.
    bool ScrollWheel(int delta);
    /// Moves the content to the device scroll position `target` (clamped), repaints what it
    /// uncovers at once and answers the change (old − new) per direction.
    zt::platform::Size ScrollContentTo(zt::platform::Point target);
    /// ScrollContentTo, then the grid rulers follow the content by what it moved.
    void ScrollContentAndRulersTo(zt::platform::Point target);

    // Panning
    void SetPanMode(SECPanMode mode) { m_panMode = mode; }
    SECPanMode GetPanMode() const { return m_panMode; }
    bool IsPanning() const { return m_panning; }
    /// Starts a pan grabbing `point` (logical), showing cursor `cursorId` and holding the mouse.
    virtual void StartPan(const zt::platform::Point *point, unsigned cursorId);
    /// In the instant pan mode, scrolls so that the grabbed point is under `point` again.
    virtual void ContinuePan(const zt::platform::Point *point);
    /// Ends the pan at `point` (logical): the mouse let go, the cursor restored, the last move.
    virtual void EndPan(const zt::platform::Point *point);
    /// Scrolls by the grabbed point minus `point` (with `inverse`, the other way round).
    void PerformPan(const zt::platform::Point *point, int inverse);
    virtual void UpdatePanViewport(const zt::platform::Point *point);
    const zt::platform::Point &GetPanAnchor() const { return m_panAnchor; }
    void SetPanAnchor(zt::platform::Point anchor) { m_panAnchor = anchor; }

    // The overview window
    /// Opens the overview in the top-right quarter of the screen, or closes it when open;
    /// with `topRight`, its top-right corner there.
    void DoOverviewWindow();
    void DoOverviewWindow(QPoint topRight);
    /// The square the overview opens in on a screen whose available area is `screen`.
    static QRect OverviewSquare(const QRect &screen);
    /// The aspect (width / height) the overview gives the content; 1 here.
    virtual double GetOverviewAspect() const { return 1.0; }
    /// The open overview window's frame and picture brought up to date.
    void ReOverView();
    bool IsOverviewShown() const { return m_overview != nullptr; }
    ZTSECPanWnd *GetOverview() const { return m_overview; }
    /// Shows the overview window at `screenRect` (made the first time, its client area given
    /// the content's `aspect` (width / height) unless that is 0 or 1); answers whether it exists.
    virtual bool ShowOverviewWnd(QRect screenRect, double aspect);
    /// Closes the overview window; answers 1.
    virtual int HideOverviewWnd();
    /// Has the overview window repaint its content.
    virtual void UpdateOverviewWnd();
    /// The overview window's frame follows what the window shows now.
    void UpdateOverviewRect();
    /// The overview window tells the view it closed.
    void OverviewDestroyed(ZTSECPanWnd *window);
    /// Maps the whole content onto the overview window (origin 0, no centring) until
    /// PostOverview restores the window's own mapping.
    void PreOverview();
    void PostOverview();
    /// The zoom of the overview mapping (device pixels per logical unit), 1 outside it.
    double GetOverviewZoom() const { return m_overviewZoom; }
    /// The part of the overview's client area the content leaves empty while it is mapped.
    zt::platform::Point GetOverviewOffset() const { return m_overviewOffset; }
    /// Paints the whole content into the overview window (already mapped by PreOverview).
    virtual void DrawOverview(QPainter &painter);
    /// Shows help topic `topic` of the overview window (the application's help, when it has one).
    virtual void ShowOverviewHelp(unsigned topic) { (void)topic; }
    /// The title of the view's document (the overview's title); the window's title here.
    virtual QString GetDocumentTitle() const { return windowTitle(); }
    /// The overview turns the wheel over the chart at `viewClient` (the view's client pixels).
    virtual void OverviewWheel(int delta, Qt::KeyboardModifiers modifiers,
                               zt::platform::Point viewClient);

    /// `size` shrunk to the aspect ratio of `total` (the ratios compared as floats); `offset`
    /// receives the width or the height taken away.
    static zt::platform::Size PersistRatio(zt::platform::Size total, zt::platform::Size size,
                                           zt::platform::Point &offset);

protected:
    /// Decides about a bar before its range and page are set: `request` is scrollBarNeeded or
    /// scrollBarNotNeeded; the answer's bits 4 to 7 are scrollBarSetInfo to set them.
    virtual unsigned DoUpdateScrollBar(Qt::Orientation orientation, int request);
    /// Hooks for grid rulers: the rulers follow the view; the content moved by (dx, dy).
    virtual void UpdateGridRulers() {}
    virtual void OnPanScrollGridRulers(int, int) {}
    void ZoomLevelChanged() override;
    /// The cursor shown while panning (loaded by StartPan).
    virtual QCursor LoadPanCursor(unsigned cursorId);

    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    /// The middle button grabs the content when a bar can move; answers whether it did.
    bool HandleMButtonDown(const QPoint &clientPoint);
    /// Repaints at once what a scroll uncovered.
    void RepaintUncovered();

private:
    zt::platform::Point ClientToLogical(const QPoint &clientPoint) const;

    bool m_keepPosition = false;
    bool m_scrollRepaintsWhole = false;
    unsigned m_panCursorId = 0;
    SECPanMode m_panMode = panDelayed;
    bool m_panning = false;
    /// The middle-button pan in progress.
    bool m_middlePan = false;
    std::optional<QCursor> m_savedCursor;
    zt::platform::Point m_panAnchor;
    ZTSECPanWnd *m_overview = nullptr;
    /// Every overview window made; all go with the view.
    std::vector<std::unique_ptr<ZTSECPanWnd>> m_overviewsMade;
    struct SSavedZoom
    {
        bool centering;
        unsigned zoomMode;
    };
    std::optional<SSavedZoom> m_savedZoom;
    /// PreOverview calls not yet closed by PostOverview (they nest).
    int m_overviewDepth = 0;
    zt::platform::Point m_overviewOffset;
    double m_overviewZoom = 1.0;
    zt::platform::Size m_pageDevice{1, 1};
    zt::platform::Size m_lineDevice{1, 1};
    /// What scrolls uncovered and still waits to be repainted.
    QRegion m_uncovered;
};

} // namespace kvx
