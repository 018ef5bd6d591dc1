// The split a chart keeps in its split style, made again as a chart the import marked opens:
// every N levels and at listed levels over a generated designed organisation, each a break at
// every box of the levels the rule names, all one undo step "Insert sub-chart break(s)" that
// one undo takes back; where the department changes, each new sub-chart named by its top
// box's department; the blank style every new chart holds, and an unmarked chart, split
// nothing; a second open repeats nothing.

#include "ModelTestSupport.h"
#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Undo/Doing.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "ZentrelClient/Document/DocumentHost.h"
#include "ZentrelClient/Document/ImportedChartPass.h"
#include "DocumentTestHost.h"
#include "ZentrelClient/Document/ZentrelDoc.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>

namespace kvx::test::ChartSplitTest {

/// An application without a main window for the documents of the test.
using CSplitHost = CChartFrameTestHost;

/// The first chart of the project.
CChart *firstChart(XProject *project)
{
    auto *own = dynamic_cast<XChProject *>(project);
    XPtr<XIterator> scenarios;
    if (own)
        own->GetScenarios(&scenarios);
    XPtr<XObj> scenario;
    if (!scenarios || !scenarios->Next(scenario))
        return nullptr;
    XPtr<XIterator> charts;
    dynamic_cast<XChScenario *>(scenario.Get())->GetCharts(&charts);
    XPtr<XObj> chart;
    return charts && charts->Next(chart) ? dynamic_cast<CChart *>(chart.Get()) : nullptr;
}

int subChartsOf(XProject *project)
{
    CChart *chart = firstChart(project);
    XPtr<XIterator> list;
    if (chart)
        chart->GetSubCharts(&list);
    return list ? list->Count() : 0;
}

/// How many undo entries of the project are named `name`.
int stepsNamed(XProject *project, const QString &name)
{
    auto *own = dynamic_cast<XChProject *>(project);
    XPtr<XIterator> steps;
    if (!own || !own->GetUndoSteps(&steps) || !steps)
        return 0;
    int count = 0;
    XPtr<XObj> step;
    while (steps->Next(step)) {
        auto *doing = dynamic_cast<XChDoing *>(step.Get());
        if (doing && doing->GetName() && QString::fromUtf16(doing->GetName()) == name)
            ++count;
    }
    return count;
}

/// A designed organisation of 40 boxes, its split style `style` (none: the blank one), marked
/// for preparation as an imported chart when `marked`; written by the engine. The boxes of each
/// level (the top box's level 1), counted by their superiors, into `levels`.
using CStyler = std::function<void(CSplitStyle &, COrgGenerator &)>;

bool writeSplitChart(CSplitHost &host, const QString &path,
                     const std::optional<std::pair<std::int32_t, XVariant>> &style, bool marked,
                     std::map<int, int> &levels, const CStyler &styler = {},
                     const std::function<void(COrgGenerator &)> &inspect = {})
{
    XPtr<CProject> project = CProject::MakeProject(&host);
    project->Attach();
    bool written = false;
    {
        COrgGenerator generator(*project, 40);
        generator.SetDesign(COrgGenerator::EDesign::Default);
        written = generator.Build() == COrgGenerator::EBuild::Built;
        CChart *chart = firstChart(project.Get());
        written = written && chart;
        // The boxes below the top box, level by level through their children.
        XPtr<XChSubChart> main;
        XPtr<XChPosition> top;
        if (written && chart->GetChartSubChart(&main) && main && main->GetTopPosition(&top) && top) {
            std::vector<XPtr<XChPosition>> rank{top};
            // A top that is no box (the sub-chart's root) is below every level.
            const int first = top->GetKind() >= 2 && top->GetKind() <= 4 ? 1 : 0;
            for (int level = first; !rank.empty(); ++level) {
                levels[level] += int(rank.size());
                std::vector<XPtr<XChPosition>> below;
                for (const XPtr<XChPosition> &box : rank) {
                    XPtr<XIterator> children;
                    XPtr<XObj> child;
                    if (box->GetChildren(&children) && children)
                        while (children->Next(child))
                            if (XPtr<XChPosition> each{child.Get()})
                                below.push_back(each);
                }
                rank = std::move(below);
            }
        }
        if (written && (style || styler)) {
            CDoingScope step(project.Get());
            XPropAuto<CSplitStyleProp> split(CSplitStyle::mSplitKind | CSplitStyle::mCriterion);
            if (style) {
                split.m_splitKind = style->first;
                split.m_criterion = style->second;
            }
            if (styler)
                styler(split, generator);
            project->ExecuteCommand(XCommand(static_cast<XObj *>(chart), &split));
        }
        if (written && inspect)
            inspect(generator);
        if (marked) {
            XVariant on;
            on.SetBool(true);
            CProjectServices *services = ProjectOf(static_cast<XObj *>(project.Get()));
            written = written && services &&
                      services->Parameters().SetParamValue(CImportedChartPass::kPrepareAsImported,
                                                           0, on);
        }
        written = written && XSaveProjectFile(static_cast<XChProject *>(project.Get()),
                                              path.toStdWString().c_str(), ftCurrentChart,
                                              false) == 0;
    }
    project->ClearHistory(true, true);
    project->Detach();
    return written;
}

TEST(ChartSplit, AMarkedChartIsSplitByItsStoredSplitInOneStep)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    CSplitHost host;
    const QString stepName = QStringLiteral("Insert sub-chart break(s)");
    const auto number = [](std::int32_t value) {
        XVariant out;
        out.SetInt(value);
        return out;
    };
    const auto text = [](const char *value) {
        XVariant out;
        out.SetText(QString::fromLatin1(value));
        return out;
    };
    struct Row
    {
        const char *what;
        std::optional<std::pair<std::int32_t, XVariant>> style;
        bool marked;
        std::vector<int> brokenLevels; ///< the levels whose every box starts a sub-chart
    };
    const Row rows[] = {
        {"every 3 levels", std::pair{std::int32_t(skEveryLevels), number(3)}, true, {3, 5, 7}},
        {"levels 4, 2 and 4 listed", std::pair{std::int32_t(skListedLevels), text("4;2,4")}, true,
         {2, 4}},
        {"the blank style", std::nullopt, true, {}},
        {"every level from 1: no level", std::pair{std::int32_t(skEveryLevels), number(1)}, true,
         {}},
        {"not marked", std::pair{std::int32_t(skEveryLevels), number(3)}, false, {}},
    };
    int index = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const QString chart = folder.filePath(QStringLiteral("split%1.ztx").arg(++index));
        std::map<int, int> levels;
        ASSERT_TRUE(writeSplitChart(host, chart, row.style, row.marked, levels));
        int breaks = 0;
        for (int level : row.brokenLevels)
            breaks += levels[level];
        if (!row.brokenLevels.empty()) {
            ASSERT_GT(breaks, 1) << "the organisation reaches the levels split";
        }
        const QString saved = folder.filePath(QStringLiteral("saved%1.ztx").arg(index));
        {
            CZentrelDoc document(&host);
            ASSERT_TRUE(document.OnOpenDocument(chart.toStdWString().c_str()));
            XProject *project = document.GetProject();
            EXPECT_EQ(subChartsOf(project), 1 + breaks);
            EXPECT_EQ(stepsNamed(project, stepName), breaks > 0 ? 1 : 0);
            EXPECT_FALSE(document.IsModified()) << "a prepared chart counts as unchanged";
            ASSERT_TRUE(document.OnSaveDocument(saved.toStdWString().c_str()));
            if (breaks > 0) {
                // One undo takes every break back.
                auto *own = dynamic_cast<CProject *>(project);
                ASSERT_NE(own, nullptr);
                for (int undo = 0; undo < 4 && subChartsOf(project) == 1 + breaks; ++undo)
                    own->UndoRedo(-1);
                EXPECT_EQ(subChartsOf(project), 1) << "the undo that took a break took them all";
            }
            document.OnCloseDocument();
        }
        // Opened again, the chart is not split again.
        CZentrelDoc again(&host);
        ASSERT_TRUE(again.OnOpenDocument(saved.toStdWString().c_str()));
        EXPECT_EQ(subChartsOf(again.GetProject()), 1 + breaks);
        EXPECT_EQ(stepsNamed(again.GetProject(), stepName), 0);
        again.OnCloseDocument();
    }
}

