// The print preview of the extended view in a main window: what it takes and gives back (the
// view's own chart objects, its selection, the frame's title and mode), a start that fails
// giving everything back, uniform scaling switched while it is open, the pages it shows (two
// falling back to one, the page kept after a page setup, a long book opened without drawing
// its pages), its bar and context menu, Print from it and from its page setup, its close
// procedure, and its status text.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Panovex/ChartView/ZTExtView.h"
#include "Panovex/Panels/WindowCommands.h"
#include "Panovex/Preview/PrintPreviewFrame.h"
#include "Panovex/Preview/PrintPreviewState.h"
#include "Panovex/Preview/ZTPreviewDialogBar.h"
#include "Panovex/Preview/ZTPrintPreview.h"
#include "Panovex/Resources/CommandIds.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Views/ViewInfo.h"
#include "TestChartApp.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kvx::test::PrintPreviewTest {

/// A main window that records its preview modes, its status texts, the command-state updates
/// asked of it and the commands it is sent or posted.
class CRecordingFrame final : public QMainWindow, public IPrintPreviewFrame
{
public:
    void SetPrintPreviewMode(bool preview, CPrintPreviewState *state) override
    {
        modes.push_back(preview);
        this->state = state;
    }
    void SetPreviewMessage(const QString &text) override { messages.push_back(text); }
    void UpdatePreviewCommandStates() override { ++updates; }
    /// The commands handed to it, through its own actions.
    CWindowCommands *recorder = CWindowCommands::Attach(this, [this](std::uint32_t command) {
        commands.push_back(command);
        return true;
    });
    std::vector<bool> modes;
    CPrintPreviewState *state = nullptr;
    QStringList messages;
    int updates = 0;
    std::vector<std::uint32_t> commands;
};

class CPreviewApp final : public CChartAppImpl
{
public:
    IPrintDataHolder *getIPrintDataHolder() override { return nullptr; }
    void *getMainWnd() override { return main; }
    QWidget *main = nullptr;
};

/// A chart view whose page setup runs what the test gives it and which records the pages its
/// print loop draws; it may count its book as a number of pages of the test's choice.
class CPreviewTestView final : public CZTExtView
{
public:
    unsigned DoFilePageSetup(bool fromPrint) override
    {
        ++pageSetups;
        return pageSetup ? pageSetup(fromPrint) : 2u;
    }
    bool IsPageSetupAvailable() const override { return hasPageSetup; }
    int GetCountPages() override { return pages != 0 ? std::max(pages, 0) : CZTExtView::GetCountPages(); }
    void OnPrint(QPainter &painter, CPrintInfo *info) override
    {
        drawn.push_back(info->m_nCurPage);
        CZTExtView::OnPrint(painter, info);
    }
    std::function<unsigned(bool)> pageSetup;
    bool hasPageSetup = true;
    int pages = 0;
    int pageSetups = 0;
    std::vector<unsigned> drawn;
};

