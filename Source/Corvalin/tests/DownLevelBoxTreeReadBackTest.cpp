// A box tree written by the down-level writer and read back: through the readers of older
// chart bodies, after a down-level save reopened, compared on what the layout holds, and the
// layouts the boxes name converted once a save.

#include "ChartFileFixture.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/ChartDownLevel/DownLevelBoxRecords.h"
#include "Corvalin/ChartDownLevel/DownLevelBoxTree.h"
#include "Corvalin/ChartDownLevel/DownLevelSaveModel.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "DownLevelBoxTreeFixture.h"
#include "OrgGenerator.h"
#include "ProjectComparer.h"
#include "Smorvale/ColourTable/ZT4SEColor.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XCommand.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kvx::test::DownLevelBoxTreeReadBackTest {

using namespace chart_file;
using namespace DownLevelBoxTreeFixture;

TEST_F(DownLevelBoxTree, AWrittenTreeReadsBackAsTheSameTree)
{
    for (COrgGenerator::EShape treeShape :
         {COrgGenerator::EShape::Organisation, COrgGenerator::EShape::Chain,
          COrgGenerator::EShape::Flat}) {
        // The organisation is large enough to have assistants and co-workers.
        const bool organisation = treeShape == COrgGenerator::EShape::Organisation;
        COrgGenerator &org = generate(organisation ? 400 : 120, treeShape);
        CSubChart *subChart = mainSubChartOf(org);
        ASSERT_NE(subChart, nullptr);
        XPtr<XChPosition> top;
        ASSERT_TRUE(subChart->GetTopPosition(&top));
        const std::string original = treeBelow(top.Get());
        if (treeShape == COrgGenerator::EShape::Organisation) {
            ASSERT_NE(original.find('a'), std::string::npos) << "the tree has assistants";
        }
        const QByteArray group = marker(0x4006) + written(*subChart) + marker(0x6006);

        readBack = emptyProject(host);
        ASSERT_EQ(readInto(host, *readBack, stream(documentRecords(group))), prOk);
        auto *readSubChart = dynamic_cast<CSubChart *>(readBack->Document().OwnSubChart());
        ASSERT_NE(readSubChart, nullptr);
        XPtr<XChPosition> readTop;
        ASSERT_TRUE(readSubChart->GetTopPosition(&readTop));
        EXPECT_EQ(treeBelow(readTop.Get()), original) << "tree shape " << int(treeShape);
        readBack->ClearHistory(true, true);
        readBack.Release();
    }
}

TEST_F(DownLevelBoxTree, ADownLevelSaveReopensWithTheSameTree)
{
    COrgGenerator &org = generate(400);
    CSubChart *subChart = mainSubChartOf(org);
    ASSERT_NE(subChart, nullptr);
    // The document shows that sub-chart: it is the one a save writes.
    project->ExchAttr(-68, static_cast<CDataUnknown *>(subChart), ciSubChart);
    XPtr<XChPosition> top;
    ASSERT_TRUE(subChart->GetTopPosition(&top));
    const std::string original = treeBelow(top.Get());

    const QByteArray bytes = saved(*project, 1);
    ASSERT_FALSE(bytes.isEmpty());
    readBack = emptyProject(host);
    ASSERT_EQ(readInto(host, *readBack, bytes), prOk);
    auto *readSubChart = dynamic_cast<CSubChart *>(readBack->Document().OwnSubChart());
    ASSERT_NE(readSubChart, nullptr);
    XPtr<XChPosition> readTop;
    ASSERT_TRUE(readSubChart->GetTopPosition(&readTop));
    EXPECT_EQ(treeBelow(readTop.Get()), original);

    EXPECT_EQ(countLinks(bytes), ZTX::CDownLevelBoxTree::CountBoxNumbers(*subChart))
        << "one link per box number";
}

TEST_F(DownLevelBoxTree, ADownLevelRoundTripComparesEqualOnWhatTheLayoutHolds)
{
    // A project read from a down-level file holds what the layout holds, no more: saved
    // down-level again and read back, it compares equal object for object, but for the
    // version dates a read gives the project, and the third file is the second byte for byte.
    COrgGenerator &org = generate(60, COrgGenerator::EShape::Organisation, true);
    CSubChart *subChart = mainSubChartOf(org);
    ASSERT_NE(subChart, nullptr);
    project->ExchAttr(-68, static_cast<CDataUnknown *>(subChart), ciSubChart);
    XPropAuto<CBoxStyleProp> fill(CBoxStyle::mBackground);
    fill.m_background.SetType(bkGradient);
    fill.m_background.m_color = sm::rgb(255, 0, 0);
    fill.m_background.m_secondColor = sm::rgb(255, 255, 255);
    project->ExecuteCommand(
        XCommand::ForValue(static_cast<XChPosition *>(org.Boxes().at(2)), &fill));

    readBack = emptyProject(host);
    ASSERT_EQ(readInto(host, *readBack, saved(*project, 1)), prOk);
    const QByteArray second = saved(*readBack, 1);
    Host again;
    XPtr<CProject> twice = emptyProject(again);
    ASSERT_TRUE(twice);
    ASSERT_EQ(readInto(again, *twice, second), prOk);
    EXPECT_EQ(saved(*twice, 1), second);

    CComparerDrops dates;
    for (int tag : {56, 72, 88})
        dates.fields.emplace_back(ciProject, tag);
    const std::vector<std::string> differences =
        CProjectComparer::Differences(*readBack, *twice, dates, 10);
    EXPECT_TRUE(differences.empty()) << differences.front();
    // Without the drops the dates do differ: the comparison sees the projects' fields.
    EXPECT_FALSE(CProjectComparer::Differences(*readBack, *twice).empty());
    twice->ClearHistory(true, true);
}

