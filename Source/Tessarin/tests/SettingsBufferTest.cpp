// The settings buffer: its byte layout, growth and reading cursor, and storing a block through
// the project's parameters and through a parameter store.

#include "ChartTestSupport.h"
#include "Corvalin/Model/DoingScope.h"
#include "Tessarin/Services/DataBuffer.h"
#include "Tessarin/Services/ProjectPidMgr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace kvx::test::SettingsBufferTest {

std::vector<unsigned char> bytesOf(const CDataBuffer &buffer)
{
    return std::vector<unsigned char>(buffer.GetData(), buffer.GetData() + buffer.GetLength());
}

/// A store in memory that answers the byte blocks it was given, empty ones included.
class CMemoryStore final : public IPidMgr
{
public:
    long GetParamBinary(long id, long size, unsigned char *buffer, long index) const override
    {
        auto it = blocks.find({id, index});
        if (it == blocks.end())
            return 0;
        const long length = static_cast<long>(it->second.size());
        if (size <= 0 || !buffer)
            return length;
        const long copied = std::min(length, size);
        std::copy(it->second.begin(), it->second.begin() + copied, buffer);
        return copied;
    }
    bool PutParamBinary(long id, long size, const unsigned char *data, long index) override
    {
        ++puts;
        blocks[{id, index}] = std::vector<unsigned char>(data, data + size);
        return true;
    }
    std::map<std::pair<long, long>, std::vector<unsigned char>> blocks;
    int puts = 0;
};

TEST(SettingsBuffer, ItemsAreStoredInTheirByteLayoutAndReadBackInOrder)
{
    CDataBuffer buffer;
    EXPECT_EQ(buffer.GetCapacity(), 1024);
    EXPECT_EQ(buffer.GetLength(), 0);
    const std::int32_t one = 1;
    const std::int32_t minusTwo = -2;
    const unsigned char flag = 7;
    buffer.AppendData(&one, 4);
    buffer.AppendData(&minusTwo, 4);
    buffer.AppendString(QString());
    buffer.AppendString(QStringLiteral("A\u00e9"));
    buffer.AppendData(&flag, 1);
    buffer.AppendData("old", 4); // an 8-bit string of older data, with its zero
    const std::vector<unsigned char> expected = {1,    0,   0, 0,   0xFE, 0xFF, 0xFF, 0xFF, 0, 0,
                                                 'A',  0, 0xE9, 0,  0,    0,    7,    'o',  'l',
                                                 'd',  0};
    EXPECT_EQ(bytesOf(buffer), expected);

    long number = 0;
    EXPECT_FALSE(buffer.ReadLong(number)) << "no reading before BeginRead";
    buffer.BeginRead();
    ASSERT_TRUE(buffer.ReadLong(number));
    EXPECT_EQ(number, 1);
    ASSERT_TRUE(buffer.ReadLong(number));
    EXPECT_EQ(number, -2);
    QString text = QStringLiteral("kept?");
    ASSERT_TRUE(buffer.ReadString(text)) << "an empty text is two zero bytes";
    EXPECT_TRUE(text.isEmpty());
    ASSERT_TRUE(buffer.ReadString(text));
    EXPECT_EQ(text, QStringLiteral("A\u00e9"));
    unsigned char byte = 0;
    ASSERT_TRUE(buffer.ReadByte(byte));
    EXPECT_EQ(byte, 7);
    QByteArray old;
    ASSERT_TRUE(buffer.ReadString(old));
    EXPECT_EQ(old, QByteArray("old"));
    EXPECT_FALSE(buffer.ReadString(old)) << "at the end of the data";
    EXPECT_TRUE(old.isEmpty());
}

TEST(SettingsBuffer, ReadsThatFindTooFewBytesFailAndKeepTheCursor)
{
    CDataBuffer buffer;
    const unsigned char three[3] = {9, 8, 7};
    buffer.AppendData(three, 3);
    buffer.BeginRead();
    long number = 0;
    EXPECT_FALSE(buffer.ReadLong(number));
    unsigned char byte = 0;
    ASSERT_TRUE(buffer.ReadByte(byte)) << "the failed read left the cursor";
    EXPECT_EQ(byte, 9);

    // A wide string without its zero is taken to the end; a last odd byte is not taken.
    CDataBuffer cut;
    const unsigned char units[3] = {'x', 0, 'y'};
    cut.AppendData(units, 3);
    cut.BeginRead();
    QString text;
    ASSERT_TRUE(cut.ReadString(text));
    EXPECT_EQ(text, QStringLiteral("x"));
    EXPECT_FALSE(cut.ReadString(text));
    ASSERT_TRUE(cut.ReadByte(byte));
    EXPECT_EQ(byte, 'y');
}

