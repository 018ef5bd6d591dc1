#pragma once
// CProfilePanel: the docked Profile panel. It follows the chart's selection: the active box of
// the active chart view is shown by one profile of its project, chosen in the panel's combo
// (the chart's own profile first), as a profile grid. It keeps up with every change of the
// document (an edit, undo, redo): the combo lists the profiles again and the grid reads the
// box's values again. Left and Right step to the previous and next box of the chart. A project
// without a profile shows "Click here to create a Profile", which makes one of the project's
// fields in one undoable step. The line at the bottom tells the user what an edit did not do.

#include "Panovex/Notify/NotifyElement.h"
#include "Panovex/Panels/PaletteBaseFrame.h"
#include "Panovex/Panels/ZTPalette.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <vector>

class QLabel;
class QPrinter;

namespace kvx {

namespace nmZTUI::ToolBar {
class CZTStaticToolBar;
}

class CCompositeProfileCtl;
class CHtmlProfileCtl;
class IProfileControl;
class CPanelLink;
class CProfileCtl;
class CZTComboBox;
class CZTContextMenuPopup;
class CZTView;
class XChPosition;
class XChProfile;
class XChartApp;
class XProject;

class CProfilePanel : public CPaletteBaseFrame, public CZTPalette, public INotifyElement
{
public:
    static constexpr unsigned kPaletteId = 100;
    /// The panel's own commands, handed to it by its menu as command events.
    static constexpr std::uint32_t kPrintProfile = 12153;
    static constexpr std::uint32_t kPrintPreview = 12514;
    static constexpr std::uint32_t kCopyProfile = 12154;
    static constexpr std::uint32_t kSendToSpreadsheet = 12155;
    static constexpr std::uint32_t kGoToUrl = 13048;
    static constexpr std::uint32_t kEditCurrentCell = 13047;
    static constexpr std::uint32_t kEditLink = 13046;
    static constexpr std::uint32_t kPreviousBox = 13024;
    static constexpr std::uint32_t kNextBox = 13026;
    static constexpr std::uint32_t kManageProfiles = 12158;
    static constexpr std::uint32_t kEditCurrentProfile = 12883;

    explicit CProfilePanel(IPaletteManager *manager);
    ~CProfilePanel() override;

    /// Makes the panel's windows inside `parent` and joins `app`'s observers (may be null).
    bool doCreate(XChartApp *app, QWidget *parent);

    XProject *GetProject() const { return m_project.Get(); }
    XChProfile *GetProfile() const { return m_profile.Get(); }
    XChPosition *GetPosition() const { return m_position.Get(); }
    CProfileCtl *Grid() const { return m_grid; }
    /// The control of a composite profile, shown in place of the grid for one.
    CCompositeProfileCtl *Composite() const { return m_composite; }
    /// The page of an HTML profile, shown in place of the grid for one.
    CHtmlProfileCtl *Html() const { return m_html; }
    /// The grid the commands work on: the composite's active cell for a composite profile.
    CProfileCtl *ActiveGrid() const;
    /// The control in use: the HTML page, the composite or the grid, by the profile's kind.
    IProfileControl *ActiveControl() const;
    /// A host that reads charts without changing them (kinds 2 and 3, such as a viewer) and
    /// offers neither person nor profile editing: the panel shows the profiles read-only, its
    /// link greyed, and a profile chosen in the combo becomes the chart's own.
    bool IsReaderHost() const { return IsReaderHost(AttachedApp()); }
    /// The same of `app`; false for none.
    static bool IsReaderHost(XChartApp *app);
    /// Whether `command` is one of the panel's own (its toolbar's and its menu's).
    static bool IsPanelCommand(std::uint32_t command);
    CZTComboBox *Combo() const { return m_combo; }
    CPanelLink *CreateLink() const { return m_link; }
    /// Asks for the link shown (`shown`) or hidden. Hiding is at once; showing waits for the
    /// events queued before it, and of several requests made meanwhile the last one counts.
    void RequestLinkShown(bool shown);
    /// How often a queued request showed or hid the link.
    int LinkMoves() const { return m_linkMoves; }
    /// The panel's toolbar: previous and next box, edit the current cell, copy, print, send to
    /// a spreadsheet; each button enabled while its command can run.
    nmZTUI::ToolBar::CZTStaticToolBar *ToolBar() const { return m_toolbar; }
    /// Enables the toolbar's buttons by their commands' states.
    void UpdateToolBar();
    /// The line that tells the user what the last edit did not do.
    QString Message() const;

