#pragma once

// CZTViewCommandStates: the state of a view's zoom and overview commands on their actions,
// handed out by the view (CZTView::CommandStates) to the menus and toolbars that show them.
// It keeps nothing but the view.

class QAction;

namespace kvx {

class CZTView;

class CZTViewCommandStates
{
public:
    explicit CZTViewCommandStates(CZTView &view)
        : m_view(view)
    {}

    /// Zoom in and zoom out are enabled as the view's CanZoomIn and CanZoomOut answer.
    void ZoomIn(QAction *action) const;
    void ZoomOut(QAction *action) const;
    /// Zoom to fit is always enabled, and checked in the fit mode.
    void ZoomToFit(QAction *action) const;
    /// The overview is always enabled, and checked while its window is open.
    void OverviewWindow(QAction *action) const;

private:
    CZTView &m_view;
};

} // namespace kvx
