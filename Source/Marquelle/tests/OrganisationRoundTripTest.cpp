// Whole organisations written as chart documents and read back into new projects: the boxes,
// assistants and co-workers, persons and every field value come back equal, compared object
// by object with the comparer that pairs objects by their place in the walk (a read numbers
// every object anew). What the document does not carry is named in OrganisationComparing.h,
// one entry a member.
#include "OrganisationComparing.h"
#include "OrganisationSupport.h"
#include "ZtmlTestSupport.h"

#include "Corvalin/ChartDownLevel/DownLevelSaveModel.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FieldValueText.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Named/DataTNamed.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/tests/BoxDesignRecorder.h"
#include "OrgGenerator.h"
#include "Marquelle/Writer/DeepHierarchy.h"
#include "Marquelle/Writer/HierarchyWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace OrganisationRoundTripTest {

using namespace ZTML::test;
using kvx::test::COrgGenerator;
using kvx::test::CProjectComparer;

std::string joined(const std::vector<std::string> &lines)
{
    std::string out;
    for (const std::string &line : lines)
        out += line + "\n";
    return out;
}

/// The differences between an organisation and what its document reads back as (its
/// sub-charts compared too when `withSubCharts`).
std::vector<std::string> roundTrip(Organisation &org, QByteArray *written = nullptr,
                                   bool withSubCharts = false)
{
    int result = -1;
    const QByteArray bytes = WrittenDocument(*org.project, &result);
    if (result != 0)
        return {"written with " + std::to_string(result)};
    if (written)
        *written = bytes;
    ReadBack back;
    const int read = ReadInto(*back.project, bytes);
    if (read != 0)
        return {"read with " + std::to_string(read)};
    const std::vector<kvx::CFieldDef *> &fields = org.generator->Fields().Fields();
    if (withSubCharts)
        return CProjectComparer::Differences(*org.project, *back.project, SubChartDrops(),
                                             SubChartPairing(fields), 20);
    return CProjectComparer::Differences(*org.project, *back.project, OrganisationDrops(),
                                         OrganisationPairing(fields), 20);
}

TEST(OrganisationRoundTrip, GeneratedOrganisationsOfEveryShapeComeBackEqual)
{
    struct Row
    {
        const char *name;
        COrgGenerator::EShape shape;
        int boxes;
    };
    const Row rows[] = {
        {"organisation", COrgGenerator::EShape::Organisation, 10000},
        {"chain", COrgGenerator::EShape::Chain, 10000},
        {"flat", COrgGenerator::EShape::Flat, 10000},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Organisation org(row.boxes, row.shape);
        ASSERT_TRUE(org.built);
        if (row.shape == COrgGenerator::EShape::Organisation) {
            ASSERT_GT(org.generator->AssistantCount() * org.generator->CoWorkerCount(), 0);
        }
        const std::vector<std::string> differences = roundTrip(org);
        EXPECT_TRUE(differences.empty()) << joined(differences);
    }
}

TEST(OrganisationRoundTrip, AThousandDeepChainComesBackEqualAndItsDocumentIsValid)
{
    Organisation org(1000, COrgGenerator::EShape::Chain);
    ASSERT_TRUE(org.built);
    QByteArray bytes;
    const std::vector<std::string> differences = roundTrip(org, &bytes);
    EXPECT_TRUE(differences.empty()) << joined(differences);
    QString lint;
    EXPECT_TRUE(PassesXmllint(bytes, &lint)) << lint.toStdString();
    // Every box is one position more deeply nested than the one above it.
    EXPECT_EQ(bytes.count("<ztml:position "), 1000);
    EXPECT_EQ(bytes.count("<ztml:person "), 1000);
}

TEST(OrganisationRoundTrip, TheDocumentWrittenTwiceIsTheSameAndValid)
{
    Organisation org(2000, COrgGenerator::EShape::Organisation);
    ASSERT_TRUE(org.built);
    int first = -1;
    int second = -1;
    const QByteArray once = WrittenDocument(*org.project, &first);
    const QByteArray twice = WrittenDocument(*org.project, &second);
    ASSERT_EQ(first, 0);
    ASSERT_EQ(second, 0);
    EXPECT_EQ(once, twice);
    QString lint;
    EXPECT_TRUE(PassesXmllint(once, &lint)) << lint.toStdString();
    // One person per position, numbered with it, groups sharing the numbering.
    EXPECT_EQ(once.count("<ztml:person "), once.count("<ztml:position "));
    EXPECT_TRUE(once.contains("<ztml:group id=\"Record_2\" type=\"assistants\"") ||
                once.contains("<ztml:position personRef=\"person_2\" id=\"Record_2\""));
}

