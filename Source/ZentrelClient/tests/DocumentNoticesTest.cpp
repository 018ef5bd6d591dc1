// The chart document as an observer of the application: every notification reaches each main
// chart view of its frames once and then the frame once. Its services: sub-charts joined back into their chart as one undo step, and whether
// the project has person fields.

#include "ChartOpsTestSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Panovex/Sorting/SortInfoExt.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "ZentrelClient/Frame/ZTChildTabWnd.h"
#include "ZentrelClient/View/ZentrelView.h"
#include "ZentrelClient/tests/ChartFrameTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace kvx::test::DocumentNoticesTest {

using CHeard = std::vector<std::string>;

/// A main chart view that notes what it hears, under its own name.
class CHearingView final : public CZentrelView
{
public:
    CHearingView(CZTModel *model, QWidget *parent, CHeard &heard, std::string name)
        : CZentrelView(model, parent)
        , m_heard(heard)
        , m_name(std::move(name))
    {}
    void OnItemsChanged(XUpdator *) override { m_heard.push_back(m_name + ":items"); }
    void OnSelectionChanged(ISelectionChange *, CZTView *) override
    {
        m_heard.push_back(m_name + ":selection");
    }
    void OnDocumentOpened(XProject *) override { m_heard.push_back(m_name + ":opened"); }
    void OnDocumentClosed(XProject *) override { m_heard.push_back(m_name + ":closed"); }

private:
    CHeard &m_heard;
    std::string m_name;
};

class CHearingFrame final : public CChildFrame
{
public:
    CHearingFrame(CZentrelDocBase *document, CHeard &heard)
        : CChildFrame(document)
        , m_heard(heard)
    {}
    void OnItemsChanged(XUpdator *updator) override
    {
        m_heard.push_back("frame:items");
        CChildFrame::OnItemsChanged(updator);
    }
    void OnSelectionChanged(ISelectionChange *, CZTView *) override
    {
        m_heard.push_back("frame:selection");
    }
    void OnDocumentOpened(XProject *) override { m_heard.push_back("frame:opened"); }
    void OnDocumentClosed(XProject *) override { m_heard.push_back("frame:closed"); }

private:
    CHeard &m_heard;
};

/// A generated organisation of two charts in a chart document, shown in one child frame whose
/// two pages are both built.
class DocumentNotices : public ::testing::Test
{
protected:
    void SetUp() override
    {
        document = std::make_unique<CZentrelDoc>(&host);
        XPtr<CProject> made = CProject::MakeProject(&host);
        made->Attach();
        project = made.Get();
        generator = std::make_unique<COrgGenerator>(*made, 300);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        project->ClearHistory(true, true);
        document->GetModel().SetProject(made.Detach());
        frame = std::make_unique<CHearingFrame>(document.get(), heard);
        frame->SetChartModel(&document->GetModel());
        frame->TabWnd()->SetViewFactory([this](QWidget *parent) -> CZTView * {
            const std::string name = "view" + std::to_string(made_views++);
            return new CHearingView(&document->GetModel(), parent, heard, name);
        });
        document->AddFrame(frame.get());
        document->RebuildFrameTabs(frame.get());
        frame->TabWnd()->ActivateTab(1);
        frame->TabWnd()->ActivateTab(0);
        ASSERT_EQ(document->Notices().ChartViews().size(), 2u);
        heard.clear();
    }
    void TearDown() override
    {
        document->RemoveFrame(frame.get());
        frame.reset();
        generator.reset();
        project->ClearHistory(true, true);
        document->OnCloseDocument();
        document.reset();
    }

    CZentrelView *View(int index) const
    {
        return document->Notices().ChartViews()[std::size_t(index)];
    }
    XChart *FirstChart() const
    {
        return dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator->Charts().front()));
    }
    /// A box below the top box with subordinates of its own.
    CPosition *Branch(int skip = 0) const
    {
        for (CPosition *box : ChildrenOf(generator->Boxes().front())) {
            if (box->GetKind() == 4 && ChildrenOf(box).size() >= 2 && skip-- == 0)
                return box;
        }
        return nullptr;
    }
    std::size_t SubChartCount() const
    {
        XPtr<XIterator> list;
        CChart::Of(static_cast<XObj *>(FirstChart()))->GetSubCharts(&list);
        return list ? std::size_t(list->Count()) : 0;
    }
    std::size_t UndoCount() const
    {
        XPtr<XIterator> steps;
        return project->GetUndoSteps(&steps) && steps ? std::size_t(steps->Count()) : 0;
    }

    CChartFrameTestHost host;
    std::unique_ptr<CZentrelDoc> document;
    CProject *project = nullptr;
    std::unique_ptr<COrgGenerator> generator;
    CHeard heard;
    int made_views = 0;
    std::unique_ptr<CHearingFrame> frame;
};