TEST_F(DownLevelBoxTree, BoxesNameTheLayoutTheyShowConvertedOncePerSave)
{
    COrgGenerator &org = generate(40);
    CSubChart *subChart = mainSubChartOf(org);
    ASSERT_NE(subChart, nullptr);
    project->ExchAttr(-68, static_cast<CDataUnknown *>(subChart), ciSubChart);
    // The host converts a layout into one that shows the surname.
    XChFieldDef *surname = org.Fields().Fields().at(COrgFields::surnameField);
    host.backing.convert = [surname](kvxls::ILSBoxLayout *layout5, kvxl6::ILSBoxLayout *,
                                     bool toVersion6) {
        if (!toVersion6 && layout5)
            layout5->AddField(surname);
    };
    // Two boxes are given one version-6 layout, as the format command gives it; the others
    // show none.
    XPtr<CDataUnknown> made = project->Creation().MakeTopLevel(ciBoxLayout6, -1);
    ASSERT_TRUE(made);
    XPropAuto<CL6PosStyleProp> style(CL6PosStyle::mBoxLayout);
    style.m_boxLayout =
        XPtr<kvxl6::ILSBoxLayout>(static_cast<XObj *>(static_cast<XObject *>(made.Get())));
    ASSERT_TRUE(style.m_boxLayout);
    std::vector<XChPosition *> shown = {org.Boxes().at(1), org.Boxes().at(2)};
    for (XChPosition *box : shown)
        project->ExecuteCommand(XCommand::ForValue(static_cast<XObj *>(box), &style));
    for (XChPosition *box : shown) {
        XPtr<kvxl6::ILSBoxLayout> layout;
        ASSERT_TRUE(dynamic_cast<CPosition *>(box)->GetBoxLayout(&layout, false));
    }
    const std::size_t before = host.backing.conversions.size();
    const QByteArray bytes = saved(*project, 1);
    host.backing.convert = nullptr;
    std::size_t converted = 0;
    for (std::size_t i = before; i < host.backing.conversions.size(); ++i)
        converted += host.backing.conversions[i].toVersion6 ? 0 : 1;

    std::vector<QByteArray> programs;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> boxes; // link kind, layout number
    for (const Record &record : ChartFile(bytes).records) {
        if (record.tag == 0x0023)
            programs.push_back(record.data);
        else if (record.tag == 0x0051)
            boxes.emplace_back(wordAt(record.data, 2), wordAt(record.data, 32));
    }
    ASSERT_EQ(programs.size(), 1u) << "the one layout the boxes show";
    EXPECT_EQ(converted, 1u) << "converted once for both boxes";
    const std::vector<XPtr<XObj>> fields = ZTX::DownLevelFieldDefsOf(*project);
    int number = -1;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].Get() == static_cast<XObj *>(surname))
            number = int(i);
    ASSERT_GE(number, 0);
    for (const QByteArray &program : programs) {
        ASSERT_GT(program.size(), 10);
        EXPECT_NE(program.mid(10).indexOf(QByteArray("\x01") + char(number)), -1)
            << "the program shows the surname";
    }
    int naming = 0;
    for (const auto &[kind, layout] : boxes) {
        EXPECT_TRUE(layout == 0 || layout == 0xFFFF) << layout;
        naming += layout == 0 ? 1 : 0;
        if (kind == ZTX::CDownLevelBoxRecords::lkGroupOwned) {
            EXPECT_EQ(layout, 0xFFFF) << "an assistant group names no layout";
        }
    }
    EXPECT_EQ(naming, 2) << "the two boxes name layout 0, the others none";

    // Read back, every box gets the layout it names converted back by the host.
    readBack = emptyProject(host);
    const std::size_t beforeRead = host.backing.conversions.size();
    ASSERT_EQ(readInto(host, *readBack, bytes), prOk);
    std::size_t back = 0;
    for (std::size_t i = beforeRead; i < host.backing.conversions.size(); ++i)
        back += host.backing.conversions[i].toVersion6 ? 1 : 0;
    EXPECT_GT(back, 0u);
}

} // namespace kvx::test::DownLevelBoxTreeReadBackTest
