#include "ImageHelper/StreamMgr.h"

#include <gtest/gtest.h>

using namespace zt;
using zt::platform::STG_E_FILENOTFOUND;

TEST(StreamMgr, NamesAreHexadecimalNumbers)
{
    EXPECT_EQ(CStreamMgrImp::streamName(1, false), "1");
    EXPECT_EQ(CStreamMgrImp::streamName(10, false), "a");
    EXPECT_EQ(CStreamMgrImp::streamName(26, false), "1a");
    EXPECT_EQ(CStreamMgrImp::streamName(26, true), "10000001a");
    EXPECT_EQ(CStreamMgrImp::streamName(0xFFFFFFFFu, true), "1ffffffff");
}

TEST(StreamMgr, NumbersCountUpFromOne)
{
    CStreamMgrImp store;
    uint32_t id = 99;
    for (uint32_t expected = 1; expected <= 16; ++expected) {
        auto stream = store.createStream(id, false);
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(id, expected);
        stream->write(QByteArray::number(expected));
    }
    // The sixteenth stream is named "10" and holds what was written to it.
    auto sixteenth = store.openStream(16);
    ASSERT_NE(sixteenth, nullptr);
    EXPECT_EQ(sixteenth->readAll(), QByteArray("16"));
}

TEST(StreamMgr, AlternateNamesAreFoundButOnlyDestroyedWhenAsked)
{
    CStreamMgrImp store;
    uint32_t id = 0;
    for (int i = 0; i < 4; ++i)
        store.createStream(id, false);
    auto alternate = store.createStream(id, true);
    ASSERT_EQ(id, 5u);
    alternate->write(QByteArray("alt"));
    alternate.reset();

    auto opened = store.openStream(5);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->readAll(), QByteArray("alt"));
    opened.reset();

    EXPECT_EQ(store.destroyStream(5, false), STG_E_FILENOTFOUND);
    EXPECT_NE(store.openStream(5), nullptr);
    EXPECT_EQ(store.destroyStream(5, true), platform::S_OK);
    EXPECT_EQ(store.openStream(5), nullptr);
}

TEST(StreamMgr, UnknownNumbersAndSecondOpens)
{
    CStreamMgrImp store;
    EXPECT_EQ(store.destroyStream(77, false), STG_E_FILENOTFOUND);
    EXPECT_EQ(store.destroyStream(77, true), STG_E_FILENOTFOUND);
    EXPECT_EQ(store.openStream(0), nullptr);

    uint32_t id = 0;
    auto first = store.createStream(id, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(store.openStream(id), nullptr); // still open
    first.reset();
    auto reader = store.openStream(id);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(store.openStream(id), nullptr);
    EXPECT_FALSE(reader->isWritable());
}

TEST(StreamMgr, ReleaseThroughTheInterface)
{
    IZtStreamMgr *store = new CStreamMgrImp;
    uint32_t id = 0;
    auto stream = store->createStream(id, false);
    stream->write(QByteArray(1000, 'x'));
    // The stream outlives the store without touching freed memory.
    store->release();
    ASSERT_TRUE(stream->seek(0));
    EXPECT_EQ(stream->readAll().size(), 1000);
}