TEST_F(DocumentNotices, EachNotificationReachesBothViewsAndThenTheFrameOnce)
{
    struct Case
    {
        const char *name;
        std::function<void()> cause;
        CHeard expected;
    };
    const std::vector<Case> cases = {
        {"a step of the model",
         [&] {
             ASSERT_TRUE(document->GetModel().RenameSubChart(QStringLiteral("Renamed"),
                                                             View(0)->GetXSubChart()));
         },
         {"view0:items", "view1:items", "frame:items"}},
        {"a selection",
         [&] { host.NotifySelectionChanged(View(0), View(0)); },
         {"view0:selection", "view1:selection", "frame:selection"}},
        {"a project opened",
         [&] { host.NotifyDocumentOpened(project); },
         {"view0:opened", "view1:opened", "frame:opened"}},
        {"a project closed",
         [&] { host.NotifyDocumentClosed(project); },
         {"view0:closed", "view1:closed", "frame:closed"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        c.cause();
        EXPECT_EQ(heard, c.expected);
    }
}

TEST_F(DocumentNotices, AllSubChartsJoinBackInOneStep)
{
    CZTModel &model = document->GetModel();
    ASSERT_TRUE(model.InsertSubChartBreak(Branch(0), 0, nullptr, true));
    ASSERT_TRUE(model.InsertSubChartBreak(Branch(1), 0, nullptr, true));
    ASSERT_EQ(SubChartCount(), 3u);
    project->ClearHistory(true, true);
    const CProjectRecording before = ChartState(*project);
    CStepListener listener(&host);
    heard.clear();

    ASSERT_TRUE(document->ReconnectAllSubCharts(FirstChart()));
    EXPECT_EQ(SubChartCount(), 1u);
    EXPECT_EQ(listener.heard.size(), 1u) << "one step for every sub-chart joined back";
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "view0:items"), 1);

    // One Undo brings every sub-chart back, one Redo joins them all again.
    const CProjectRecording after = ChartState(*project);
    EXPECT_EQ(UndoCount(), 1u);
    ASSERT_TRUE(document->GetModel().Undo());
    EXPECT_EQ(SubChartCount(), 3u);
    EXPECT_EQ(ChartDifferences(before, ChartState(*project)), std::vector<std::string>{});
    ASSERT_TRUE(document->GetModel().Redo());
    EXPECT_EQ(SubChartCount(), 1u);
    EXPECT_EQ(ChartDifferences(after, ChartState(*project)), std::vector<std::string>{});
}

TEST_F(DocumentNotices, AViewOfAJoinedSubChartShowsTheOneItHangsFrom)
{
    CZTModel &model = document->GetModel();
    XPtr<XChSubChart> top;
    ASSERT_TRUE(CChart::Of(static_cast<XObj *>(FirstChart()))->GetRootSubChart(&top));
    XPtr<XChSubChart> broken = model.InsertSubChartBreak(Branch(0), 0, nullptr, true);
    ASSERT_TRUE(broken);
    ASSERT_TRUE(View(0)->NavigateSubchart(broken.Get(), nullptr));
    ASSERT_EQ(View(0)->GetXSubChart(), broken.Get());

    ASSERT_TRUE(document->ReconnectSubChart(broken.Get()));
    EXPECT_EQ(View(0)->GetXSubChart(), top.Get());
    EXPECT_EQ(SubChartCount(), 1u);
}