/// A generated organisation in the new chart's design in a project held by the application,
/// some of its boxes starting sub-charts of their own, shown by a preview test view inside a
/// main window.
struct SPreviewChart
{
    explicit SPreviewChart(int boxes, std::vector<int> splits = {})
    {
        app.main = &frame;
        project = CProject::MakeProject(&app);
        project->Attach();
        generator = std::make_unique<COrgGenerator>(*project, boxes);
        generator->SetDesign(COrgGenerator::EDesign::Default);
        if (generator->Build() != COrgGenerator::EBuild::Built)
            return;
        chart = dynamic_cast<CChart *>(generator->Charts().front());
        for (int box : splits) {
            CDoingScope step(project.Get());
            XPtr<XChSubChart> made;
            if (generator->Boxes()[std::size_t(box)]->CreateSubChart(&made, true) && made)
                subCharts.push_back(made);
        }
        if (!chart || !chart->GetChartSubChart(&subChart))
            return;
        auto *central = new QWidget;
        auto *layout = new QVBoxLayout(central);
        view = new CPreviewTestView;
        layout->addWidget(view);
        frame.setCentralWidget(central);
        frame.resize(800, 600);
        frame.setWindowTitle(QStringLiteral("Chart window"));
        view->SetFitOnNavigate(false);
        frame.show();
        view->OnInitialUpdate();
        view->Init(subChart.Get());
        built = true;
    }
    ~SPreviewChart()
    {
        delete frame.takeCentralWidget();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        subCharts.clear();
        subChart.Release();
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
    SPreviewChart(const SPreviewChart &) = delete;
    SPreviewChart &operator=(const SPreviewChart &) = delete;

    /// Page flags and pages across and down for the main sub-chart, as one command.
    void SetPages(std::int32_t flags, int across, int down)
    {
        XPtr<XChSubChart> main;
        ASSERT_TRUE(chart->GetChartSubChart(&main) && main);
        XPropAuto<CSubChartStyleProp> page(CSubChartStyle::mPrintOptions |
                                           CSubChartStyle::mPagesAcross |
                                           CSubChartStyle::mPagesDown);
        page.m_pageFlags = flags;
        page.m_pagesAcross = across;
        page.m_pagesDown = down;
        ASSERT_EQ(project->ExecuteCommand(XCommand(static_cast<XObj *>(main.Get()), &page)), 0);
    }
    CZTElement *ElementOf(int box) const
    {
        CTessarin *shown = view->GetTessarin();
        return shown ? shown->Finder().Find(
                           static_cast<XChPosition *>(generator->Boxes()[std::size_t(box)]), true)
                     : nullptr;
    }
    /// The model objects selected, active first.
    std::vector<XObj *> Selected() const
    {
        std::vector<XObj *> out;
        for (CZTElement *element : view->GetSelection()->GetSelectionList())
            out.push_back(element ? element->GetXObj() : nullptr);
        return out;
    }
    CZTPrintPreview *Preview() const
    {
        return dynamic_cast<CZTPrintPreview *>(view->GetPreviewView());
    }
    CZTPreviewDialogBar *Bar() const { return frame.findChild<CZTPreviewDialogBar *>(); }
    void Settle() const
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    CRecordingFrame frame;
    CPreviewApp app;
    XPtr<CProject> project;
    std::unique_ptr<COrgGenerator> generator;
    CChart *chart = nullptr;
    XPtr<XChSubChart> subChart;
    std::vector<XPtr<XChSubChart>> subCharts;
    CPreviewTestView *view = nullptr;
    bool built = false;
};

/// Paints what the preview shows, as the window would.
void drawShown(CMFC6PreviewView &preview)
{
    (void)preview.viewport()->grab();
}

QString displayNameOf(XObj *object)
{
    XPtr<XObject> named(object);
    XVariant name;
    if (named)
        named->GetDisplayName(name);
    return name.GetKind() == xvText ? name.GetText() : QString();
}

TEST(PrintPreview, OpensInTheMainWindowAndGivesEverythingBackWhenItCloses)
{
    SPreviewChart c(40);
    ASSERT_TRUE(c.built);
    zt::test::RecordingPrompter prompter;
    CZTPrintElem *own = c.view->RenderElements().front();
    c.view->SetActiveElement(c.ElementOf(3), true, false, true, false);
    c.view->SetActiveElement(c.ElementOf(5), false, false, true, false);
    const std::vector<XObj *> selected = c.Selected();
    ASSERT_EQ(selected.size(), 2u);

    ASSERT_TRUE(c.view->DoFilePrintPreview());
    ASSERT_TRUE(c.Preview());
    EXPECT_TRUE(c.view->IsPreviewActive());
    EXPECT_EQ(c.frame.windowTitle(), QStringLiteral("Chart window - Preview"));
    EXPECT_EQ(c.frame.modes, (std::vector<bool>{true}));
    ASSERT_EQ(c.view->RenderElements().size(), 1u);
    EXPECT_NE(c.view->RenderElements().front(), own) << "a copy made for printing is shown";
    EXPECT_EQ(c.view->SavedList().GetCount(), 1);
    EXPECT_TRUE(c.view->UniformList().IsEmpty()) << "one sub-chart is never measured";
    EXPECT_FALSE(c.view->IsUniformPreview());
    EXPECT_TRUE(c.Preview()->isVisible());
    ASSERT_TRUE(c.Bar());
    EXPECT_EQ(c.Bar()->actions().size(), 8);
    EXPECT_LT(c.Bar()->geometry().bottom(), c.Preview()->geometry().top() + 1) << "bar above";
    EXPECT_EQ(c.Preview()->window(), &c.frame);
    // The page shown carries the chart: the paper is white with the boxes drawn on it.
    const QImage shown = c.Preview()->viewport()->grab().toImage();
    QRect paper;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) == qRgb(255, 255, 255))
                paper |= QRect(x, y, 1, 1);
    ASSERT_GT(paper.width(), 50);
    ASSERT_GT(paper.height(), 50);
    QRect marked;
    for (int y = paper.top() + 2; y < paper.bottom() - 2; ++y)
        for (int x = paper.left() + 2; x < paper.right() - 2; ++x)
            if (shown.pixel(x, y) != qRgb(255, 255, 255))
                marked |= QRect(x, y, 1, 1);
    // The wide chart is fitted to the page's width, as it prints.
    EXPECT_GT(marked.width(), paper.width() / 2) << "the boxes on the page";
    EXPECT_LT(marked.right(), paper.right() - 2) << "within the page";
    EXPECT_EQ(c.view->drawn, (std::vector<unsigned>{1})) << "the one page, drawn once";

    c.Preview()->OnCommand(nmCommand::kPreviewClose);
    c.Settle();
    EXPECT_FALSE(c.view->IsPreviewActive());
    EXPECT_EQ(c.view->GetPreviewView(), nullptr);
    EXPECT_EQ(c.frame.windowTitle(), QStringLiteral("Chart window"));
    EXPECT_EQ(c.frame.modes, (std::vector<bool>{true, false}));
    ASSERT_EQ(c.view->RenderElements().size(), 1u);
    EXPECT_EQ(c.view->RenderElements().front(), own) << "the view's own chart object is back";
    EXPECT_TRUE(c.view->SavedList().IsEmpty());
    EXPECT_EQ(c.Selected(), selected) << "the same objects, in the same order";
    EXPECT_TRUE(c.view->GetStoredSelection().IsEmpty());
    EXPECT_EQ(c.frame.findChild<CZTPreviewDialogBar *>(), nullptr);
    EXPECT_EQ(c.frame.messages.back(), QStringLiteral("Ready"));
    EXPECT_EQ(prompter.Prompts().size(), 0u);
}

