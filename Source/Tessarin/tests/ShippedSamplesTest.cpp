// The sample charts the build makes and ships, opened by the engine as the program opens a
// chart file and measured by the chart library: each holds its organisation (its records, the
// company's branches on sub-charts of their own, its assistants and co-managers, one chart per
// branch style), and every box of every sub-chart is measured with its layout and a field
// element for its name, title and department.

#include "Corvalin/Boundary/ProjectInfoEntries.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Corvalin/Project/ProjectWalks.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/tests/support/OrgDesign.h"
#include "Platform/Paths/AppPaths.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/BoxContent/ZTBoxElement.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace kvx::test::ShippedSamplesTest {

constexpr int fieldElement = 0x40000;

QString samplesFolder()
{
    return zt::platform::dataFolder() + QStringLiteral("samples");
}

/// Holds a project the engine opened and lets it go at the end.
struct COpened
{
    XPtr<XProject> held;
    CProject *project = nullptr;
    explicit COpened(const QString &file)
    {
        XProject *read = nullptr;
        const std::wstring path = file.toStdWString();
        result = XOpenProjectFile(&read, &COrgDesign::Host(), path.c_str(), 0, -1);
        held.Attach(read);
        project = held ? dynamic_cast<CProject *>(held->AsDataUnknown()) : nullptr;
    }
    ~COpened()
    {
        if (project)
            project->ClearHistory(true, true);
    }
    COpened(const COpened &) = delete;
    COpened &operator=(const COpened &) = delete;
    int result = -1;
};

/// What one chart of a sample holds and how the chart library measures it.
struct SChartCount
{
    QString name;
    std::set<int> records;
    int assistants = 0;
    int coManaged = 0;
    std::set<std::int32_t> managerStyles;
    int subCharts = 0;    ///< besides the main one
    int drawnBoxes = 0;   ///< record boxes over every sub-chart
    std::set<int> drawnRecords;
    int boxesWithout = 0; ///< drawn boxes of no layout or fewer than three field elements
    int continuedDrawn = 0; ///< boxes a sub-chart continues drawn in that sub-chart
};

SChartCount countChart(CChart &chart)
{
    SChartCount count;
    XVariant name;
    chart.GetDisplayName(name);
    count.name = name.GetText();
    // Each sub-chart with the box whose branch it continues (none for the main one).
    std::vector<std::pair<XPtr<XChSubChart>, CPosition *>> subCharts;
    XPtr<XChSubChart> main;
    if (chart.GetChartSubChart(&main) && main)
        subCharts.emplace_back(main, nullptr);
    struct SWalk
    {
        SChartCount *count;
        std::vector<std::pair<XPtr<XChSubChart>, CPosition *>> *subCharts;
    } walk{&count, &subCharts};
    chart.ForEachOwnBox(
        [](CPosition &box, void *data) {
            auto &into = *static_cast<SWalk *>(data);
            if (box.IsRecordBox() && box.Record())
                into.count->records.insert(box.Record()->GetId());
            into.count->assistants += box.GetKind() == CPosition::pkAssistantBox ? 1 : 0;
            into.count->coManaged += box.GetKind() == CPosition::pkCoManaged ? 1 : 0;
            if (box.GetKind() == CPosition::pkSubordinate && !box.Children().empty())
                into.count->managerStyles.insert(box.BranchStyle());
            XPtr<XChSubChart> linked;
            if ((box.Flags() & CPosition::pfOwnSubChart) && box.GetLinkedSubChart(&linked) &&
                linked)
                into.subCharts->emplace_back(linked, &box);
        },
        &walk, false, false);
    count.subCharts = int(subCharts.size()) - 1;
    for (const auto &[subChart, continued] : subCharts) {
        CTessarin shown(subChart.Get());
        shown.Init();
        CZTBoxList boxes;
        shown.GetBoxList(&boxes, 0);
        for (CZTBox *box : boxes) {
            auto *position = dynamic_cast<CPosition *>(box->GetRecord());
            // The co-manager box stands for its co-managers and shows no fields of its own.
            // The box a sub-chart continues is drawn in both views, at the top of its own.
            if (!position || !position->IsRecordBox())
                continue;
            count.continuedDrawn += continued && position->Record() == continued->Record();
            ++count.drawnBoxes;
            count.drawnRecords.insert(position->Record()->GetId());
            CZTBoxLayoutInfo *info = box->GetBoxLayoutInfo();
            int fields = 0;
            if (info && info->GetXBoxLayout())
                for (CZTBoxElement *element : info->GetElementList())
                    fields += element->GetType() == fieldElement ? 1 : 0;
            count.boxesWithout += fields >= 3 ? 0 : 1;
        }
    }
    return count;
}

