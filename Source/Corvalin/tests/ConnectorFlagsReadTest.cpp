// The hidden flag and the arrow ends a layout writes into a box's connectors (through the
// direct setters, on the connector as the box implies it or on its object) are read back from
// the stored form: a connector whose flags the box has room for stays implied, the box keeping
// them; any other becomes an object holding them. Either way the stream written again is the
// one read.

#include "ChartFileFixture.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Connectors/Connector.h"
#include "Corvalin/Connectors/ConnectorRef.h"
#include "Corvalin/Copy/FullCopy.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/PositionConnectors.h"
#include "ObjectStreamBytes.h"
#include "Smorvale/Model/XChConnector.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <vector>

namespace kvx::test::ConnectorFlagsReadTest {

/// Every box of every chart of `project`, chart by chart.
std::vector<CPosition *> BoxesOf(CProject &project)
{
    std::vector<CPosition *> boxes;
    for (const XPtr<CDataUnknown> &scenario : ChildObjectsOf(&project, ciScenario))
        for (const XPtr<CDataUnknown> &hierarchy : ChildObjectsOf(scenario.Get(), ciHierarchy))
            for (const XPtr<CDataUnknown> &chart : ChildObjectsOf(hierarchy.Get(), ciChart))
                CChartTree::ForEachBox(
                    COrgGenerator::RootOf(chart.Get()),
                    [&boxes](CPosition &box) { boxes.push_back(&box); }, false, false);
    return boxes;
}

/// The connector `id` of `box` as a layout reaches it: the object, or the box's implied one.
CConnectorRef LaidOutRef(CPosition &box, int id)
{
    if (CPositionConnectors::Implies(box, id))
        return CConnectorRef::Implied(box, id);
    return CConnectorRef::OfPart(CPositionConnectors::Made(box, id));
}

XPtr<CProject> NewProject(chart_file::Host &host, bool withDefaults)
{
    XProject *made = nullptr;
    EXPECT_EQ(XCreateProject(&made, &host.app, withDefaults, nullptr), 0);
    XPtr<CProject> project;
    project.Attach(made ? dynamic_cast<CProject *>(made->AsDataUnknown()) : nullptr);
    return project;
}

TEST(ConnectorFlagsRead, WhatALayoutWroteIsReadBackIntoTheBoxOrTheConnectorsObject)
{
    using namespace chart_file;
    struct Row
    {
        const char *what;
        int id;
        bool hidden;
        bool arrow1;
        bool arrow2;
        bool asObject; ///< the connector was an object when the layout wrote it
        bool impliedAfterRead;
    };
    const Row rows[] = {
        {"hidden, id 0", 0, true, false, false, false, true},
        {"hidden, id 3", 3, true, false, false, false, true},
        {"the second arrow of id 1", 1, false, false, true, false, true},
        {"hidden with the second arrow, id 1", 1, true, false, true, false, true},
        {"an object hidden, id 2", 2, true, false, false, true, true},
        {"hidden, id 4: no room in the box", 4, true, false, false, false, false},
        {"the first arrow, id 1: no room", 1, false, true, false, false, false},
        {"both arrows, id 0: no room", 0, false, true, true, false, false},
        {"the second arrow, id 3: no room", 3, false, false, true, false, false},
        {"hidden and the first arrow, id 2", 2, true, true, false, true, false},
    };
    Host host;
    XPtr<CProject> source = NewProject(host, true);
    ASSERT_TRUE(source);
    auto generator = std::make_unique<COrgGenerator>(*source, 20);
    ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
    const std::vector<CPosition *> boxes = BoxesOf(*source);
    ASSERT_GT(boxes.size(), std::size(rows));
    // Row r writes into a box of its own (the third box on: the first ones are the tops).
    const auto boxOf = [&boxes](std::size_t r) { return boxes.at(r + 2); };
    for (std::size_t r = 0; r < std::size(rows); ++r) {
        const Row &row = rows[r];
        CPosition &box = *boxOf(r);
        if (row.asObject) {
            XPtr<XObj> found;
            ASSERT_TRUE(box.FindConnector(row.id, &found) && found) << row.what;
        }
        const CConnectorRef connector = LaidOutRef(box, row.id);
        ASSERT_TRUE(connector) << row.what;
        connector.SetHidden(row.hidden);
        connector.SetArrow1(row.arrow1);
        connector.SetArrow2(row.arrow2);
    }
    const QByteArray stream = object_stream::WrittenStream(*source);

    XPtr<CProject> read = NewProject(host, false);
    ASSERT_TRUE(read);
    ASSERT_EQ(object_stream::ReadStreamInto(*read, stream), 0);
    const std::vector<CPosition *> readBoxes = BoxesOf(*read);
    ASSERT_EQ(readBoxes.size(), boxes.size());
    for (std::size_t r = 0; r < std::size(rows); ++r) {
        const Row &row = rows[r];
        SCOPED_TRACE(row.what);
        CPosition &box = *readBoxes.at(r + 2);
        EXPECT_EQ(CPositionConnectors::Implies(box, row.id), row.impliedAfterRead);
        EXPECT_EQ(CPositionConnectors::ImpliedCount(box), row.impliedAfterRead ? 7 : 6)
            << "the box's other connectors stay implied";
        const CConnectorRef connector = LaidOutRef(box, row.id);
        ASSERT_TRUE(connector);
        EXPECT_EQ(connector.IsHidden() != 0, row.hidden);
        EXPECT_EQ(connector.GetArrowFlags(), (row.arrow1 ? 0x4 : 0) | (row.arrow2 ? 0x8 : 0));
        // Asked for as an object, it holds them too.
        XPtr<XObj> found;
        ASSERT_TRUE(box.FindConnector(row.id, &found) && found);
        auto *made = dynamic_cast<COnnector *>(found->AsDataUnknown());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->IsHidden() != 0, row.hidden);
        EXPECT_EQ(made->GetArrowFlags(), (row.arrow1 ? 0x4 : 0) | (row.arrow2 ? 0x8 : 0));
    }
    // The bytes after the project record's time of the save.
    EXPECT_TRUE(object_stream::WrittenStream(*read).mid(64) == stream.mid(64));
    generator.reset();
    source->ClearHistory(true, true);
    read->ClearHistory(true, true);
}

} // namespace kvx::test::ConnectorFlagsReadTest
