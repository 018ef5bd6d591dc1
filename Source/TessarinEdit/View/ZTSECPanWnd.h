#pragma once

// ZTSECPanWnd: the overview window of a pan view, a Qt tool window owned by the view. It shows
// the whole content of the view (drawn once into a picture, again only when the content or the
// window's size changes) with a red frame around what the view shows. Dragging the frame moves
// the view (at once in the instant pan mode, else when the button is let go), a click without
// movement centres the view there, the wheel zooms the view around the chart point under the
// mouse, Escape ends a drag and closes the window, and F1 or the title bar's help asks the
// application for the overview's help topic.

#include "Platform/Gdi/Geometry.h"

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

namespace kvx {

class ZTSECPanView;

class ZTSECPanWnd : public QWidget
{
public:
    /// The help topic of the overview window.
    static constexpr unsigned helpTopic = 346;
    /// The width of the frame in the view's logical units.
    static constexpr int frameWidth = 16;

    explicit ZTSECPanWnd(ZTSECPanView *view);
    ~ZTSECPanWnd() override;
    ZTSECPanWnd(const ZTSECPanWnd &) = delete;
    ZTSECPanWnd &operator=(const ZTSECPanWnd &) = delete;

    /// Places the window at `screenRect` with the view's document title (or the default).
    void Create(QRect screenRect);
    /// Narrows (or lowers) the window so that its client area has `aspect` (width / height).
    void FitToAspect(double aspect);
    /// The title it shows: `documentTitle`, or "Thumbnail Window" when that is empty.
    static QString TitleFor(const QString &documentTitle);

    /// What the view shows, in its logical units; repaints the frame when it moved.
    void SetViewRect(const zt::platform::Rect &rect);
    const zt::platform::Rect &GetViewRect() const { return m_viewRect; }
    bool IsDragging() const { return m_dragging; }
    /// Ends a drag in progress (the mouse let go).
    void StopDragging();
    /// The content changed: the picture is drawn again at the next paint.
    void InvalidatePicture();
    /// Asks the application of the view's project for the overview's help topic.
    void ShowHelp();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    /// `clientPoint` in the view's logical units (the overview's mapping).
    zt::platform::Point ToLogical(const QPoint &clientPoint) const;
    /// `rect` (logical) in the overview's client pixels.
    QRect ToClient(const zt::platform::Rect &rect) const;
    /// The frame moved so that its top-left corner is at `topLeft`, kept within the content.
    void MoveViewRect(zt::platform::Point topLeft);

    ZTSECPanView *m_view;
    zt::platform::Rect m_viewRect{};
    /// From the frame's top-left corner to the grabbed point (logical).
    zt::platform::Size m_dragOffset{};
    bool m_dragging = false;
    bool m_buttonDown = false;
    QPoint m_downPoint;
    QImage m_picture;
    bool m_pictureValid = false;
};

} // namespace kvx
