// The hidden flag and the arrow ends a layout writes into a box's connectors (through the
// direct setters, on the connector as the box implies it or on its object) are stored with
// them; a read takes back the line kind of the flag word, and with it the hidden flag, but
// never the arrow ends: they are the next layout's. A connector whose stored word differs
// from a new one's only in the arrow ends, or in a hidden flag the box has room for, stays
// implied, the box keeping the flag; any other becomes an object. Every connector read
// answers what it answers when the read makes every connector an object first, and the
// stream written again is the one read with the arrow ends cleared.

#include "ChartFileFixture.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Connectors/Connector.h"
#include "Corvalin/Connectors/ConnectorRef.h"
#include "Corvalin/Copy/FullCopy.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/ObjectStream/LoadBuffer.h"
#include "Corvalin/ObjectStream/LoadStorage.h"
#include "Corvalin/ObjectStream/ObjectStreamDecoder.h"
#include "Corvalin/Position/PositionConnectors.h"
#include "ObjectStreamBytes.h"
#include "ProjectBoxes.h"
#include "Smorvale/Model/XChConnector.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

namespace kvx::test::ConnectorFlagsReadTest {

/// The connector `id` of `box` as a layout reaches it: the object, or the box's implied one.
CConnectorRef LaidOutRef(CPosition &box, int id)
{
    if (CPositionConnectors::Implies(box, id))
        return CConnectorRef::Implied(box, id);
    return CConnectorRef::OfPart(CPositionConnectors::Made(box, id));
}

/// The flag word of connector `id` of `box`, asked for as an object (a find makes it).
std::uint32_t FlagWordOf(CPosition &box, int id)
{
    XPtr<XObj> found;
    if (!box.FindConnector(id, &found) || !found)
        return 0;
    auto *made = dynamic_cast<COnnector *>(found->AsDataUnknown());
    return made ? made->Flags() : 0;
}

/// A read that finds every connector as an object (a find makes it) before its records come,
/// so that each record goes to a connector's object, as every one did before boxes went on
/// implying the connectors stored as new ones.
class CEveryConnectorFound final : public QY5::CLoadStorage
{
public:
    using CLoadStorage::CLoadStorage;
    bool BeginObject(int classId, int id, bool nested) override
    {
        if (nested && classId == ciConnector) {
            endReading(); // objects are made outside the reading scope
            if (CDataUnknown *open = Current(); open && open->AsBox()) {
                XPtr<XObj> found;
                open->AsBox()->FindConnector(id, &found);
            }
        }
        return CLoadStorage::BeginObject(classId, id, nested);
    }
};

int ReadFindingEveryConnector(CProject &project, const QByteArray &bytes)
{
    project.BeginBatch();
    project.Clear();
    int result = -1;
    {
        XPtr<QY5::CLoadStorage> storage;
        storage.Assign(new CEveryConnectorFound(&project));
        QY5::CLoadBuffer buffer;
        buffer.SetBlock(bytes);
        result = QY5::DecodeObjectStream(buffer, *storage);
    }
    project.EndBatch();
    return result;
}

/// How many connectors the boxes hold as objects.
int MadeCount(const std::vector<CPosition *> &boxes)
{
    int made = 0;
    for (CPosition *box : boxes)
        made += CPositionConnectors::CountOf(*box) - CPositionConnectors::ImpliedCount(*box);
    return made;
}

TEST(ConnectorFlagsRead, AReadTakesTheHiddenFlagAndLeavesTheArrowEndsToTheLayout)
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
        {"an object with both arrows, id 6", 6, false, true, true, true, true},
        {"the first arrow, id 1", 1, false, true, false, false, true},
        {"both arrows, id 0", 0, false, true, true, false, true},
        {"the second arrow, id 3", 3, false, false, true, false, true},
        {"hidden and the first arrow, id 2", 2, true, true, false, true, true},
        {"hidden, id 4: no room in the box", 4, true, false, false, false, false},
        {"hidden with both arrows, id 5: no room", 5, true, true, true, false, false},
    };
    Host host;
    XPtr<CProject> source = NewProject(host, true);
    ASSERT_TRUE(source);
    auto generator = std::make_unique<COrgGenerator>(*source, 20);
    ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
    const std::vector<CPosition *> boxes = BoxesOf(*source);
    ASSERT_GT(boxes.size(), std::size(rows) + 2);
    // Row r writes into a box of its own (the third box on: the first ones are the tops).
    for (std::size_t r = 0; r < std::size(rows); ++r) {
        const Row &row = rows[r];
        CPosition &box = *boxes.at(r + 2);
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
    // What the read is to give back: the same stream with every arrow end cleared, as the
    // layout clears them. (The bytes after the project record's time of the save.)
    for (CPosition *box : boxes)
        for (int id = 0; id < CPositionConnectors::count; ++id) {
            const CConnectorRef connector = LaidOutRef(*box, id);
            connector.SetArrow1(false);
            connector.SetArrow2(false);
        }
    const QByteArray withoutArrows = object_stream::WrittenStream(*source).mid(64);
    ASSERT_NE(withoutArrows, stream.mid(64)) << "the layout wrote arrow ends";

    XPtr<CProject> read = NewProject(host, false);
    XPtr<CProject> found = NewProject(host, false);
    ASSERT_TRUE(read && found);
    ASSERT_EQ(object_stream::ReadStreamInto(*read, stream), 0);
    ASSERT_EQ(ReadFindingEveryConnector(*found, stream), 0);
    const std::vector<CPosition *> readBoxes = BoxesOf(*read);
    const std::vector<CPosition *> foundBoxes = BoxesOf(*found);
    ASSERT_EQ(readBoxes.size(), boxes.size());
    ASSERT_EQ(foundBoxes.size(), boxes.size());
    EXPECT_EQ(MadeCount(foundBoxes), int(boxes.size()) * CPositionConnectors::count)
        << "the other read makes every connector an object";
    int beyondRoom = 0;
    for (const Row &row : rows)
        beyondRoom += row.impliedAfterRead ? 0 : 1;
    EXPECT_EQ(MadeCount(readBoxes), beyondRoom) << "only those the box has no room for";
    EXPECT_TRUE(object_stream::WrittenStream(*read).mid(64) == withoutArrows)
        << "saved again, the stream read without its arrow ends";
    EXPECT_TRUE(object_stream::WrittenStream(*found).mid(64) == withoutArrows);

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
        EXPECT_EQ(connector.GetArrowFlags(), 0) << "the arrow ends are the layout's";
    }
    // Every connector of every box answers as the one the other read made an object of; asked
    // for as an object, it holds the same flag word (line kind, hidden flag, no arrow end).
    for (std::size_t b = 0; b < boxes.size(); ++b)
        for (int id = 0; id < CPositionConnectors::count; ++id) {
            SCOPED_TRACE(testing::Message() << "box " << b << ", connector " << id);
            const CConnectorRef connector = LaidOutRef(*readBoxes[b], id);
            const CConnectorRef reference = LaidOutRef(*foundBoxes[b], id);
            ASSERT_TRUE(connector && reference);
            EXPECT_EQ(connector.IsHidden(), reference.IsHidden());
            EXPECT_EQ(connector.GetArrowFlags(), reference.GetArrowFlags());
            EXPECT_EQ(FlagWordOf(*readBoxes[b], id), FlagWordOf(*foundBoxes[b], id));
        }
    generator.reset();
    source->ClearHistory(true, true);
    read->ClearHistory(true, true);
    found->ClearHistory(true, true);
}

} // namespace kvx::test::ConnectorFlagsReadTest