/// The names of the first chart's sub-charts other than its main one.
std::set<QString> splitNames(XProject *project)
{
    std::set<QString> names;
    CChart *chart = firstChart(project);
    XPtr<XIterator> list;
    if (chart)
        chart->GetSubCharts(&list);
    XPtr<XChSubChart> main;
    if (chart)
        chart->GetChartSubChart(&main);
    XPtr<XObj> each;
    while (list && list->Next(each)) {
        auto *subChart = dynamic_cast<XChSubChart *>(each.Get());
        QString name;
        if (subChart && subChart != main.Get() && subChart->GetSubChartName(&name))
            names.insert(name);
    }
    return names;
}

TEST(ChartSplit, WhereAFieldChangesEveryBoxWhoseValueDiffersFromItsManagersStartsANamedSubChart)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    CSplitHost host;
    const QString chart = folder.filePath(QStringLiteral("departments.ztx"));
    std::map<int, int> levels;
    // Split where the department changes, each new sub-chart named by the box's department.
    const CStyler byDepartment = [](CSplitStyle &style, COrgGenerator &generator) {
        XObj *department = static_cast<XObj *>(
            generator.Fields().Fields()[COrgFields::designedDepartmentField]);
        style.m_members |= CSplitStyle::mNameField;
        style.m_splitKind = skFieldValues;
        style.m_criterion.SetObject(department);
        style.m_nameField = XPtr<XObj>(department);
    };
    int changes = 0;
    std::set<QString> departments;
    const auto inspect = [&](COrgGenerator &generator) {
        XChFieldDef *department =
            generator.Fields().Fields()[COrgFields::designedDepartmentField];
        const auto text = [department](XChPosition *box) {
            XVariant scratch;
            const XVariant *value = box_field_value::StoredValueOf(box, department, scratch);
            return value && value->GetKind() == xvText ? value->GetText() : QString();
        };
        for (CPosition *box : generator.Boxes()) {
            XPtr<XChPosition> manager;
            if (!box->GetParent(&manager) || !manager)
                continue;
            const QString own = text(box);
            if (!own.isEmpty() && !text(manager.Get()).isEmpty() && own != text(manager.Get())) {
                ++changes;
                departments.insert(own);
            }
        }
    };
    ASSERT_TRUE(writeSplitChart(host, chart, std::nullopt, true, levels, byDepartment, inspect));
    ASSERT_GT(changes, 1) << "the organisation has departments under other departments";
    CZentrelDoc document(&host);
    ASSERT_TRUE(document.OnOpenDocument(chart.toStdWString().c_str()));
    EXPECT_EQ(subChartsOf(document.GetProject()), 1 + changes);
    EXPECT_EQ(stepsNamed(document.GetProject(), QStringLiteral("Insert sub-chart break(s)")), 1);
    EXPECT_EQ(splitNames(document.GetProject()), departments)
        << "each new sub-chart is named by its top box's department";
    document.OnCloseDocument();
}

} // namespace kvx::test::ChartSplitTest