    /// Shows `project` (null: none) with its default profile.
    void SetProject(XProject *project);
    /// The user's choice of the combo's entry `index`: the profile is shown unless an in-place
    /// editor will not close, in which case the combo names the profile shown again; false
    /// when nothing changed.
    bool OnComboChoice(int index);
    /// Shows `profile`, one of the project's, in the combo and the grid.
    void SetProfile(XChProfile *profile);
    /// Shows the values of `position`.
    void SetPosition(XChPosition *position);
    /// The box a profile that asks for it shows while no box is selected: of the active view's
    /// sub-chart, the box of kind 2 to 4 on the smallest level (an assistant giving way to
    /// another box on its level); none without an application, a view or a sub-chart.
    XChPosition *TopPosition() const;
    /// Whether the box shown was chosen by the panel (the top position), not by the user.
    bool IsPositionAuto() const { return m_positionIsAuto; }
    /// Steps to the next (`forward`) or previous box of the chart in the view's order; false
    /// when there is none.
    bool StepBox(bool forward);
    /// The link's command: the profile settings dialog for a new profile where the program
    /// has it, else a profile of the project's fields at once; false when none was made.
    bool CreateProfile();
    /// Manage Profiles and Edit Current Profile: the program's dialogs over the project's
    /// profiles; the panel shows what they leave (the profile shown, if it is still there).
    bool ManageProfiles();
    bool EditCurrentProfile();
    /// Whether the panel's command can run now, and runs it; false when it did not run.
    bool CanRunCommand(std::uint32_t command) const;
    bool RunCommand(std::uint32_t command);
    /// The grid's menu at `globalPoint`: edit the current cell, go to its link, copy, print
    /// and send the profile to a spreadsheet; it deletes itself when it closes.
    CZTContextMenuPopup *ShowMenu(const QPoint &globalPoint);
    /// Prints the profile through the print dialog (`showDialog`) onto `printer`; false, and
    /// the user told, when nothing was printed.
    bool PrintProfile(bool showDialog, QPrinter &printer);
    /// Print Preview: the profile's pages in the print preview dialog, printed from there.
    bool PreviewProfile();

    // ---- CZTPalette ----
    unsigned GetID() const override { return kPaletteId; }
    QIcon GetIcon() const override { return {}; }
    QString GetCaption() const override;
    QWidget *GetPaletteWnd() override { return this; }
    bool IsAutoDeleted() const override { return true; }
    void OnAfterHideShow(bool shown) override;
    /// A host that prints no profile, or sends none to a spreadsheet: the commands, their
    /// buttons and menu items go. Printing stays in the full application (host kind 0).
    void DisablePrint() override;
    void DisableSendToExcel() override;

    // ---- INotifyElement ----
    void OnItemsChanged(XUpdator *updator) override;
    void OnSelectionChanged(ISelectionChange *change, CZTView *view) override;
    void OnDocumentOpened(XProject *project) override;
    void OnDocumentClosed(XProject *project) override;
    EPanelKind PanelKind() const override { return pkProfilePanel; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CZTView *activeView() const;
    void followView(CZTView *view);
    void fillCombo();
    void showState();
    /// Makes the composite's grids step the boxes with Left and Right.
    void watchCompositeKeys();
    /// The control in use ends the height it wants below its top (its frame included) when
    /// it says one; the rest of the panel stays free.
    void fitProfileArea();
    void showMessage(const QString &text);
    /// Lists the profiles again after a dialog and keeps the one shown where it is still there.
    void refreshAfterDialog();
    /// Whether the program has the profile settings dialog and the profile manager.
    bool offersDialogs() const;
    bool isComposite() const;
    bool isHtml() const;
    bool asksForTopPosition() const;
    /// In a reading host: `profile` made the profile of the active view's chart, one undo
    /// step of the project; false when there is no such chart or the project refused.
    bool assignToChart(XChProfile *profile);
    XPtr<XChProfile> defaultProfile(CZTView *view) const;
    std::vector<XPtr<XChProfile>> profiles() const;

    CZTComboBox *m_combo = nullptr;
    nmZTUI::ToolBar::CZTStaticToolBar *m_toolbar = nullptr;
    CPanelLink *m_link = nullptr;
    CProfileCtl *m_grid = nullptr;
    CCompositeProfileCtl *m_composite = nullptr;
    CHtmlProfileCtl *m_html = nullptr;
    QLabel *m_state = nullptr;
    QLabel *m_message = nullptr;
    XPtr<XProject> m_project;
    XPtr<XChProfile> m_profile;
    XPtr<XChPosition> m_position;
    bool m_filling = false;
    bool m_positionIsAuto = false;
    bool m_linkWanted = false;
    bool m_linkQueued = false;
    int m_linkMoves = 0;
};

} // namespace kvx