TEST(PrintPreview, AStartThatFailsGivesTheListsTheSelectionAndTheTitleBack)
{
    SPreviewChart c(40);
    ASSERT_TRUE(c.built);
    zt::test::RecordingPrompter prompter;
    c.app.main = nullptr; // no main window takes the preview
    CZTPrintElem *own = c.view->RenderElements().front();
    c.view->SetActiveElement(c.ElementOf(4), true, false, true, false);
    const std::vector<XObj *> selected = c.Selected();
    ASSERT_EQ(selected.size(), 1u);
    QApplication::setActiveWindow(nullptr);
    if (QApplication::activeWindow())
        GTEST_SKIP() << "the platform keeps an active window";

    EXPECT_FALSE(c.view->DoFilePrintPreview());
    ASSERT_EQ(prompter.Prompts().size(), 1u);
    EXPECT_EQ(prompter.Prompts().front().text, QStringLiteral("Command failed."));
    EXPECT_FALSE(c.view->IsPreviewActive());
    ASSERT_EQ(c.view->RenderElements().size(), 1u);
    EXPECT_EQ(c.view->RenderElements().front(), own);
    EXPECT_TRUE(c.view->SavedList().IsEmpty());
    EXPECT_TRUE(c.view->UniformList().IsEmpty());
    EXPECT_EQ(c.Selected(), selected);
    EXPECT_TRUE(c.view->GetStoredSelection().IsEmpty());
    EXPECT_EQ(c.frame.windowTitle(), QStringLiteral("Chart window"));
    EXPECT_TRUE(c.frame.modes.empty());
}

