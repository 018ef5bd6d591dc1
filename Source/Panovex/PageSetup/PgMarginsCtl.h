#pragma once
// CPgMarginsCtl: a page drawn to scale with six lines on it (the left, top, right and bottom
// margins, the header and the footer) that the user drags within their limits. It reads the
// page through an IMarginsCtrlIface (inches), reports drags through IPgMarginsEvents and
// highlights the line of the owner's IMarker; it stores nothing itself.
//
// A drag holds the mouse grab and keeps the cursor between the line's limits. Should the grab
// be lost (another window takes it, the window is deactivated or hidden), the drag ends at
// once as if cancelled: the cursor is free again and the line goes back to where it started.

#include "Corvalin/Styles/StyleGeometry.h"
#include "Platform/Gdi/Geometry.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <array>
#include <memory>

namespace kvx {

class IMarginsCtrlIface;
class IMarker;
class IPgMarginsEvents;

class CPgMarginsCtl final : public QWidget
{
public:
    /// Line and marker numbers; 0 is none.
    enum ELine { None = 0, Left = 1, Top = 2, Right = 3, Bottom = 4, Header = 5, Footer = 6 };
    struct THitInfo
    {
        int m_line = None;
    };

    explicit CPgMarginsCtl(QWidget *parent = nullptr);
    ~CPgMarginsCtl() override;

    void SetPgSettings(IMarginsCtrlIface *settings) { m_settings = settings; }
    void SetMarginsEvents(IPgMarginsEvents *events) { m_events = events; }
    void SetMarker(IMarker *marker) { m_marker = marker; }

    /// Reads everything from the settings and recomputes the geometry; nothing without them.
    void SetupRects();

    const CDSize &GetPageSize() const { return m_pageSize; }
    const CDRect &GetMargines() const { return m_margins; }
    const CDRect &GetMinMargines() const { return m_minMargins; }
    const CDRect &GetMaxMargines() const { return m_maxMargins; }
    const zt::platform::Rect &GetPageRect() const { return m_pageRect; }
    const double &GetHdrHeight() const { return m_headerHeight; }
    const double &GetFtrHeight() const { return m_footerHeight; }
    double GetScale() const { return m_scale; }
    /// The hit band of a line (1 to 6); an empty rectangle for another number.
    zt::platform::Rect LineRect(int line) const;

    bool IsDrag() const { return m_drager != nullptr; }
    /// The dragged line (0 without a drag).
    int DragLine() const;
    /// The dragged value in inches; 0 without a drag.
    double GetDragMargin() const;
    /// The cursor's limits of the running drag in client pixels (empty without one).
    zt::platform::Rect DragClip() const;
    double GetMaxHdr() const { return m_maxMargins.top + 0.25; }
    double GetMaxFtr() const { return m_maxMargins.bottom + 0.25; }

    /// The line under a client point; false (line 0) where there is none.
    bool HitTest(zt::platform::Point point, THitInfo &info) const;
    /// Repaints the previous marker's line in the line colour and the current one's in the
    /// marker colour.
    void UpdateMarker();
    /// Puts a running drag's line back to its start (its event tells the owner), ends the
    /// drag and redraws.
    void CancelDrag();
    /// Ends a running drag: the mouse grab and the cursor's limits go.
    void ReleaseDrager();

    static QColor LineColour() { return QColor(198, 195, 198); }
    static QColor MarkerColour() { return QColor(255, 0, 255); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct CMarginDrager;

    int LinePosition(int line) const;
    double LineValue(int line) const;
    zt::platform::Rect ClipRectOf(int line) const;
    void Track(zt::platform::Point point);
    void SendDragEvent(int line);
    void UpdateCursor(zt::platform::Point point);
    /// Ends the drag when this control no longer holds the mouse.
    void CheckGrab();

    IPgMarginsEvents *m_events = nullptr;
    IMarginsCtrlIface *m_settings = nullptr;
    IMarker *m_marker = nullptr;
    std::unique_ptr<CMarginDrager> m_drager;
    CDSize m_pageSize;
    zt::platform::Rect m_pageRect;
    CDRect m_margins;
    CDRect m_minMargins;
    CDRect m_maxMargins;
    double m_scale = 0.0;
    std::array<zt::platform::Rect, 6> m_lineRects{};
    double m_headerHeight = 0.0;
    double m_footerHeight = 0.0;
};

} // namespace kvx
