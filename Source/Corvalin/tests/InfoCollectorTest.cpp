// The information a tracked deletion keeps about the objects it took away: entries written
// with the object writer beside their holders' identities, buffers refused whole when cut or
// of another version, saved ids reserved, and the objects brought back under their holders in
// a reopened chart, in buffer order.

#include "BytesSource.h"
#include "Corvalin/Boundary/ReadFilter.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/ObjectStream/InfoCollector.h"
#include "Corvalin/ObjectStream/ViewerReader.h"
#include "Corvalin/ObjectStream/ViewerWriter.h"
#include "Corvalin/Tracking/TrackInformation.h"
#include "ObjectStreamFixture.h"
#include "TrackingChoicesFixture.h"
#include "ViewerReopen.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx::test::InfoCollectorTest {

class InfoCollectorFixture : public TrackingChoicesFixture
{
protected:
    XPtr<CProject> Reopened()
    {
        return object_stream::ReopenedThroughViewerFile(host, Project());
    }
    static CDataUnknown *Child(CDataUnknown *holder, int classId, int id)
    {
        XPtr<XObj> found;
        if (!holder || !holder->FindChild(classId, id, &found) || !found)
            return nullptr;
        return found->AsDataUnknown();
    }

    object_stream::Host host;
};

struct Calls final : IResurrectHandler
{
    void BeginObject(std::int32_t id, int classId, CDataUnknown *, const QByteArray &) override
    {
        seen.push_back("begin " + std::to_string(classId) + ":" + std::to_string(id));
    }
    void EndObject(std::int32_t id, int classId, CDataUnknown *, const QByteArray &) override
    {
        seen.push_back("end " + std::to_string(classId) + ":" + std::to_string(id));
    }
    std::vector<std::string> seen;
};

TEST(InfoBuffers, NothingSavableGivesTheVersionByteAlone)
{
    CInfoCollector collector;
    EXPECT_FALSE(collector.AddObject(nullptr));
    const QByteArray buffer = collector.WriteAll();
    EXPECT_EQ(buffer, QByteArray(1, '\1'));
    const auto entries = CInfoCollector::ReadEntries(buffer.constData(), buffer.size());
    ASSERT_TRUE(entries);
    EXPECT_TRUE(entries->empty());
}

TEST(InfoBuffers, CutOrForeignBuffersAreRefusedWhole)
{
    // One entry: holder, key (id 5, class -39), three object bytes, no extra bytes.
    QByteArray entry(24, '\0');
    entry += QByteArray("\x05\0\0\0\xd9\xff\xff\xff", 8);
    entry += QByteArray("\x03\0\0\0", 4) + "abc" + QByteArray("\0\0\0\0", 4);
    const QByteArray good = QByteArray(1, '\1') + entry;
    struct Case
    {
        const char *what;
        QByteArray bytes;
        bool read;
    };
    QByteArray past = good;
    past[1 + 32] = '\x30'; // the object bytes claim 48 bytes
    QByteArray negative = good;
    negative[1 + 32 + 4 + 3] = '\xff'; // m = -1: no extra bytes
    negative[1 + 32 + 4 + 4] = '\xff';
    negative[1 + 32 + 4 + 5] = '\xff';
    negative[1 + 32 + 4 + 6] = '\xff';
    const Case cases[] = {
        {"one entry", good, true},
        {"version 2", QByteArray(1, '\2') + entry, false},
        {"version 0xFF", QByteArray(1, '\xff') + entry, false},
        {"cut in the holder", good.left(20), false},
        {"cut before the second length", good.left(good.size() - 4), false},
        {"a length past the end", past, false},
        {"a negative length means no bytes", negative, true},
    };
    for (const Case &c : cases) {
        const auto entries = CInfoCollector::ReadEntries(c.bytes.constData(), c.bytes.size());
        EXPECT_EQ(entries.has_value(), c.read) << c.what;
        if (entries && c.read) {
            ASSERT_EQ(entries->size(), 1u) << c.what;
            EXPECT_EQ(entries->front().objectBytes, QByteArray("abc")) << c.what;
            EXPECT_EQ(Unid::ClassOf(entries->front().key), ciPosition);
            EXPECT_EQ(Unid::IdOf(entries->front().key), 5);
        }
    }
    EXPECT_FALSE(CInfoCollector::ReadEntries(nullptr, 0));
}

