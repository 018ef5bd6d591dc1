#pragma once
// CCommentPanel: the docked Comments panel (id 111) of the main window. It lists the comments
// of the chart shown in the active chart view (CCommentControlNew) below a toolbar of its
// commands: print, print preview, page setup, copy, send to the spreadsheet, insert, delete,
// previous and next (F1 its help). Selecting a row selects the
// comment's box in the view; a double-click edits the comment in place. The panel changes no
// model itself: insert, delete and the edited texts go through the application's
// ICommentsEdit, one undo step each. It follows the model as an observer of the application:
// the view's selection tells which chart to list, each step's notice when to list again (not
// while its own text change runs, so an open cell is not rebuilt under the user). Showing or
// hiding the grid after selection changes is posted and done once per burst.

#include "Panovex/Notify/NotifyElement.h"
#include "Panovex/Panels/PaletteBaseFrame.h"
#include "Panovex/Panels/ZTPalette.h"

#include <QtCore/QPointer>

#include <cstdint>

namespace kvx {

namespace nmZTUI::ToolBar {
class CZTStaticToolBar;
}

class CCommentControlNew;
class CStdPropList;
class CZTView;
class ICommentsEdit;
class XChart;
class XChartApp;
class XObj;
class XProperty;

class CCommentPanel : public CPaletteBaseFrame, public INotifyElement, public CZTPalette
{
public:
    static constexpr unsigned kPaletteId = 111;
    static constexpr unsigned kHelpTopic = 302;
    /// The panel's commands.
    enum ECommand : std::uint32_t {
        cmdPrint = 13109,
        cmdPrintPreview = 13110,
        cmdCopy = 13111,
        cmdSendToSpreadsheet = 13112,
        cmdInsert = 13113,
        cmdDelete = 13114,
        cmdPrevious = 13115,
        cmdNext = 13116,
        cmdPageSetup = 13118,
        cmdHelp = 140,
    };

    explicit CCommentPanel(IPaletteManager *manager);
    ~CCommentPanel() override;

    /// Makes the panel's windows inside `parent` and joins `app`'s observers.
    bool doCreate(XChartApp *app, QWidget *parent);
    XChartApp *App() const { return m_pApp; }
    CCommentControlNew *Grid() const { return m_pGrid; }
    nmZTUI::ToolBar::CZTStaticToolBar *ToolBar() const { return m_pToolBar; }

    // ---- CZTPalette ----
    unsigned GetID() const override { return kPaletteId; }
    QIcon GetIcon() const override { return {}; }
    QString GetCaption() const override;
    QWidget *GetPaletteWnd() override { return this; }
    bool IsAutoDeleted() const override { return true; }
    /// Hidden: an open comment edit ends, its text stored. Shown: the active view's chart
    /// is listed.
    void OnAfterHideShow(bool shown) override;
    /// In the chart reader: printing off, the Print and Print Preview buttons taken away. The
    /// main program keeps them.
    void DisablePrint() override;
    /// Printing, its preview and page setup are offered: not taken away, and the machine has
    /// a default printer.
    bool isPrintEnabled() const;
    /// Sending to the spreadsheet off, its button taken away.
    void DisableSendToExcel() override;

    // ---- INotifyElement ----
    void OnItemsChanged(XUpdator *updator) override;
    void OnSelectionChanged(ISelectionChange *change, CZTView *view) override;
    /// A document opened: the active view's chart is listed (none yet: nothing).
    void OnDocumentOpened(XProject *project) override;
    void OnDocumentClosed(XProject *project) override;

    // ---- commands ----
    /// Runs one of the panel's commands; false when it did nothing.
    bool RunCommand(std::uint32_t command);
    bool IsCommandEnabled(std::uint32_t command) const;
    /// Enables the toolbar's buttons as their commands are.
    void UpdateCommandStates();

    /// The chart view the panel follows: the application's active one, else the view whose
    /// selection it heard last.
    CZTView *ActiveView() const;
    XChart *getActiveXChart() const;
    bool IsEditableActiveXChart() const;

    /// Stores an edited comment text through the application (no relisting meanwhile).
    bool ModifyComment(XObj *drawing, const QString &rtf, XProperty *style);
    bool IsModifying() const { return m_bModifying; }
    /// The application's font sheet over `list` (the text style of an open comment cell's
    /// selection); false without the application's comment editing or when it was cancelled.
    bool RunFontProperties(CStdPropList &list);
    /// The grid's in-place edit ended: a list held back while it was open is made now (posted,
    /// so that the cell that stored the text is not rebuilt under its own call).
    void OnCommentEditingEnded();
    /// The row's comment: its box selected in the view, the focus kept in the grid.
    void OnCommentRowSelected(long row);
    /// Whether the panel runs in the chart reader (host kind 3): comments are shown there, not
    /// inserted, deleted or edited. (Every other host of this system edits.)
    bool IsReaderHost() const;
    /// How often the posted show-or-hide ran (one per burst of selection changes).
    int ShowHideRuns() const { return m_showHideRuns; }

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    ICommentsEdit *CommentsEdit() const;
    void postShowHide();
    void onShowCommentCtrl();
    void layOut();
    void removeButton(std::uint32_t command);
    bool insertComment();
    bool deleteComments();
    bool stepComment(int step);
    bool printComments();
    bool sendToSpreadsheet();

    XChartApp *m_pApp = nullptr;
    nmZTUI::ToolBar::CZTStaticToolBar *m_pToolBar = nullptr;
    CCommentControlNew *m_pGrid = nullptr;
    QPointer<CZTView> m_lastView;
    bool m_bModifying = false;
    bool m_bShowHidePosted = false;
    bool m_bRefreshHeld = false;
    int m_showHideRuns = 0;
};

} // namespace kvx