TEST(SettingsBuffer, GrowingDoublesTheCapacityAndAddsTheSizeAndDropsTheCursor)
{
    CDataBuffer buffer;
    const std::vector<unsigned char> full(1024, 0x5A);
    buffer.AppendData(full.data(), 1024);
    EXPECT_EQ(buffer.GetCapacity(), 1024) << "an append that fits does not grow";
    buffer.BeginRead();
    unsigned char byte = 0;
    ASSERT_TRUE(buffer.ReadByte(byte));
    const unsigned char more = 1;
    buffer.AppendData(&more, 1);
    EXPECT_EQ(buffer.GetCapacity(), 2049);
    EXPECT_EQ(buffer.GetLength(), 1025);
    EXPECT_FALSE(buffer.ReadByte(byte)) << "growth drops the cursor";
    buffer.BeginRead();
    EXPECT_TRUE(buffer.ReadByte(byte));

    buffer.Clear();
    EXPECT_EQ(buffer.GetCapacity(), 1024);
    EXPECT_EQ(buffer.GetLength(), 0);
    EXPECT_FALSE(buffer.ReadByte(byte));
}

TEST(SettingsBuffer, CopiesHandOutAndTakeExactlyTheUsedBytes)
{
    CDataBuffer buffer;
    std::vector<unsigned char> bytes(109);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 3);
    buffer.AppendData(bytes.data(), 109);
    unsigned char *out = nullptr;
    int size = 0;
    buffer.CopyBuffer(out, size);
    const std::unique_ptr<unsigned char[]> owned(out);
    ASSERT_EQ(size, 109);
    EXPECT_EQ(std::vector<unsigned char>(out, out + size), bytes);

    CDataBuffer copy;
    copy.CopyFrom(out, size);
    EXPECT_EQ(copy.GetCapacity(), 109);
    EXPECT_EQ(bytesOf(copy), bytes);
    unsigned char byte = 0;
    EXPECT_FALSE(copy.ReadByte(byte)) << "reading begins again after a copy";
}

class SettingsBufferStores : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(org.built); }
    XProject *project() { return org.project.Get(); }
    CGeneratedChart org{3};
};

TEST_F(SettingsBufferStores, ABlockSavedInTheProjectLoadsBackAndAnEmptyBufferStoresNothing)
{
    CDataBuffer buffer;
    const std::int32_t value = 0x01020304;
    buffer.AppendData(&value, 4);
    buffer.AppendString(QStringLiteral("mapping"));
    {
        CDoingScope step(org.project.Get());
        buffer.SaveData(project(), 1300, -1);
    }
    CDataBuffer loaded;
    ASSERT_TRUE(loaded.LoadData(static_cast<const XProject *>(project()), 1300, -1));
    EXPECT_EQ(bytesOf(loaded), bytesOf(buffer));
    loaded.BeginRead();
    long number = 0;
    ASSERT_TRUE(loaded.ReadLong(number));
    EXPECT_EQ(number, value);

    CDataBuffer empty;
    {
        CDoingScope step(org.project.Get());
        empty.SaveData(project(), 1300, -1);
    }
    ASSERT_TRUE(loaded.LoadData(static_cast<const XProject *>(project()), 1300, -1))
        << "the earlier block stays";
    EXPECT_EQ(bytesOf(loaded), bytesOf(buffer));

    // A parameter that is absent, or not a byte block, loads nothing.
    EXPECT_FALSE(loaded.LoadData(static_cast<const XProject *>(project()), 1301, -1));
    EXPECT_EQ(loaded.GetLength(), 0);
    {
        CDoingScope step(org.project.Get());
        XVariant number5;
        number5.SetInt(5);
        ProjectOf(static_cast<XObj *>(project()))->Parameters().SetParamValue(1302, -1, number5);
    }
    EXPECT_FALSE(loaded.LoadData(static_cast<const XProject *>(project()), 1302, -1));
    EXPECT_EQ(loaded.GetLength(), 0);
}

TEST_F(SettingsBufferStores, AParameterStoreKeepsBlocksAndAnEmptyOneLoadsAsNothing)
{
    CDataBuffer buffer;
    const unsigned char bytes[5] = {1, 2, 3, 4, 5};
    buffer.AppendData(bytes, 5);

    CMemoryStore memory;
    CDataBuffer empty;
    empty.SaveData(&memory, 7, 2);
    EXPECT_EQ(memory.puts, 0) << "an empty buffer is never stored";
    buffer.SaveData(&memory, 7, 2);
    CDataBuffer loaded;
    ASSERT_TRUE(loaded.LoadData(static_cast<const IPidMgr *>(&memory), 7, 2));
    EXPECT_EQ(bytesOf(loaded), bytesOf(buffer));
    memory.blocks[{8, -1}] = {};
    EXPECT_FALSE(loaded.LoadData(static_cast<const IPidMgr *>(&memory), 8, -1));
    EXPECT_EQ(loaded.GetLength(), 0);

    // The store over the project's parameters holds the same block as the project.
    CProjectPidMgr projectStore(project());
    {
        CDoingScope step(org.project.Get());
        buffer.SaveData(&projectStore, 1303, 4);
    }
    ASSERT_TRUE(loaded.LoadData(static_cast<const XProject *>(project()), 1303, 4));
    EXPECT_EQ(bytesOf(loaded), bytesOf(buffer));
    ASSERT_TRUE(loaded.LoadData(static_cast<const IPidMgr *>(&projectStore), 1303, 4));
    EXPECT_EQ(bytesOf(loaded), bytesOf(buffer));
    EXPECT_FALSE(loaded.LoadData(static_cast<const IPidMgr *>(&projectStore), 1303, 5));
}

} // namespace kvx::test::SettingsBufferTest
