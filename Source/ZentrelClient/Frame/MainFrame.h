#pragma once
// CMainFrame: the main program's own main window on the shell's frame base. It adds what is
// particular to the program:
// - the status bar's five panes: the message pane (0, where the picture download text shows),
//   102, 101, 59137 (caps lock) and 59138 (num lock);
// - the title "Main Title" of the application data when it is set (else the program's title);
// - its command table at the frame level of the route: the tool, zoom and clipboard commands
//   answered disabled while no child frame is active (with one, the active view answers), the
//   window switcher enabled only with an active child frame;
// - a one-second timer that, while no in-place editor is open, runs the pending work of each
//   chart's project (finished picture downloads) in one step named " ";
// - the busy cursor the application sets around long operations;
// - its panels by id, their first-run docking and their commands (MainFramePanels.cpp), the
//   tab bar menu of its docked panels (537);
// - full screen and the master page (MainFrameModes.cpp): commands 172, 32991 and 170, Escape
//   to leave them; Snap To Chart; New Window (NewWindow.h);
// - the requests others post to it, as typed calls run from the event loop;
// - the options' colour scheme, and their reload when another instance saved them;
// - its ribbon and Insert toolbar (CMainFrameBars) and what it answers them: the pop-up a
//   command opens, the Undo and Redo tips, the zoom chosen in the zoom field, the check of a
//   text typed into the zoom and font-size fields.

#include "Sharvel/Frame/MainFrameBase.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include <cstdint>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QPoint;
class QToolBar;

namespace kvx {

class CMainFrameBars;
class CWelcomePanel;
class CZentrelView;
class IMainFrameHost;

class CMainFrame : public CMainFrameBase
{
public:
    /// The period of the pending-work timer.
    static constexpr int kPendingWorkPeriodMs = 1000;
    /// The name of the step the pending work runs in.
    static constexpr const char *kPendingWorkStepName = " ";
    static constexpr unsigned kTabDocksContextMenuId = 537;

    /// `app` the application, `host` what the frame asks of it (both may be null).
    CMainFrame(CZentrelBaseApp *app, IMainFrameHost *host);
    ~CMainFrame() override;

    /// The base's creation, then the frame's title and its timer; -1 when the base fails.
    int OnCreate();
    /// While set, the wait cursor shows wherever the mouse is.
    void SetBusyCursor(bool busy);
    bool IsBusyCursor() const { return m_bBusy; }
    /// Runs the pending work of every open chart, each in its own step; nothing while an
    /// in-place editor is open. What the timer does every second.
    void RunPendingWork();

    // ---- the requests panels, dialogs and other instances post: each runs from the event
    // loop, after what the sender is doing ----
    /// The focus goes to the active chart view (nothing without one).
    void PostFocusActiveView();
    /// The recent-file list reads itself again from the profile.
    void PostRecentFilesReload();
    /// The application options read themselves again.
    void PostOptionsReload();
    /// The program closes without asking to save.
    void PostForceClose();

    std::vector<unsigned> GetStatusBarIds() const override;
    /// The pending-work timer stops and the ribbon's minimised state is kept for the next
    /// start, then the base closes.
    bool CloseAndDestroy(bool force) override;
    /// As the base; a line that ran brings a minimised frame back.
    bool ProcessReceivedCommandLine(const QString &line) override;
    unsigned GetTabDocksContextMenuID() const override { return kTabDocksContextMenuId; }
    IRecentDocServer *GetRecentDocServer() override;
    /// The options' colour scheme.
    nmZTUI::EOfficeThemeStyle GetCurrentTheme() const override;
    /// Another instance saved the options: they are read again, then the colour scheme and
    /// the recent-file count follow (from the event loop, after the notice is answered).
    void OnOptionsReload() override;
    /// The ribbon of the ribbon documents; none when they give no tab pages.
    std::unique_ptr<IMainFrameRibbon> CreateRibbonHolder() override;
    int GetPopupTypeById(unsigned commandId) const override;
    /// Undo and Redo name the step they would take back or do again.
    bool GetToolbarTipText(unsigned commandId, QString &text) const override;
    /// A zoom chosen in the zoom field goes to the active view; a level chosen in the level
    /// field shows the active chart down to it (the view's level command, after the list closed).
    void OnToolbarValue(unsigned value, unsigned commandId) override;
    /// Whether `text` typed into the field of `commandId` is taken (the zoom and font-size
    /// fields: empty, or a number above 0).
    bool OnTextFieldVerify(unsigned commandId, const QString &text) const override;
    CMainFrameBars &Bars() { return *m_pBars; }
    // The chart-style operations (CFrameChartStyles) for the chart window and the dialogs.
    bool GetChartStyleTypeByCmd(std::int32_t &style, unsigned commandId) const;
    bool GetActiveViewChartStyles(int &selected, int &otherDefault, int &assistantDefault) const;
    QMenu *ShowChartStylePopup(const QPoint &at, std::int32_t current, QObject *owner = nullptr);

