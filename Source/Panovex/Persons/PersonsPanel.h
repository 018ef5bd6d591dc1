#pragma once
// CPersonsPanel: the docked Directory panel (palette 104). At its top the directory bar picks
// the project's directory and opens the display-mode menu (Dynamic, Selection only, Orphans,
// Entire chart, All Records, Limit to sub-chart); below it a toolbar and the directory grid
// (CIdxCtlNew) of the people the mode lists. It follows the application's active chart view
// (its document, chart, selection) and every change the document reports (an edit, undo,
// redo), catching up once when it is shown after changes arrived while it was hidden. A
// project without a directory shows "Click here to create a Directory", which opens the
// directory design dialog for a new one; "Edit Current Directory..." opens it on the shown one;
// each saved as one step. Its commands: copy, navigate to the person's box, sort, edit
// the current cell, go to its link, select all, new person (listed as an orphan: the mode
// turns to "All Orphans"), delete persons and delete every orphan; new persons, deletions
// and edits each one undoable step of the main program (IDirectoryEdit, IPersonEdit). It
// answers, as IPersonDragSource, which of its persons a drag record names: one of its own,
// made since it was made.

#include "Panovex/Notify/NotifyElement.h"
#include "Panovex/Panels/PaletteBaseFrame.h"
#include "Panovex/Panels/ZTPalette.h"
#include "Panovex/Persons/PersonCfInfo.h"
#include "Panovex/Persons/PersonsPalette.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <vector>

class QLabel;
class QMenu;