TEST(PrintPreview, ObjectsDeletedWhileItIsOpenAreNotSelectedAfterwards)
{
    SPreviewChart c(40);
    ASSERT_TRUE(c.built);
    CPosition *kept = c.generator->Boxes()[3];
    CPosition *gone = c.generator->Boxes()[c.generator->Boxes().size() - 1];
    c.view->SetActiveElement(c.ElementOf(3), true, false, true, false);
    c.view->SetActiveElement(c.ElementOf(int(c.generator->Boxes().size()) - 1), false, false,
                             true, false);
    ASSERT_EQ(c.Selected().size(), 2u);
    ASSERT_TRUE(c.view->DoFilePrintPreview());
    {
        CDoingScope step(c.project.Get());
        CHierarchyEdit(*c.generator->Hierarchy()).DeleteBoxInCharts(gone);
    }
    c.Preview()->OnCommand(nmCommand::kPreviewClose);
    c.Settle();
    EXPECT_EQ(c.Selected(), (std::vector<XObj *>{static_cast<XChPosition *>(kept)}));
}

TEST(PrintPreview, UniformScalingSwitchedWhileItIsOpenChangesTheKindOfPreview)
{
    SPreviewChart c(40, {3, 9});
    ASSERT_TRUE(c.built);
    ASSERT_EQ(c.subCharts.size(), 2u);
    c.SetPages(CSubChartStyle::pfUniformScaling, 1, 1);
    ASSERT_TRUE(c.view->DoFilePrintPreview());
    EXPECT_TRUE(c.view->IsUniformPreview());
    EXPECT_EQ(c.view->UniformList().GetCount(), 2) << "the two other sub-charts measured";

    // The page setup switches uniform scaling off, then on again.
    for (bool uniform : {false, true}) {
        c.view->pageSetup = [&](bool) {
            c.SetPages(uniform ? CSubChartStyle::pfUniformScaling : 0, 1, 1);
            c.view->DoUpdatePrintPreview();
            return 1u;
        };
        CZTPrintElem *before = c.view->RenderElements().front();
        ASSERT_TRUE(c.Preview()->OnCommand(nmCommand::kFilePageSetup));
        EXPECT_EQ(c.view->IsUniformPreview(), uniform);
        EXPECT_EQ(c.view->UniformList().IsEmpty(), !uniform);
        ASSERT_EQ(c.view->RenderElements().size(), 1u);
        EXPECT_EQ(c.view->RenderElements().front() != before, uniform)
            << "switched on, the copy is made again as a uniform preview";
        EXPECT_EQ(c.view->SavedList().GetCount(), 1);
        EXPECT_TRUE(c.view->IsPreviewActive());
    }
    EXPECT_EQ(c.view->pageSetups, 2);
    c.Preview()->OnCommand(nmCommand::kPreviewClose);
    EXPECT_TRUE(c.view->UniformList().IsEmpty());
    EXPECT_TRUE(c.view->SavedList().IsEmpty());
}

TEST(PrintPreview, ABookWithoutPagesClosesAtOnceAndIsNotOpen)
{
    SPreviewChart c(30);
    ASSERT_TRUE(c.built);
    CZTPrintElem *own = c.view->RenderElements().front();
    c.view->pages = -1; // the view counts no page
    EXPECT_TRUE(c.view->DoFilePrintPreview()) << "the preview started and closed";
    EXPECT_FALSE(c.view->IsPreviewActive());
    EXPECT_EQ(c.view->GetPreviewView(), nullptr);
    ASSERT_EQ(c.view->RenderElements().size(), 1u);
    EXPECT_EQ(c.view->RenderElements().front(), own);
    EXPECT_EQ(c.frame.modes, (std::vector<bool>{true, false}));
    EXPECT_EQ(c.frame.windowTitle(), QStringLiteral("Chart window"));
    c.Settle();
    EXPECT_EQ(c.frame.findChild<CZTPreviewDialogBar *>(), nullptr);
}

