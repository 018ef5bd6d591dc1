#pragma once
// CSummaryPanel: the docked Summary panel (id 112): the project's summary as a two-column grid
// (CSummaryGrid) of labels and the values of the chart's top box (the first box of kind 2 to
// 4 from the root of the active view's chart down), below a toolbar that prints, previews,
// copies, sends the summary to a spreadsheet and edits it. Without a summary a link offers to
// define one ("No summary defined" in a reading host). The summary is edited by the host
// (ISummaryEdit, one undo step); the panel only shows it, rebuilt on every change of its
// project, every selection and every edit.

#include "Panovex/Notify/NotifyElement.h"
#include "Panovex/Panels/PaletteBaseFrame.h"
#include "Panovex/Panels/ZTPalette.h"

#include <QtCore/QPoint>

#include <cstdint>

namespace kvx {

namespace nmZTUI::ToolBar {
class CZTStaticToolBar;
}

class CCommandLink;
class CSummaryGrid;
class CZTView;
class ISummaryEdit;
class XChartApp;
class XChPosition;
class XChSummary;
class XProject;

class CSummaryPanel final : public CPaletteBaseFrame, public INotifyElement, public CZTPalette
{
public:
    static constexpr unsigned kPaletteId = 112;
    static constexpr int kHelpTopic = 375;
    static constexpr int kLinkId = 13233;
    /// The toolbar resource whose pictures the buttons and the context menu show.
    static constexpr std::uint32_t kToolbarId = 13081;
    enum ECommand : std::uint32_t {
        cmdPrint = 13228,
        cmdPrintPreview = 13229,
        cmdCopy = 13230,
        cmdSendToExcel = 13231,
        cmdEdit = 13232,
        cmdDefine = 13233,
        cmdHelp = 140,
    };

    explicit CSummaryPanel(IPaletteManager *manager);
    ~CSummaryPanel() override;

    /// Makes the panel's windows inside `parent` and joins `app`'s observers.
    bool doCreate(XChartApp *app, QWidget *parent);

    XProject *GetProject() const { return m_project; }
    /// The project's first summary; null without one.
    XChSummary *GetSummary() const;
    bool hasSummary() const { return GetSummary() != nullptr; }
    /// The top box of the active view's chart: the first of kind 2, 3 or 4 from its root down.
    XChPosition *getRootPos() const;
    static XChPosition *findFirstHitPos(XChPosition *position);
    CSummaryGrid *Grid() const { return m_grid; }
    CCommandLink *Link() const { return m_link; }
    nmZTUI::ToolBar::CZTStaticToolBar *ToolBar() const { return m_toolBar; }
    bool IsViewerHost() const;
    /// The picture of `command` on the toolbar; none for a command without one.
    static QIcon ToolbarIcon(std::uint32_t command);

    void handleContextMenu(QWidget *window, const QPoint &globalPoint);
    bool SendToExcel();
    void doLayout();

    bool RunCommand(std::uint32_t command);
    bool IsCommandEnabled(std::uint32_t command) const;
    void UpdateCommandStates();

    // ---- CZTPalette ----
    unsigned GetID() const override { return kPaletteId; }
    QIcon GetIcon() const override { return {}; }
    QString GetCaption() const override;
    QWidget *GetPaletteWnd() override { return this; }
    bool IsAutoDeleted() const override { return true; }
    void OnAfterHideShow(bool shown) override;
    void DisableSendToExcel() override;
    void DisablePrint() override;

    // ---- INotifyElement ----
    void OnItemsChanged(XUpdator *updator) override;
    void OnSelectionChanged(ISelectionChange *change, CZTView *view) override;
    void OnDocumentOpened(XProject *project) override;
    void OnDocumentClosed(XProject *project) override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    ISummaryEdit *SummaryEdit() const;
    CZTView *activeView() const;
    void reload();
    void removeButton(std::uint32_t command);
    bool refuseMultipleSelections();
    bool editSummary();

    XChartApp *m_pApp = nullptr;
    XProject *m_project = nullptr;
    CSummaryGrid *m_grid = nullptr;
    nmZTUI::ToolBar::CZTStaticToolBar *m_toolBar = nullptr;
    CCommandLink *m_link = nullptr;
};

} // namespace kvx
