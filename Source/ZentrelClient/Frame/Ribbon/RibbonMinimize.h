#pragma once
// CRibbonMinimize: the main frame's ribbon minimised to its tab row and shown whole again: the
// frame's command "Minimize the Ribbon" (Ctrl+F1, checked while minimised; also in the menu of
// the tab row, and a double click on a tab), and the state kept over a restart. At the end of
// the program a minimised ribbon leaves the entry "MinimizeRibbons" in the options' section
// of the profile; the next start takes the entry (it is removed as it is read) and minimises
// the ribbon again. Full screen minimises the ribbon for its time and gives it back as the
// user had it.

#include <QtCore/QObject>

class QAction;

namespace kvx {
class CMainFrameBase;
}

namespace kvx::nmZTUI::Ribbons {
class CRibbonBar;
}

namespace kvx {

class CRibbonMinimize final : public QObject
{
public:
    /// The profile entry (section "Options") a minimised ribbon leaves for the next start.
    static constexpr const char *kStoredEntry = "MinimizeRibbons";

    explicit CRibbonMinimize(CMainFrameBase &frame);
    ~CRibbonMinimize() override;

    /// The frame's ribbon bar; none when the frame has no ribbon.
    nmZTUI::Ribbons::CRibbonBar *Bar() const;
    /// Once the ribbon is made: the command joins the tab row's menu and the ribbon takes the
    /// state the last run left (the stored entry is removed).
    void Attach();
    bool IsMinimized() const;
    /// Nothing without a ribbon.
    void SetMinimized(bool minimized);
    /// What the command does: minimised, or whole again.
    void Toggle();
    /// The state for the next start: the entry while minimised, none otherwise. False when the
    /// profile could not be written.
    bool Store() const;
    /// Whether the last run left the ribbon minimised; the entry is removed.
    static bool TakeStored();
    /// The command (checkable, Ctrl+F1), an action of the frame.
    QAction *Action() const { return m_pAction; }

private:
    void showTabRowMenu(const class QPoint &at);

    CMainFrameBase &m_frame;
    QAction *m_pAction;
};

} // namespace kvx