std::vector<SChartCount> countCharts(CProject &project)
{
    std::vector<SChartCount> counts;
    project.Walks().ForEachChart(
        [](XChart *chart, void *data) {
            if (CChart *own = CChart::Of(chart))
                static_cast<std::vector<SChartCount> *>(data)->push_back(countChart(*own));
        },
        &counts);
    return counts;
}

TEST(ShippedSamples, TheBuildShipsTheSamplesAndEachIsMarkedForTheWelcomePage)
{
    QDir folder(samplesFolder());
    const QStringList files = folder.entryList({QStringLiteral("*.ztx")}, QDir::Files, QDir::Name);
    EXPECT_EQ(files, (QStringList{QStringLiteral("BranchStyles.ztx"),
                                  QStringLiteral("Company.ztx"), QStringLiteral("Team.ztx")}));
    for (const QString &name : files) {
        CProjectFileInfo info;
        const std::wstring path = folder.absoluteFilePath(name).toStdWString();
        ASSERT_EQ(XGetProjectFileInfo(&info, path.c_str(), CProjectFileInfo::frSummaryTexts), 0)
            << name.toStdString();
        EXPECT_TRUE(info.texts[4].contains(QLatin1String("example10"))) << name.toStdString();
    }
}

TEST(ShippedSamples, EverySampleOpensWithItsOrganisationAndEveryBoxDrawnWithItsFields)
{
    const struct
    {
        const char *file;
        int charts;
        int records; ///< in every chart
        bool subCharts, assistants, coManagers;
    } samples[] = {
        {"Team.ztx", 1, 15, false, false, false},
        {"Company.ztx", 1, 300, true, true, true},
        {"BranchStyles.ztx", 9, 24, false, false, false},
    };
    for (const auto &sample : samples) {
        SCOPED_TRACE(sample.file);
        COpened opened(samplesFolder() + u'/' + QLatin1String(sample.file));
        ASSERT_EQ(opened.result, 0);
        ASSERT_NE(opened.project, nullptr);
        const std::vector<SChartCount> charts = countCharts(*opened.project);
        ASSERT_EQ(int(charts.size()), sample.charts);
        std::set<std::int32_t> stylesOfCharts;
        for (const SChartCount &chart : charts) {
            SCOPED_TRACE(chart.name.toStdString());
            EXPECT_EQ(int(chart.records.size()), sample.records);
            EXPECT_EQ(chart.drawnRecords, chart.records) << "every record drawn";
            EXPECT_EQ(chart.boxesWithout, 0) << "of " << chart.drawnBoxes << " boxes";
            EXPECT_EQ(chart.subCharts > 0, sample.subCharts) << chart.subCharts;
            EXPECT_EQ(chart.continuedDrawn, chart.subCharts) << "each at the top of its own";
            EXPECT_TRUE(!sample.assistants || chart.assistants > 0) << chart.assistants;
            EXPECT_TRUE(!sample.coManagers || chart.coManaged >= 2) << chart.coManaged;
            if (sample.charts > 1) {
                EXPECT_EQ(chart.managerStyles.size(), 1u) << "one branch style a chart";
                stylesOfCharts.insert(chart.managerStyles.begin(), chart.managerStyles.end());
            }
        }
        if (sample.charts > 1) {
            EXPECT_EQ(int(stylesOfCharts.size()), sample.charts) << "each chart its own style";
        }
    }
}

} // namespace kvx::test::ShippedSamplesTest
