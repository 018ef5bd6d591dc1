#pragma once
// CTreeFrame: the dockable "Tree" panel (palette 110): a toolbar with the panel's commands and
// the level box above the outline of the shown sub-chart (CTreeView). It keeps the outline in
// step with the active chart view (which chart it shows, which box is selected), rebuilds it
// once after the model's changes (an edit, an undo, a redo), and carries out the panel's
// commands through the application's tree-edit face, one undoable step each. While hidden it
// follows nothing; shown again, it reads the active view afresh.
//
// The virtual hooks after the palette's are those a panel built on this one overrides (the
// staging area): its kind, its own add and delete, its help topic, the level box's upkeep,
// the layout and its own reasons for a rebuild.

#include "Panovex/Notify/NotifyElement.h"
#include "Panovex/Panels/PaletteBaseFrame.h"
#include "Panovex/Panels/ZTPalette.h"
#include "Panovex/Tree/PostedRebuild.h"

#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XPtr.h"

#include <QtCore/QRect>

#include <cstdint>

class QMenu;

namespace kvx {

class CTreeView;
class CZTComboBox;
class CZTElement;
class XChart;

namespace nmZTUI::ToolBar {
class CZTStaticToolBar;
}

class CTreeFrame : public CPaletteBaseFrame, public INotifyElement, public CZTPalette
{
public:
    static constexpr unsigned kPaletteId = 110;
    static constexpr int kHelpId = 347;

    explicit CTreeFrame(IPaletteManager *manager);
    ~CTreeFrame() override;

    /// Builds the toolbar, the level box and the outline inside `parent`, joins the
    /// application's observers and takes its tree-edit face. False when `app` is missing.
    bool createOrgTree(XChartApp *app, QWidget *parent);
    CTreeView *getTreeView() const { return m_tree; }
    /// While locked, the chart's selection changes are not followed: the chart's select tool
    /// locks the panel (found through the service context) for a click on the chart, then
    /// queues OnUpdateSelection, so the outline follows the click once, after it.
    void LockSelchange(bool lock) { m_selectionLocked = lock; }
    bool IsSelchangeLocked() const { return m_selectionLocked; }
    /// The lock cleared and the active chart view's selection followed.
    void OnUpdateSelection();
    nmZTUI::ToolBar::CZTStaticToolBar *ToolBar() const { return m_toolBar; }
    CZTComboBox *LevelBox() const { return m_levelBox; }

    // Hooks of a panel built on this one
    virtual bool IsStagingAreaPanel() const { return false; }
    virtual bool OnAddPerson() { return false; }
    virtual bool OnDeletePerson() { return false; }
    virtual int GetHelpID() const { return kHelpId; }
    /// Selects "Level n+1" in the level box; false (the box reset) when it holds too few.
    virtual bool SetCurrentLevel(int level);
    /// Fills the level box with "Level 1" to "Level maxLevel+1".
    virtual bool ResetMaxLevel(int maxLevel);
    virtual void PostUpdateLayout(QRect &treeRect) { (void)treeRect; }
    virtual bool OnNeedUpdate(XUpdator *updator) { return (void)updator, false; }

    // The commands of the toolbar and the outline's menu
    /// Whether `command` may be carried out now.
    bool IsCommandEnabled(std::uint32_t command) const;
    /// Carries `command` out; false when it is disabled or unknown.
    bool RunCommand(std::uint32_t command);
    /// The outline's menu of the panel's commands at `screenPoint`, each enabled as its state
    /// says; shown when `exec` (it goes when closed).
    QMenu *ShowContextMenu(const QPoint &screenPoint, bool exec = true);
    /// Enables the toolbar's buttons and the level box as the commands' states say.
    void UpdateCommandStates();
    /// "Send Tree To Excel": the outline's text (built when the outline changed) to the
    /// clipboard and into a new workbook the desktop opens; false, after the message, when no
    /// workbook could be made.
    bool OnSendToExcel();
    /// A level chosen in the level box: the outline shows down to it.
    void OnLevelChosen(int index);

    // CZTPalette
    unsigned GetID() const override { return kPaletteId; }
    QIcon GetIcon() const override { return {}; }
    QString GetCaption() const override;
    QWidget *GetPaletteWnd() override { return this; }
    bool IsAutoDeleted() const override { return true; }
    void OnAfterHideShow(bool shown) override;
    /// The palette manager's word that this panel neither prints nor sends to a spreadsheet:
    /// the command's button goes and its menu item is not offered.
    void DisablePrint() override;
    void DisableSendToExcel() override;

    // INotifyElement
    void OnItemsChanged(XUpdator *updator) override;
    void OnSelectionChanged(ISelectionChange *change, CZTView *view) override;
    void OnDocumentOpened(XProject *project) override;
    void OnDocumentClosed(XProject *project) override;

protected:
    /// F1 in the panel (a cell being typed in aside) opens the help at the panel's topic.
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool isShown() const { return HiddenState() == 0; }
    /// One rebuild after the current notification; a chart given replaces the one shown.
    void postRebuild(bool withChart, XChart *chart);
    void onRebuild();
    void followSelection(CZTView *view);
    void followActiveView();
    bool isEditable() const;
    void removeButton(std::uint32_t command);

    CTreeView *m_tree = nullptr;
    nmZTUI::ToolBar::CZTStaticToolBar *m_toolBar = nullptr;
    CZTComboBox *m_levelBox = nullptr;
    bool m_noChart = false;
    CPostedRebuild m_rebuild;
    CZTElement *m_lastFollowed = nullptr;
    bool m_fillingLevels = false;
    bool m_selectionLocked = false;
};

} // namespace kvx
