// The org-unit chart of a chart's sub-charts: built in a fresh project on the progress
// dialog's worker (one box per sub-chart down to the depth asked, the sub-chart's name in
// "OrgUnit Field", the headcount summed up the tree), opened as a new untitled chart; an
// abort in the progress dialog opens nothing and leaves the chart as it was.

#include "ProgramFrameTestSupport.h"
#include "OrgUnitBoxesSupport.h"

#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/Boundary/ProjectEntries.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Progress/ProgressDlg.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/Document/OrgUnitChartCreation.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "ZentrelClient/Model/OrgUnitChartBuilder.h"

#include <QtCore/QCoreApplication>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace kvx::test::OrgUnitChartTest {

using SUnit = COrgUnitChartBuilder::SUnit;

class OrgUnitChart : public CProgramFrameFixture
{
protected:
    /// The chart shown breaks off two branches below its top box, each on a sub-chart.
    std::vector<QString> BreakTwoSubCharts()
    {
        CZTView *view = ShowPage(0);
        XPtr<XChSubChart> top;
        if (!view || !view->GetXChart() || !view->GetXChart()->GetChartSubChart(&top))
            return {};
        // Two boxes right below the top box, each with the branch below it (when it has
        // one), break off onto a sub-chart of their own.
        std::vector<CPosition *> boxes;
        CSubChart::Of(static_cast<XObj *>(top.Get()))
            ->ForEachOwnPosition(
                [](CPosition &box, void *data) {
                    static_cast<std::vector<CPosition *> *>(data)->push_back(&box);
                },
                &boxes, true, false);
        std::vector<QString> names;
        for (CPosition *box : boxes) {
            if (names.size() == 2)
                break;
            if (box->ParentBoxSkippingGroup() != boxes.front())
                continue;
            const QString name = QStringLiteral("Unit %1").arg(names.size() + 1);
            if (document->GetModel().InsertSubChartBreak(box, 0, &name, true))
                names.push_back(name);
        }
        return names;
    }
    COrgUnitChartCreation Creation()
    {
        return COrgUnitChartCreation(app.get(), [this](XProject *project) {
            app->OpenNewDocumentOnProject(project);
            return app->GetActiveZTView();
        });
    }
    QString TopName()
    {
        XPtr<XChSubChart> top;
        CZTView *view = ShowPage(0);
        QString name;
        if (view && view->GetXChart() && view->GetXChart()->GetChartSubChart(&top))
            top->GetSubChartName(&name);
        return name;
    }
};

TEST_F(OrgUnitChart, EachLevelAskedGivesABoxPerSubChartInANewUntitledChart)
{
    const std::vector<QString> units = BreakTwoSubCharts();
    ASSERT_EQ(units.size(), 2u);
    const QString top = TopName();
    const struct
    {
        int depth;
        std::vector<QString> names;
    } rows[] = {
        {0, {top}},
        {1, {top, units[0], units[1]}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.depth);
        const std::size_t documents = app->GetDocuments().size();
        CZTView *source = ShowPage(0);
        COrgUnitChartCreation creation = Creation();
        ASSERT_EQ(creation.CreateOrgUnitChart(source, row.depth, false),
                  COrgUnitChartCreation::EResult::Queued);
        EXPECT_EQ(app->GetDocuments().size(), documents) << "opened on the queued call";
        QCoreApplication::processEvents();
        ASSERT_EQ(app->GetDocuments().size(), documents + 1);
        auto *made = dynamic_cast<CZentrelDoc *>(app->GetDocuments().back());
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->GetPathName().isEmpty()) << "untitled";
        std::vector<QString> names;
        for (const auto &[name, headcount] : orgUnitBoxes(made->GetProject())) {
            names.push_back(name);
            EXPECT_EQ(headcount, -1.0) << "no headcount field";
        }
        EXPECT_EQ(names, row.names);
        CCmnFieldDefList fields(made->GetProject());
        EXPECT_EQ(fields.FindByName(QStringLiteral("Headcount")), nullptr);
        EXPECT_EQ(fields.Items().size(), 1u) << "the org-unit field alone";
        main->MdiArea()->setActiveSubWindow(frame);
    }
}

TEST_F(OrgUnitChart, HeadcountsSumTheSubChartsBelowEachUnit)
{
    CProgramFrameWriterApp host;
    XProject *made = nullptr;
    ASSERT_EQ(XCreateProject(&made, &host, true, nullptr), 0);
    XPtr<XProject> project;
    project.Attach(made);
    SUnit source{QStringLiteral("Top"), 10,
                 {SUnit{QStringLiteral("East"), 4, {}}, SUnit{QStringLiteral("West"), 3, {}}}};
    COrgUnitChartBuilder builder(project.Get(), source, 1, true);
    ASSERT_TRUE(builder.PrepareFields());
    ASSERT_EQ(DProgress::CProgressDLG::DoProgressBar(&COrgUnitChartBuilder::BuildOrgUnitChart,
                                                     &builder),
              DProgress::eProgressFinished);
    EXPECT_EQ(orgUnitBoxes(project.Get()),
              (std::vector<std::pair<QString, double>>{
                  {QStringLiteral("Top"), 15.0}, {QStringLiteral("East"), 4.0},
                  {QStringLiteral("West"), 3.0}}));
}

TEST_F(OrgUnitChart, AnAbortStopsTheBuildAtTheNextSubChart)
{
    CProgramFrameWriterApp host;
    XProject *made = nullptr;
    ASSERT_EQ(XCreateProject(&made, &host, true, nullptr), 0);
    XPtr<XProject> project;
    project.Attach(made);
    SUnit source{QStringLiteral("Top"), 10, {SUnit{QStringLiteral("East"), 4, {}}}};
    COrgUnitChartBuilder builder(project.Get(), source, 1, true);
    ASSERT_TRUE(builder.PrepareFields());
    // The user has cancelled: the dialog reports the abort to the worker.
    DProgress::CProgressCancelEvent cancel;
    cancel.set();
    DProgress::CProgressDLG dialog(DProgress::CProgressDLG::IDD_PROGRESS, 5416, nullptr, nullptr,
                                   &cancel);
    EXPECT_FALSE(builder.Build(&dialog));
    EXPECT_TRUE(orgUnitBoxes(project.Get()).empty()) << "no unit was built";
    // The active chart was never touched.
    EXPECT_FALSE(document->IsModified());
}

} // namespace kvx::test::OrgUnitChartTest
