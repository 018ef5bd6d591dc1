#pragma once
// CChildFrame: the MDI child frame of a chart document in the main frame's QMdiArea. Its one
// widget is the tab page container (CZTChildTabWnd) with a page per chart of the project's
// first scenario and the insert page last. Child frames open maximised. As the main window's
// chart frame (IChartViewFrame) it answers the view of the page shown, which becomes its
// document's current view whenever another page is shown, and its document's command level.
// Choosing the insert page hands the main window the command to insert a chart.

#include "Sharvel/App/ActiveViewProvider.h"

#include <QtCore/QPointer>
#include <QtWidgets/QMdiSubWindow>

#include <functional>
#include <utility>

namespace kvx {

class CZentrelDocBase;
class ISelectionChange;
class CZTModel;
class CZTChildTabWnd;
class CZTView;
class XProject;
class XUpdator;

class CChildFrame : public QMdiSubWindow, public IChartViewFrame
{
public:
    /// The project-level change bits that ask for a synchronisation of the tabs.
    static constexpr int kTabChangeBits = 0x1 | 0x2 | 0x8 | 0x10;

    /// A frame of `document` (not owned; the document owns its frames).
    explicit CChildFrame(CZentrelDocBase *document, QWidget *parent = nullptr);
    ~CChildFrame() override;

    CZentrelDocBase *GetDocument() const { return m_pDocument; }
    /// The chart model of the document: pages made from then on show its shared charts in
    /// main chart views (without one, in plain chart views).
    void SetChartModel(CZTModel *model) { m_pModel = model; }
    CZTChildTabWnd *TabWnd() const { return m_pTabs; }

    /// The tabs follow the charts of the first scenario of the document's project; false
    /// without project or scenario.
    bool SyncChartTabs(CZentrelDocBase *document);
    /// The tab row's share as the project keeps it.
    void LoadTabWidth(XProject *project);
    /// Takes the rulers' setting from the project and makes the ruler windows.
    void UpdateRulers(XProject *project);
    void ShowRulers(bool show);
    /// Makes the active page's view the frame's active view.
    void ActivateCurrentTab();
    /// The chart view of the active page; null on the insert page or without pages.
    CZTView *GetActiveView() const override;
    /// The command level of the frame's document (its owner sets it); none until then.
    nmZTUI::Commands::ICommandTarget *GetDocumentCommands() const override
    {
        return m_pDocumentCommands;
    }
    void SetDocumentCommands(nmZTUI::Commands::ICommandTarget *commands)
    {
        m_pDocumentCommands = commands;
    }
    /// The command level of the editing controller of the page's view; none without one.
    nmZTUI::Commands::ICommandTarget *GetControllerCommands() const override;
    /// Whether the insert tab asked for the new chart the window's command now makes; the
    /// request is cleared.
    bool TakeInsertFromTabStrip() { return std::exchange(m_bInsertFromTabStrip, false); }

    /// The frame's title becomes its document's title (the main window shows it beside its
    /// own while the frame is maximised). `addToTitle` is kept for callers that pass it.
    void OnUpdateFrameTitle(bool addToTitle);

    /// The project reported changes: the tabs follow when its own change flags say so.
    virtual void OnItemsChanged(XUpdator *updator);
    /// The selection changed in `view`, a project opened or closed: the frame has nothing to
    /// follow (its tabs change only with the project's charts); told after the views.
    virtual void OnSelectionChanged(ISelectionChange *change, CZTView *view)
    {
        (void)change, (void)view;
    }
    virtual void OnDocumentOpened(XProject *project) { (void)project; }
    virtual void OnDocumentClosed(XProject *project) { (void)project; }

    /// What closing the frame asks: false keeps it open (the document's owner closes the
    /// document and its frames when it answers true).
    void SetCloseHandler(std::function<bool(CChildFrame *)> handler)
    {
        m_closeHandler = std::move(handler);
    }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::function<bool(CChildFrame *)> m_closeHandler;
    CZentrelDocBase *m_pDocument;
    CZTModel *m_pModel = nullptr;
    CZTChildTabWnd *m_pTabs;
    /// A page removed with its view leaves none here.
    QPointer<CZTView> m_pActiveView;
    bool m_bActivated = false;
    nmZTUI::Commands::ICommandTarget *m_pDocumentCommands = nullptr;
    bool m_bInsertFromTabStrip = false;
};

} // namespace kvx
