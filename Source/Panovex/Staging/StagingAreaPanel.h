#pragma once
// CStagingAreaPanel: the dockable "Staging Area" panel (palette 114): a toolbar with the
// panel's commands above the staging tree of the active chart (CStagingAreaView). While no
// chart is shown or its staging area is empty the view is hidden and the panel reads "Release
// a box here to move to staging.", and a box released there goes into the staging area. The
// panel follows the active chart view, rebuilds the view once after each change of the model
// (an edit, an undo, a redo) and carries its commands out through the application's staging
// edit, one undoable step each. While hidden it follows nothing; shown again, it reads the
// active view afresh.

#include "Panovex/Notify/NotifyElement.h"
#include "Panovex/Panels/PaletteBaseFrame.h"
#include "Panovex/Panels/ZTPalette.h"
#include "Panovex/Tree/PostedRebuild.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>

class QMenu;

namespace kvx {

class CStagingAreaView;

namespace nmZTUI::ToolBar {
class CZTStaticToolBar;
}

class CStagingAreaPanel : public CPaletteBaseFrame, public INotifyElement, public CZTPalette
{
public:
    static constexpr unsigned kPaletteId = 114;
    static constexpr int kHelpId = 400;

    explicit CStagingAreaPanel(IPaletteManager *manager);
    ~CStagingAreaPanel() override;

    /// Builds the toolbar and the view inside `parent`, joins the application's observers,
    /// takes its staging edit and offers the view to the chart views' drops. False when `app`
    /// is missing.
    bool doCreate(XChartApp *app, QWidget *parent);
    CStagingAreaView *View() const { return m_view; }
    nmZTUI::ToolBar::CZTStaticToolBar *ToolBar() const { return m_toolBar; }

    bool IsStagingAreaPanel() const { return true; }
    bool IsEmpty() const;
    int GetHelpID() const { return kHelpId; }
    /// "Insert New Person": a new entry below the one selected entry (the top level for an
    /// orphan or none); always true.
    bool OnAddPerson();
    /// "Delete Person": the selected entries go; always true.
    bool OnDeletePerson();

    bool IsCommandEnabled(std::uint32_t command) const;
    bool RunCommand(std::uint32_t command);
    /// The panel's menu of its commands at `screenPoint`, each enabled as its state says;
    /// shown when `exec`.
    QMenu *ShowContextMenu(const QPoint &screenPoint, bool exec = true);
    void UpdateCommandStates();
    /// The view shown when it has a chart and entries, hidden otherwise.
    void UpdateViewShown();

    // CZTPalette
    unsigned GetID() const override { return kPaletteId; }
    QIcon GetIcon() const override { return {}; }
    QString GetCaption() const override;
    QWidget *GetPaletteWnd() override { return this; }
    bool IsAutoDeleted() const override { return true; }
    void OnAfterHideShow(bool shown) override;
    /// The palette manager's word that this panel neither prints nor sends to a spreadsheet:
    /// the commands' buttons go and their menu items are not offered.
    void DisablePrint() override;
    void DisableSendToExcel() override;

    // INotifyElement
    void OnItemsChanged(XUpdator *updator) override;
    void OnSelectionChanged(ISelectionChange *change, CZTView *view) override;
    void OnDocumentOpened(XProject *project) override;
    void OnDocumentClosed(XProject *project) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool isShown() const { return HiddenState() == 0; }
    void postRebuild(bool withChart, XChart *chart);
    void onRebuild();
    bool isEditable() const;
    bool sendToExcel();
    /// "Modify Staging Area Settings": the columns designed through the staging edit; the rows
    /// read again with them when they changed.
    bool modifySettings();

    CStagingAreaView *m_view = nullptr;
    nmZTUI::ToolBar::CZTStaticToolBar *m_toolBar = nullptr;
    CPostedRebuild m_rebuild;
    bool m_documentClosed = false;
};

} // namespace kvx