TEST_F(InfoCollectorFixture, EachObjectIsItsOwnEntryWithItsHoldersIdentity)
{
    CPosition *box = Box(3);
    CFieldVal *value = DepartmentOf(box);
    ASSERT_NE(value, nullptr);
    CInfoCollector collector;
    ASSERT_TRUE(collector.AddObject(box));
    ASSERT_TRUE(collector.AddObject(value, QByteArray("extra")));
    const QByteArray buffer = collector.WriteAll();
    const auto entries = CInfoCollector::ReadEntries(buffer.constData(), buffer.size());
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 2u);
    Unid boxHolder;
    MakeUnid(box->GetHolder(), boxHolder);
    Unid valueHolder;
    MakeUnid(value->GetHolder(), valueHolder);
    EXPECT_EQ(entries->at(0).holder, boxHolder);
    EXPECT_EQ(entries->at(0).key, Unid::Key(ciPosition, box->GetId()));
    EXPECT_EQ(entries->at(1).holder, valueHolder);
    EXPECT_EQ(entries->at(1).key, Unid::Key(ciFieldVal, value->GetId()));
    EXPECT_EQ(entries->at(1).extraBytes, QByteArray("extra"));
    EXPECT_EQ(entries->at(0).objectBytes, collector.Entries().at(0).objectBytes);
    EXPECT_FALSE(entries->at(0).objectBytes.isEmpty());
}

TEST_F(InfoCollectorFixture, AReopenedChartGetsItsDeletedBoxBackInBufferOrder)
{
    // What the delete change saves while it is briefly undone: the box as it stood.
    XPtr<CPosition> box(Box(3));
    CDataUnknown *holder = box->GetHolder();
    ASSERT_NE(holder, nullptr);
    Unid holderUnid;
    MakeUnid(holder, holderUnid);
    CInfoCollector collector;
    ASSERT_TRUE(collector.AddObject(box.Get()));
    const QByteArray buffer = collector.WriteAll();
    const std::int32_t boxId = box->GetId();
    InStep([&](CHierarchyEdit &edit) { edit.DeleteBoxInCharts(box.Get()); });
    ASSERT_TRUE(box->IsDeleted());

    XPtr<CProject> copy = Reopened();
    CDataUnknown *reopenedHolder = ResolveUnid(holderUnid, copy.Get());
    ASSERT_NE(reopenedHolder, nullptr);
    ASSERT_EQ(Child(reopenedHolder, ciPosition, boxId), nullptr) << "the file holds no box";

    CDataHolder *factory = copy->GetFactory();
    ASSERT_NE(factory, nullptr);
    EXPECT_TRUE(CInfoCollector::ReserveInfoIds(copy.Get(), buffer.constData(), buffer.size()));
    EXPECT_GT(factory->NextId(ciPosition), boxId) << "the saved id is not handed out again";

    Calls calls;
    {
        CDoingScope step(copy.Get());
        EXPECT_TRUE(
            CInfoCollector::ReadInfo(copy.Get(), buffer.constData(), buffer.size(), &calls));
    }
    const std::string name = std::to_string(ciPosition) + ":" + std::to_string(boxId);
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"begin " + name, "end " + name}));
    EXPECT_NE(Child(reopenedHolder, ciPosition, boxId), nullptr) << "the box is back";

    // A cut buffer makes nothing and reserves nothing.
    Calls none;
    const QByteArray cut = buffer.left(buffer.size() - 1);
    EXPECT_FALSE(CInfoCollector::ReadInfo(copy.Get(), cut.constData(), cut.size(), &none));
    EXPECT_FALSE(CInfoCollector::ReserveInfoIds(copy.Get(), cut.constData(), cut.size()));
    EXPECT_TRUE(none.seen.empty());
}

} // namespace kvx::test::InfoCollectorTest