TEST(PrintPreview, TwoPagesOfAOnePageBookFallBackToOne)
{
    SPreviewChart c(30);
    ASSERT_TRUE(c.built);
    const int saved = CMFC6PreviewView::DefaultPreviewPages();
    CMFC6PreviewView::SetDefaultPreviewPages(2);
    ASSERT_TRUE(c.view->DoFilePrintPreview());
    EXPECT_EQ(c.Preview()->GetLastPage(), 1u);
    EXPECT_EQ(c.Preview()->GetPagesShown(), 1);
    EXPECT_EQ(c.Preview()->GetZoomOutPages(), 1);
    EXPECT_EQ(CMFC6PreviewView::DefaultPreviewPages(), 1) << "one page is the default now";
    EXPECT_FALSE(c.Preview()->IsCommandEnabled(nmCommand::kPreviewNumPage));
    c.Preview()->OnCommand(nmCommand::kPreviewClose);
    CMFC6PreviewView::SetDefaultPreviewPages(saved);
}

TEST(PrintPreview, PagesZoomAndTheBarFollowTheCommands)
{
    SPreviewChart c(300);
    ASSERT_TRUE(c.built);
    c.SetPages(0, 3, 1);
    ASSERT_TRUE(c.view->DoFilePrintPreview());
    CZTPrintPreview &preview = *c.Preview();
    ASSERT_EQ(preview.GetLastPage(), 3u);
    QAction *next = c.Bar()->ActionOf(nmCommand::kPreviewNextPage);
    QAction *prev = c.Bar()->ActionOf(nmCommand::kPreviewPrevPage);
    QAction *pages = c.Bar()->ActionOf(nmCommand::kPreviewNumPage);
    ASSERT_TRUE(next && prev && pages);
    const struct
    {
        std::uint32_t command;
        unsigned page;
        int shown;
        int zoom;
        bool nextOn, prevOn;
        const char *pagesText;
    } steps[] = {
        {0, 1, 1, 0, true, false, "&Two page"},
        {nmCommand::kPreviewNextPage, 2, 1, 0, true, true, "&Two page"},
        {nmCommand::kPreviewNextPage, 3, 1, 0, false, true, "&Two page"},
        // Two pages end on the last page at the latest.
        {nmCommand::kPreviewNumPage, 2, 2, 0, false, true, "&One page"},
        {nmCommand::kPreviewZoomIn, 2, 1, 1, true, true, "&One page"},
        {nmCommand::kPreviewZoomIn, 2, 1, 2, true, true, "&One page"},
        {nmCommand::kPreviewZoomOut, 2, 1, 1, true, true, "&One page"},
        {nmCommand::kPreviewZoomOut, 2, 2, 0, false, true, "&One page"},
        {nmCommand::kPreviewPrevPage, 1, 2, 0, true, false, "&One page"},
    };
    for (const auto &s : steps) {
        if (s.command) {
            QAction *button = c.Bar()->ActionOf(s.command);
            ASSERT_TRUE(button && button->isEnabled()) << s.command;
            button->trigger();
        }
        c.view->drawn.clear();
        drawShown(preview);
        EXPECT_EQ(preview.GetCurrentPage(), s.page) << s.command;
        EXPECT_EQ(preview.GetPagesShown(), s.shown) << s.command;
        EXPECT_EQ(preview.GetZoomState(), s.zoom) << s.command;
        EXPECT_EQ(next->isEnabled(), s.nextOn) << s.command;
        EXPECT_EQ(prev->isEnabled(), s.prevOn) << s.command;
        EXPECT_EQ(pages->text(), QString::fromLatin1(s.pagesText)) << s.command;
        EXPECT_LE(c.view->drawn.size(), std::size_t(s.shown)) << "only the pages shown";
    }
    c.Bar()->ActionOf(nmCommand::kPreviewClose)->trigger();
    EXPECT_FALSE(c.view->IsPreviewActive());
    CMFC6PreviewView::SetDefaultPreviewPages(1);
}

