#pragma once
// CMainWindowEnabler: the counted disabling of the main window around long work (a chart being
// written, a run that must not be interrupted). Each disable counts up, each enable down; the
// window is disabled only by the first disable and enabled again only by the enable that
// brings the count back to 0, so that nested pairs leave it disabled until the outermost pair
// ends. Without a window only the count changes; an enable with nothing disabled is ignored.

class QWidget;

namespace kvx {

class CMainWindowEnabler
{
public:
    /// Disables (`enable` false) or enables again (true) `window`, which may be null.
    void Enable(bool enable, QWidget *window);
    /// How many disables are not yet matched by an enable.
    int Count() const { return m_nCount; }
    /// How many times the window was disabled (by a first disable) since the start.
    int Periods() const { return m_nPeriods; }

private:
    int m_nCount = 0;
    int m_nPeriods = 0;
};

} // namespace kvx