namespace kvx {

namespace nmZTUI::ToolBar {
class CZTStaticToolBar;
}

class CDirComboDlg;
class CIdxCtlNew;
class CPanelLink;
class CZTView;
class XChart;
class XChIndex;
class XChScenario;
class XChartApp;
class XProject;
class XUpdator;

class CPersonsPanel : public CPaletteBaseFrame,
                      public CPersonsPalette,
                      public CZTPalette,
                      public INotifyElement,
                      public IPersonDragSource
{
public:
    static constexpr unsigned kPaletteId = kPersonsPaletteId;
    /// The panel's commands.
    static constexpr std::uint32_t kPrint = 12172;
    static constexpr std::uint32_t kPrintPreview = 12513;
    static constexpr std::uint32_t kCopy = 12173;
    static constexpr std::uint32_t kSendToSpreadsheet = 12174;
    static constexpr std::uint32_t kNavigate = 12504;
    static constexpr std::uint32_t kSort = 12509;
    static constexpr std::uint32_t kEditCell = 12716;
    static constexpr std::uint32_t kEditLink = 12811;
    static constexpr std::uint32_t kGoToUrl = 12814;
    static constexpr std::uint32_t kSelectAll = 12809;
    static constexpr std::uint32_t kNewPerson = 12508;
    static constexpr std::uint32_t kDeletePersons = 12503;
    static constexpr std::uint32_t kDeleteOrphans = 12507;
    static constexpr std::uint32_t kEditDirectory = 12879;
    static constexpr std::uint32_t kManageDirectories = 12178;
    static constexpr std::uint32_t kModeDynamic = 12707;
    static constexpr std::uint32_t kModeSelectionOnly = 12713;
    static constexpr std::uint32_t kModeOrphans = 12709;
    static constexpr std::uint32_t kModeEntireChart = 12710;
    static constexpr std::uint32_t kModeAllRecords = 12711;
    static constexpr std::uint32_t kModeLimitToSub = 12712;
    /// The changes kept while the panel is hidden.
    enum EPending : int { pdProject = 1, pdIndexes = 2, pdRefill = 4 };

    explicit CPersonsPanel(IPaletteManager *manager);
    ~CPersonsPanel() override;

    // ---- CPersonsPalette ----
    bool createPersons(XChartApp *app, QWidget *parent) override;
    QWidget *GetPaletteWnd() override { return this; }
    void doSelChangeCombo() override;
    QComboBox *getCbIndexes() override;
    QWidget *getIdxCtl() override;
    void handleDisplayModeMenu() override;
    void updateComboCtls() override;
    void updateDisplayModeText() override;
    void updateLayout() override;

    CIdxCtlNew *Grid() const { return m_grid; }
    CDirComboDlg *DirectoryBar() const { return m_dirBar; }
    CPanelLink *CreateLink() const { return m_link; }
    nmZTUI::ToolBar::CZTStaticToolBar *ToolBar() const { return m_toolbar; }
    XProject *getXProject() const { return m_project.Get(); }
    XChIndex *CurrentDirectory() const;
    std::int32_t getTimeStamp() const override { return m_timeStamp; }
    IDirectoryEdit *getIDirEdit() override;
    bool hasXProject() const override { return m_project.Get() != nullptr; }
    bool hasLinkInfo() const override { return m_link != nullptr; }
    int Pending() const { return m_pending; }
    /// The line that tells the user what the last action did not do.
    QString Message() const;

    /// The display mode (CIdxCtlNew::EChoices): a new one refills the grid.
    void setChoice(int choice);
    int getChoice() const;
    /// Toggles "Limit to sub-chart" and refills.
    void toggleLimitToSubchart();
    /// Lists the people of the mode again.
    void onDisplayModeChange();
    /// Designs a new directory in the directory design dialog (the link's command); false when
    /// none was made.
    bool CreateDirectory();
    /// Edits the current directory in the directory design dialog; false when nothing changed.
    bool EditCurrentDirectory();
    /// The manage dialog of the project's directories (the program's IDirectoryEdit); the
    /// directory it leaves selected becomes the shown one. False when it could not run.
    bool ManageDirectories();
    bool CanRunCommand(std::uint32_t command) const;
    bool RunCommand(std::uint32_t command);
    /// The grid's menu at `globalPoint` (it deletes itself when it closes).
    QMenu *ShowContextMenu(const QPoint &globalPoint);
    /// The display-mode menu at `globalPoint` (it deletes itself when it closes).
    QMenu *ShowDisplayModeMenu(const QPoint &globalPoint);

    // ---- IPersonDragSource ----
    XChPerson *FindPersonByCfInfo(const TPersonCfInfo &info) override;

    // ---- CZTPalette ----
    unsigned GetID() const override { return kPaletteId; }
    QIcon GetIcon() const override { return {}; }
    QString GetCaption() const override;
    bool IsAutoDeleted() const override { return true; }
    void OnAfterHideShow(bool shown) override;
    /// A host that sends no directory to a spreadsheet: the command and its button go.
    void DisableSendToExcel() override;
    /// A host that prints nothing: Print and Print Preview, their buttons and items go.
    void DisablePrint() override;

    // ---- INotifyElement ----
    void OnItemsChanged(XUpdator *updator) override;
    void OnSelectionChanged(ISelectionChange *change, CZTView *view) override;
    void OnDocumentClosed(XProject *project) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    CZTView *activeView() const;
    XChart *activeChart() const;
    XChScenario *activeScenario() const;
    bool activeChartEditable() const;
    void followView(CZTView *view);
    void updateXProject(XProject *project);
    bool updateChangedPersons(XUpdator *updator);
    void rebuildIndexes();
    void showIndex(XChIndex *index);
    int defaultIndexId() const;
    std::vector<int> directoryIds() const;
    std::vector<int> columnIds(XChIndex *index) const;
    void showMessage(const QString &text);
    void updateToolBar();
    void navigateTo(XChPerson *person);
    bool newPerson();
    bool deletePersons(bool orphans);
    bool editLink();

    CDirComboDlg *m_dirBar = nullptr;
    nmZTUI::ToolBar::CZTStaticToolBar *m_toolbar = nullptr;
    CIdxCtlNew *m_grid = nullptr;
    CPanelLink *m_link = nullptr;
    QLabel *m_message = nullptr;
    XPtr<XProject> m_project;
    std::vector<int> m_shownIndexes;
    std::int32_t m_timeStamp = 0;
    int m_pending = 0;
    bool m_inSetCurSel = false;
    bool m_refilling = false;
};

} // namespace kvx
