#pragma once
// CZentrelViewBase: the base of the main program's chart view, on the extended chart view. It
// is the view's level of the command route (its table of commands, which the main view fills:
// ViewCommands) and adds the view's command handler keeper (the commands the main view routes
// through handler objects reach it through OnCommonAction and OnCommonUpdate, the command
// route's step after the view) and the view's editing controller's level (none until the
// editing tools come), the page setup command that stores the settings into the chart and then prints or
// opens the preview on request, new projects made of part of the chart, the scroll bars a tab-page container shares among its pages
// (only the selected page gets them; a hidden page gets a private bar that scrolls nothing
// seen), the selection helpers of the editing code and the status text "%d of %d boxes
// selected".

#include "Panovex/ChartView/ZTExtView.h"
#include "Sharvel/Commands/CommandTable.h"
#include "Sharvel/Commands/CommandTarget.h"
#include "Tessarin/Elements/ZTElementLists.h"

#include <QtCore/QString>

#include <memory>

class QScrollBar;

namespace kvx {

namespace nmHandler {
class CHandlerKeeper;
}
namespace nmZTUI::View {
class CXObjList;
}

class CZentrelViewBase : public CZTExtView,
                         public nmZTUI::Commands::ICommandTarget,
                         public nmZTUI::Commands::IViewCommandKeeper
{
public:
    /// The page sets of the page setup dialog: the reader's host (kind 3), the others.
    static constexpr int kReaderPageSet = 75;
    static constexpr int kPageSet = 51;
    /// The page setup dialog's buttons when it is not the full command: Options and Print.
    static constexpr int kReducedButtons = 5;
    /// The status text of the selected boxes.
    static constexpr unsigned kCountBoxesString = 6703;

    explicit CZentrelViewBase(QWidget *parent = nullptr);
    ~CZentrelViewBase() override;
    CZentrelViewBase(const CZentrelViewBase &) = delete;
    CZentrelViewBase &operator=(const CZentrelViewBase &) = delete;

    /// The view's creation: makes the handler keeper (DoCreateHandler) once. 0 when done; -1
    /// when the view could not be made.
    virtual int OnCreate();

    // Added operations
    /// Stores changed page settings (`style` a sub-chart style property) of `subChart`, into
    /// the whole project with `applyToProject`. Nothing here; the main view stores them.
    virtual void ChangePageSettings(XChSubChart *subChart, XProperty *style, bool applyToProject);
    /// After a deletion that left the chart's main sub-chart without a box: a new box there,
    /// inside the deletion's step. Nothing here (false); the main view makes it.
    virtual bool ExtendTopPosition() { return false; }
    /// Makes the view's handler keeper: here one without handlers, bound to this view.
    virtual std::shared_ptr<nmHandler::CHandlerKeeper> DoCreateHandler();
    const std::shared_ptr<nmHandler::CHandlerKeeper> &GetHandlerKeeper() const
    {
        return m_pHandlerKeeper;
    }

    // The commands the handler keeper carries (IViewCommandKeeper): false without a keeper or
    // for an id it has no handler for.
    bool OnCommonAction(unsigned id) override;
    bool OnCommonUpdate(nmZTUI::Commands::CCmdUIState &state) override;
    bool HasCommonHandler(unsigned id) const override;

    // The view's own level of the route (ICommandTarget): the commands of its table.
    bool OnCommand(unsigned id) override { return m_commands.OnCommand(id); }
    bool OnUpdateCommand(nmZTUI::Commands::CCmdUIState &state) override
    {
        return m_commands.OnUpdateCommand(state);
    }
    bool HasHandler(unsigned id) const override { return m_commands.HasHandler(id); }
    /// The table the derived view registers its commands in.
    nmZTUI::Commands::CCommandTable &ViewCommands() { return m_commands; }
    /// The level of the view's editing controller in the route; none (the editing tools and
    /// their controllers are not there yet).
    virtual nmZTUI::Commands::ICommandTarget *GetCommandController() { return nullptr; }

    // Page setup
    /// The page setup command: the full dialog; its Print asks for the print command, its
    /// Print Preview for the preview, each once the dialog has gone (a queued call).
    void OnFilePrintSetup();
    /// The page setup dialog over the view's page settings (without `full` only Options and
    /// Print besides OK and Cancel). OK, Print and Print Preview hand the dialog's printer to
    /// the application and store the settings into the chart's main sub-chart (through
    /// ChangePageSettings); OK then rebuilds an open preview. Answers 1, 10 or 11, else 0
    /// (nothing stored, the dialog's printer copy gone).
    unsigned DoFilePageSetup(bool full) override;
    /// The view has the page setup dialog, so the preview offers "&Setup...".
    bool IsPageSetupAvailable() const override { return true; }
    /// The chart's stored page settings brought in line with the application's printer after
    /// it changed (through ChangePageSettings, this chart only).
    void DoUpdatePageSetupFromDevmode();

    // Scroll bars
    /// The bar of `orientation` the view scrolls: in a tab-page container, the container's
    /// while this view is its selected page and the view's private, hidden bar otherwise;
    /// outside a container the view's own.
    QScrollBar *GetScrollBarCtrl(Qt::Orientation orientation) const;
    /// In a tab-page container, its bars stop (or start again, repainted) redrawing.
    void ScrollLockUpdate() override;
    void ScrollUnlockUpdate() override;
    QScrollBar *PrivateScrollBar() const { return m_pPrivateScrollBar; }

    /// The first chart view of the application's documents whose overview window is shown;
    /// none when none is.
    CZTView *GetViewWithOverView() override;

    // Selection
    /// Adds the elements to the selection (emptied first with `clear`); boxes, connector
    /// segments and auxiliary lines are left out in master-page mode. Nothing without a
    /// selection.
    void SelectElements(const CZTElementList &elements, bool clear);
    /// The same for the elements that show the model objects (made when needed).
    void SelectElements(const nmZTUI::View::CXObjList &objects, bool clear);
    /// Whether `element` is selected; false without a selection.
    bool IsSelected(const CZTElement *element) const;
    /// "3 of 12 boxes selected": the selected boxes of the positions of the view's sub-chart;
    /// empty without a sub-chart or a selection of whole elements.
    QString GetCountBoxIndStr() const;

    // New projects from part of the chart (ZentrelViewBaseProject.cpp)
    /// The listed positions copied into a new project into `out`, the chart shown in its plain
    /// tree while it is copied (the grouped view's state restored however the copy ends).
    /// False without `out` or `positions`, or when the copy fails (a result outside 0 to 9).
    bool CreateProjectByPosition(XPtr<XProject> *out, CXPositionList *positions);
    /// The elements of `selection` (the view's own when null) copied into a new project into
    /// `out`; `recalc` restates the drawings' places as the selection copy does. With
    /// `withDependants` every selected box brings what goes with it (AddBoxesOnDelete: the
    /// boxes taken along, their comments and the sub-charts linked below them, those copied as
    /// sub-charts of their own); `sameLevelOnly` keeps it to the boxes themselves. Comment
    /// elements are never taken on their own, only as a selected box's comment. False without
    /// `out`, a chart, a selection or a project, or when the copy fails.
    bool CreateProjectBySelection(XPtr<XProject> *out, CZTSelection *selection, bool recalc,
                                  bool withDependants, bool sameLevelOnly);

private:
    /// The objects `objects` yields copied through a selection adapter over this view into a
    /// new project into `out`, with `linkedSubCharts` (when given) as sub-charts of their own.
    bool CopyObjectsToProject(XPtr<XProject> *out, XIterator *objects, bool recalc,
                              XObj *linkedSubCharts);
    /// The container of the view, when it is one of a tab-page container's pages.
    nmZTUI::View::CZTTabPageContainer *TabContainer() const;

    std::shared_ptr<nmHandler::CHandlerKeeper> m_pHandlerKeeper;
    nmZTUI::Commands::CCommandTable m_commands;
    QScrollBar *m_pPrivateScrollBar = nullptr;
};

} // namespace kvx