TEST_F(DocumentNotices, SubChartsBrokenOffAtABranchAndBelowItAllJoinBack)
{
    CZTModel &model = document->GetModel();
    // A branch below the top box with a branch of its own.
    CPosition *branch = nullptr;
    CPosition *inner = nullptr;
    for (CPosition *box : generator->Boxes()) {
        if (box == generator->Boxes().front())
            continue;
        for (CPosition *child : ChildrenOf(box)) {
            if (!inner && !ChildrenOf(child).empty())
                branch = box, inner = child;
        }
    }
    ASSERT_TRUE(inner);
    ASSERT_TRUE(model.InsertSubChartBreak(branch, 0, nullptr, true));
    ASSERT_TRUE(model.InsertSubChartBreak(inner, 0, nullptr, true));
    ASSERT_EQ(SubChartCount(), 3u);
    ASSERT_TRUE(document->ReconnectAllSubCharts(FirstChart()));
    EXPECT_EQ(SubChartCount(), 1u);
}

TEST_F(DocumentNotices, NothingToJoinBackAnswersFalseAndChangesNothing)
{
    XPtr<XChSubChart> top;
    ASSERT_TRUE(CChart::Of(static_cast<XObj *>(FirstChart()))->GetRootSubChart(&top));
    const std::size_t steps = UndoCount();
    const CProjectRecording before = ChartState(*project);
    struct Case
    {
        const char *name;
        std::function<bool()> join;
    };
    const std::vector<Case> cases = {
        {"every sub-chart of a chart with one",
         [&] { return document->ReconnectAllSubCharts(FirstChart()); }},
        {"a top sub-chart", [&] { return document->ReconnectSubChart(top.Get()); }},
        {"the tree of a sub-chart without any below",
         [&] { return document->ReconnectSubChartTree(top.Get()); }},
        {"no sub-chart", [&] { return document->ReconnectSubChart(nullptr); }},
        {"no chart", [&] { return document->ReconnectAllSubCharts(nullptr); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.join());
        EXPECT_EQ(ChartDifferences(before, ChartState(*project)), std::vector<std::string>{});
        EXPECT_EQ(UndoCount(), steps);
    }
}

/// How many field definitions the document's project has, and how many of the records' kind.
std::pair<int, int> FieldKinds(CZentrelDoc &document)
{
    auto *project = dynamic_cast<XChProject *>(document.GetProject());
    XPtr<XIterator> fields;
    if (project)
        project->GetFieldDefs(&fields);
    std::pair<int, int> counted{0, 0};
    XPtr<XObj> element;
    while (fields && fields->Next(element)) {
        auto *field = dynamic_cast<XChFieldDef *>(element.Get());
        counted.first += field ? 1 : 0;
        counted.second += field && field->GetKind() == 1 ? 1 : 0;
    }
    return counted;
}

TEST(DocumentServices, PersonFieldsAreThoseOfTheRecords)
{
    CChartFrameTestHost host;
    struct Case
    {
        const char *name;
        std::function<bool(CZentrelDoc &)> make;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"no project", [](CZentrelDoc &) { return true; }, false},
        {"a bare project",
         [&](CZentrelDoc &document) {
             XPtr<CProject> made = CProject::MakeProject(&host);
             made->Attach();
             document.GetModel().SetProject(made.Detach());
             return true;
         },
         false},
        {"a new chart", [](CZentrelDoc &document) { return document.OnNewDocument(); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CZentrelDoc document(&host);
        ASSERT_TRUE(c.make(document));
        const auto [fields, personFields] = FieldKinds(document);
        EXPECT_EQ(personFields > 0, c.expected) << fields << " fields";
        EXPECT_EQ(document.HasPersonFields(), c.expected);
        document.OnCloseDocument();
    }
}

TEST(DocumentServices, SortSettingsFollowTheDocumentsProject)
{
    CChartFrameTestHost host;
    CZentrelDoc document(&host);
    document.UpdateSortSettingsProject(); // keeps none: nothing to follow
    EXPECT_EQ(document.GetSortSettings(), nullptr);
    ASSERT_TRUE(document.OnNewDocument());
    XProject *first = document.GetProject();
    document.SetSortSettings(std::make_unique<CSortInfoExt>(first));
    ASSERT_TRUE(document.OnNewDocument()); // a new chart replaces the project
    ASSERT_NE(document.GetProject(), first);
    EXPECT_EQ(document.GetSortSettings()->GetProject(), first);
    document.UpdateSortSettingsProject();
    EXPECT_EQ(document.GetSortSettings()->GetProject(), document.GetProject());
    document.OnCloseDocument();
}

} // namespace kvx::test::DocumentNoticesTest