TEST(PrintPreview, APageSetupKeepsThePageShownWhereItStillExists)
{
    SPreviewChart c(300);
    ASSERT_TRUE(c.built);
    c.SetPages(0, 4, 1);
    ASSERT_TRUE(c.view->DoFilePrintPreview());
    CZTPrintPreview &preview = *c.Preview();
    ASSERT_EQ(preview.GetLastPage(), 4u);
    const struct
    {
        unsigned shownBefore;
        int across;
        unsigned lastAfter;
        unsigned shownAfter;
    } cases[] = {
        {4, 2, 2, 2}, // beyond the new last page: the last page
        {2, 3, 3, 2}, // still there: kept
        {3, 1, 1, 1},
    };
    for (const auto &k : cases) {
        preview.SetCurrentPage(k.shownBefore, false);
        ASSERT_EQ(preview.GetCurrentPage(), std::min(k.shownBefore, preview.GetLastPage()));
        c.view->pageSetup = [&](bool) {
            c.SetPages(0, k.across, 1);
            c.view->DoUpdatePrintPreview();
            return 1u;
        };
        preview.OnCommand(nmCommand::kFilePageSetup);
        EXPECT_EQ(preview.GetLastPage(), k.lastAfter) << k.across;
        EXPECT_EQ(preview.GetCurrentPage(), k.shownAfter) << k.across;
    }
    // A page setup cancelled changes nothing.
    c.view->pageSetup = [](bool) { return 2u; };
    preview.OnCommand(nmCommand::kFilePageSetup);
    EXPECT_EQ(preview.GetLastPage(), 1u);
    EXPECT_TRUE(c.view->IsPreviewActive());
    preview.OnCommand(nmCommand::kPreviewClose);
}

TEST(PrintPreview, ABookOf40000PagesHasNoPageScrollBarAndOpensWithoutDrawingItsPages)
{
    const struct
    {
        int pages;
        bool scrollBar;
    } cases[] = {{40000, false}, {0x7FFF, true}, {0x8000, false}, {3, true}};
    SPreviewChart c(20);
    ASSERT_TRUE(c.built);
    for (const auto &k : cases) {
        c.view->pages = k.pages;
        c.view->drawn.clear();
        ASSERT_TRUE(c.view->DoFilePrintPreview()) << k.pages;
        CZTPrintPreview &preview = *c.Preview();
        drawShown(preview);
        EXPECT_EQ(preview.GetLastPage(), unsigned(k.pages));
        EXPECT_EQ(preview.HasPageScrollBar(), k.scrollBar) << k.pages;
        EXPECT_EQ(preview.verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff, k.scrollBar)
            << k.pages;
        EXPECT_LE(c.view->drawn.size(), 2u) << "only the page shown is drawn";
        EXPECT_FALSE(c.view->drawn.empty()) << "the page shown is drawn";
        preview.SetCurrentPage(unsigned(k.pages), false);
        drawShown(preview);
        EXPECT_EQ(c.view->drawn.back(), unsigned(k.pages));
        preview.OnCommand(nmCommand::kPreviewClose);
        c.Settle();
    }
}

TEST(PrintPreview, TheContextMenuOffersSetupOnlyWithAPageSetup)
{
    SPreviewChart c(30);
    ASSERT_TRUE(c.built);
    for (bool pageSetup : {true, false}) {
        c.view->hasPageSetup = pageSetup;
        ASSERT_TRUE(c.view->DoFilePrintPreview());
        const QPointer<QMenu> menu(c.Preview()->MakeContextMenu());
        ASSERT_TRUE(menu);
        QStringList items;
        bool setup = false;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            items << action->text();
            setup = setup || action->text() == QStringLiteral("&Setup...");
        }
        EXPECT_EQ(setup, pageSetup);
        EXPECT_TRUE(items.contains(QStringLiteral("&Two page"))) << "one page shown";
        EXPECT_TRUE(items.contains(QStringLiteral("&Close")));
        EXPECT_EQ(items.size(), pageSetup ? 8 : 7);
        EXPECT_EQ(c.Bar()->ActionOf(nmCommand::kFilePageSetup)->isVisible(), pageSetup);
        delete menu.data();
        c.Preview()->OnCommand(nmCommand::kFilePageSetup);
        EXPECT_EQ(c.view->pageSetups, 1) << "no page setup asked without one";
        c.Preview()->OnCommand(nmCommand::kPreviewClose);
        c.Settle();
    }
}