// The deepest hierarchy a document carries is the one the reader parses and validates whole;
// a deeper one is refused before the save, and the writer hands out nothing for it.
TEST(OrganisationRoundTrip, AHierarchyDeeperThanADocumentCarriesIsRefusedBeforeTheSave)
{
    struct Row
    {
        int boxes;
        bool refused;
    };
    for (const Row row : {Row{1000, false}, Row{ZT4::CHierarchyWriter::MaxDepth + 1, true}}) {
        SCOPED_TRACE(row.boxes);
        Organisation org(row.boxes, COrgGenerator::EShape::Chain, false);
        ASSERT_TRUE(org.built);
        kvx::XObj *holder = static_cast<kvx::XObj *>(ZTX::DownLevelSubChartOf(org.project.Get()));
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(ZT4::CHierarchyWriter::DeepestLevel(*ZTX::DownLevelSubChartOf(org.project.Get())),
                  row.boxes);
        std::vector<kvx::XPtr<kvx::XObj>> errors;
        const std::vector<int> kinds = SaveErrorKinds(*org.project, &errors);
        const bool deep = std::count(kinds.begin(), kinds.end(), ZT4::EDeepHierarchy::kind) == 1;
        EXPECT_EQ(deep, row.refused);
        if (!row.refused)
            continue;
        for (const kvx::XPtr<kvx::XObj> &error : errors) {
            if (auto *found = dynamic_cast<ZT4::EDeepHierarchy *>(error.Get())) {
                EXPECT_EQ(found->Depth(), row.boxes);
            }
        }
        kvx::XPtr<KeepingSink> sink;
        sink.Assign(new KeepingSink);
        kvx::XPtr<ZT4::CWriter> writer;
        writer.Assign(new ZT4::CWriter(sink.Get()));
        EXPECT_EQ(writer->WriteProject(org.project.Get()), 153);
        EXPECT_EQ(sink->writes, 0);
    }
}

// Sub-charts broken off at boxes: each box that starts one holds the sub-chart's boxes in its
// document element, and the read breaks the sub-chart off at the same box again; the
// sub-charts compare equal with the boxes.
TEST(OrganisationRoundTrip, SubChartsBrokenOffAtBoxesComeBackEqual)
{
    Organisation org(10000, COrgGenerator::EShape::Organisation);
    ASSERT_TRUE(org.built);
    // Three managers of the second level break their branches off, as the user's command does.
    int broken = 0;
    for (kvx::CPosition *box : org.generator->Boxes()) {
        if (broken == 3)
            break;
        if (box->Children().size() < 3 || box == org.generator->Boxes().front())
            continue;
        kvx::XPtr<kvx::XChSubChart> made;
        {
            kvx::CDoingScope step(org.project.Get());
            box->CreateSubChart(&made, true);
        }
        ASSERT_TRUE(made);
        ++broken;
    }
    org.project->ClearHistory(true, true);
    QByteArray bytes;
    const std::vector<std::string> differences = roundTrip(org, &bytes, true);
    EXPECT_TRUE(differences.empty()) << joined(differences);
    EXPECT_EQ(bytes.count("breakAt=\"true\""), 3);

    EXPECT_EQ(bytes.count("<ztml:person "), 10000);
}

// The boxes read take the designs of their chart's levels: the set-up of the box designs runs
// once, over the sub-chart the read filled, with no chart, no field assigner and no flag.
TEST(OrganisationRoundTrip, TheBoxesReadTakeTheirChartsDesignsOnce)
{
    Organisation org(200, COrgGenerator::EShape::Organisation);
    ASSERT_TRUE(org.built);
    int result = -1;
    const QByteArray bytes = WrittenDocument(*org.project, &result);
    ASSERT_EQ(result, 0);
    ReadBack back;
    kvx::test::box_design_recorder::BoxDesignRecorder recorder;
    ASSERT_EQ(ReadInto(*back.project, bytes), 0);
    ASSERT_EQ(recorder.calls.size(), 1u);
    const auto &call = recorder.calls.front();
    // The sub-chart the boxes were built in.
    auto *filled = dynamic_cast<kvx::CSubChart *>(call.subChart);
    ASSERT_NE(filled, nullptr);
    ASSERT_NE(filled->GetLayoutRoot(), nullptr);
    EXPECT_FALSE(filled->GetLayoutRoot()->Children().empty());
    EXPECT_EQ(call.chart, nullptr);
    EXPECT_EQ(call.assigner, nullptr);
    EXPECT_FALSE(call.flag);
}

} // namespace OrganisationRoundTripTest