    // ---- the panels (MainFramePanels.cpp) ----
    /// The panel of `paletteId` (100 to 115, not 103 or 109) inside `holderBar`: the start
    /// page, or a panel whose contents come later; none for any other id.
    CZTPalette *CreatePalette(unsigned paletteId, IPaletteManager *manager,
                              QWidget *holderBar) override;
    /// Docks the panels as a first run has them: the start page shown at the right with the
    /// other eleven of its group as hidden tabs, the comments hidden at the bottom and the
    /// find-by-photo panel hidden and floating. False when a panel could not be made.
    bool MakePanelLayout();
    /// The panel of `id`; none when it does not exist.
    CZTPalette *GetPanel(unsigned id);
    /// The sub-charts ticked in the Sub-charts palette, else the one selected there; their
    /// count (0 without the palette).
    int GetSelectedSubchartIDs(std::vector<std::int64_t> &ids);
    CWelcomePanel *GetWelcomePanel();
    /// Shows the start page when it exists (every start does).
    void ShowWelcomePanelIfPresent();
    /// The start page builds itself again (the recent charts changed).
    void ActivateWelcomePanel();

    // ---- full screen (MainFrameModes.cpp) ----
    /// The frame and the chart's window maximised, the chart's page lines hidden (a step), the
    /// ribbon minimised and the tool bars hidden; nothing without a chart view or when already
    /// in full screen.
    void EnterFullScreen();
    /// Puts back what full screen changed (the page lines shown again in a step of their own)
    /// and shows the chart instead of its master page; nothing without a chart view or out of
    /// full screen and master page.
    void LeaveFullScreen();
    /// The active chart view shows its master page (MasterPageMode.h), full screen left first
    /// and the normal workspace saved; nothing without a chart view or when it shows it.
    void ShowMasterPage();
    bool IsFullScreen() const { return m_bFullScreen; }
    /// Hides the frame's tool bars (all but 59397 and 59404-59406) or shows those it hid.
    void ShowToolbars(bool show);
    /// The active chart view; none without one.
    CZentrelView *ActiveChartView() const;

private:
    void RegisterFrameCommands();
    void RegisterPanelCommands();
    void RegisterModeCommands();
    bool HasActiveChildFrame() const;
    /// Escape is the window's while in full screen or on a master page.
    void UpdateEscapeAction();

    IMainFrameHost *m_pHost;
    std::unique_ptr<CMainFrameBars> m_pBars;
    QTimer m_pendingWork;
    bool m_bFullScreen = false;
    bool m_bMaximizedForFullScreen = false;
    bool m_bPageLines = false;
    /// Whether the user had minimised the ribbon before full screen minimised it.
    bool m_bRibbonMinimizedBefore = false;
    /// The view full screen was entered on (its chart's page lines to show again).
    QPointer<CZentrelView> m_pFullScreenView;
    std::vector<QPointer<QToolBar>> m_barsHiddenForFullScreen;
    QAction *m_pLeaveFullScreen = nullptr;
    bool m_bBusy = false;
};

} // namespace kvx