TEST(PrintPreview, PrintFromThePreviewOrItsPageSetupClosesItAndThenPrints)
{
    SPreviewChart c(30);
    ASSERT_TRUE(c.built);
    for (bool fromPageSetup : {false, true}) {
        c.frame.commands.clear();
        c.frame.updates = 0;
        ASSERT_TRUE(c.view->DoFilePrintPreview());
        c.view->pageSetup = [](bool) { return 10u; };
        c.Preview()->OnCommand(fromPageSetup ? nmCommand::kFilePageSetup
                                             : nmCommand::kPreviewPrint);
        EXPECT_FALSE(c.view->IsPreviewActive()) << fromPageSetup;
        EXPECT_EQ(c.frame.updates, 1);
        EXPECT_TRUE(c.frame.commands.empty()) << "posted, not sent";
        c.Settle();
        EXPECT_EQ(c.frame.commands, (std::vector<std::uint32_t>{nmCommand::kFilePrint}));
        EXPECT_EQ(c.frame.windowTitle(), QStringLiteral("Chart window"));
    }
}

TEST(PrintPreview, TheCloseProcedureClosesThePreviewAndKeepsTheWindow)
{
    SPreviewChart c(30);
    ASSERT_TRUE(c.built);
    ASSERT_TRUE(c.view->DoFilePrintPreview());
    ASSERT_TRUE(c.frame.state);
    ASSERT_TRUE(c.frame.state->lpfnCloseProc);
    EXPECT_EQ(CMFC6PreviewView::PreviewOf(&c.frame), c.Preview());
    EXPECT_FALSE(c.frame.state->lpfnCloseProc(&c.frame)) << "the window stays";
    EXPECT_FALSE(c.view->IsPreviewActive());
    c.Settle();
    EXPECT_EQ(CMFC6PreviewView::PreviewOf(&c.frame), nullptr);
    EXPECT_FALSE(CMFC6PreviewView::PreviewCloseProc(&c.frame)) << "nothing open: nothing done";
}

TEST(PrintPreview, APreviewWhoseViewWentClosesWithoutIt)
{
    SPreviewChart c(30);
    ASSERT_TRUE(c.built);
    ASSERT_TRUE(c.view->DoFilePrintPreview());
    const QPointer<CMFC6PreviewView> preview = c.view->GetPreviewView();
    delete c.view; // its window closed while the preview was open
    c.view = nullptr;
    (void)preview->viewport()->grab(); // nothing of the view is drawn
    EXPECT_FALSE(CMFC6PreviewView::PreviewCloseProc(&c.frame));
    EXPECT_EQ(c.frame.modes, (std::vector<bool>{true, false}));
    EXPECT_EQ(c.frame.windowTitle(), QStringLiteral("Chart window"));
    c.Settle();
    EXPECT_TRUE(preview.isNull());
    EXPECT_EQ(c.frame.findChild<CZTPreviewDialogBar *>(), nullptr);
}

TEST(PrintPreview, TheStatusTextNamesTheChartAndTheSubChart)
{
    SPreviewChart c(300);
    ASSERT_TRUE(c.built);
    c.SetPages(0, 3, 1);
    ASSERT_TRUE(c.view->DoFilePrintPreview());
    CZTPrintPreview &preview = *c.Preview();
    QString prefix = displayNameOf(c.chart);
    if (!prefix.isEmpty())
        prefix += QStringLiteral(": ");
    const QString subChart = displayNameOf(c.subChart.Get());
    prefix += (subChart.isEmpty() ? QStringLiteral("--invalid name--") : subChart) +
              QStringLiteral(": ");
    const struct
    {
        unsigned page, shown;
        const char *text;
    } cases[] = {{1, 1, "Page 1 of 3"}, {2, 2, "Pages 2-3 of 3"}, {1, 3, "Pages 1-3 of 3"}};
    for (const auto &k : cases) {
        EXPECT_EQ(preview.PageText(k.page, k.shown), QString::fromLatin1(k.text));
        EXPECT_EQ(preview.StatusText(k.page, k.shown), prefix + QString::fromLatin1(k.text));
    }
    EXPECT_EQ(c.frame.messages.back(), prefix + QStringLiteral("Page 1 of 3"));
    preview.OnCommand(nmCommand::kPreviewNextPage);
    EXPECT_EQ(c.frame.messages.back(), prefix + QStringLiteral("Page 2 of 3"));
    preview.OnCommand(nmCommand::kPreviewClose);
}

} // namespace kvx::test::PrintPreviewTest
