// The seekable stream contract, checked on every implementation of ours.

#include "Common/TestSupport/TestSupport.h"
#include "Smorvale/Streams/FileStream.h"
#include "Smorvale/Streams/MemoryStream.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace sm;
using Origin = IStream::SeekOrigin;

namespace {

struct StreamKind
{
    const char *name;
    /// Makes a stream holding content.
    std::function<std::unique_ptr<IStream>(const QByteArray &content)> make;
    /// The stream's whole content as it stands.
    std::function<QByteArray(IStream &)> content;
};

QByteArray readEverything(IStream &stream)
{
    const std::int64_t size = stream.sizeBySeekingToEnd();
    QByteArray out(size, '\0');
    stream.seek(0, Origin::Begin);
    if (size > 0) {
        EXPECT_EQ(stream.read(out.data(), size), size);
    }
    return out;
}

std::vector<StreamKind> streamKinds()
{
    return {
        {"memory",
         [](const QByteArray &content) { return std::make_unique<CMemoryStream>(content); },
         [](IStream &s) { return static_cast<CMemoryStream &>(s).data(); }},
        {"file",
         [](const QByteArray &content) -> std::unique_ptr<IStream> {
             const QString path = zt::test::makeTempFolder() + QStringLiteral("/stream.bin");
             EXPECT_TRUE(zt::test::writeFile(path, content));
             auto stream = std::make_unique<CFileStream>();
             EXPECT_TRUE(stream->open(path, CFileStream::OpenMode::ReadWrite));
             return stream;
         },
         [](IStream &s) {
             // Read through the stream itself, keeping its position.
             std::uint64_t position = 0;
             s.seek(0, Origin::Current, &position);
             QByteArray all = readEverything(s);
             s.seek(static_cast<std::int64_t>(position), Origin::Begin);
             return all;
         }},
    };
}

class StreamContract : public testing::TestWithParam<int>
{
protected:
    StreamKind kind() const { return streamKinds()[static_cast<std::size_t>(GetParam())]; }
};

} // namespace

TEST_P(StreamContract, SeeksFromEachOrigin)
{
    auto stream = kind().make(QByteArray("0123456789"));
    struct Row
    {
        std::int64_t offset;
        Origin origin;
        bool ok;
        std::uint64_t position; ///< where the stream stands afterwards
    };
    const Row rows[] = {
        {4, Origin::Begin, true, 4},    {3, Origin::Current, true, 7},
        {-2, Origin::Current, true, 5}, {0, Origin::End, true, 10},
        {-10, Origin::End, true, 0},    {-1, Origin::Begin, false, 0},
        {25, Origin::End, true, 35},    {-36, Origin::Current, false, 35},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.offset);
        std::uint64_t reported = 999;
        EXPECT_EQ(stream->seek(row.offset, row.origin, &reported), row.ok);
        if (row.ok) {
            EXPECT_EQ(reported, row.position);
        }
        std::uint64_t now = 0;
        ASSERT_TRUE(stream->seek(0, Origin::Current, &now));
        EXPECT_EQ(now, row.position);
    }
}

TEST_P(StreamContract, ReadsStopAtTheEnd)
{
    auto stream = kind().make(QByteArray("abcdef"));
    char buffer[16] = {};
    ASSERT_TRUE(stream->seek(2, Origin::Begin));
    EXPECT_EQ(stream->read(buffer, 3), 3);
    EXPECT_EQ(QByteArray(buffer, 3), QByteArray("cde"));
    EXPECT_EQ(stream->read(buffer, 16), 1);
    EXPECT_EQ(buffer[0], 'f');
    EXPECT_EQ(stream->read(buffer, 16), 0);
    ASSERT_TRUE(stream->seek(100, Origin::Begin));
    EXPECT_EQ(stream->read(buffer, 16), 0);
    EXPECT_EQ(stream->read(buffer, -1), -1);
}

TEST_P(StreamContract, WritesOverwriteExtendAndFillGapsWithZeros)
{
    const StreamKind k = kind();
    auto stream = k.make(QByteArray("abcdef"));
    ASSERT_TRUE(stream->seek(4, Origin::Begin));
    EXPECT_EQ(stream->write("XYZ", 3), 3);
    EXPECT_EQ(k.content(*stream), QByteArray("abcdXYZ"));
    ASSERT_TRUE(stream->seek(3, Origin::End));
    EXPECT_EQ(stream->write("!", 1), 1);
    EXPECT_EQ(k.content(*stream), QByteArray("abcdXYZ\0\0\0!", 11));
    std::uint64_t position = 0;
    ASSERT_TRUE(stream->seek(0, Origin::Current, &position));
    EXPECT_EQ(position, 11u);
    EXPECT_EQ(stream->write(nullptr, 0), 0);
    EXPECT_EQ(stream->write(nullptr, 4), -1);
}

TEST_P(StreamContract, SetSizeTruncatesOrExtendsAndKeepsThePosition)
{
    const StreamKind k = kind();
    auto stream = k.make(QByteArray("abcdefgh"));
    ASSERT_TRUE(stream->seek(6, Origin::Begin));
    ASSERT_TRUE(stream->setSize(3));
    std::uint64_t position = 0;
    ASSERT_TRUE(stream->seek(0, Origin::Current, &position));
    EXPECT_EQ(position, 6u);
    EXPECT_EQ(stream->sizeBySeekingToEnd(), 3);
    EXPECT_EQ(k.content(*stream), QByteArray("abc"));
    ASSERT_TRUE(stream->setSize(5));
    EXPECT_EQ(k.content(*stream), QByteArray("abc\0\0", 5));
    ASSERT_TRUE(stream->setSize(0));
    EXPECT_EQ(stream->sizeBySeekingToEnd(), 0);
}

TEST_P(StreamContract, LargeContentRoundTrips)
{
    const StreamKind k = kind();
    QByteArray big(3 * 1024 * 1024 + 5, '\0');
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>((i * 131) >> 3);
    auto stream = k.make(QByteArray());
    EXPECT_EQ(stream->write(big.constData(), big.size()), big.size());
    EXPECT_EQ(stream->sizeBySeekingToEnd(), big.size());
    EXPECT_TRUE(readEverything(*stream) == big);
}

INSTANTIATE_TEST_SUITE_P(AllStreams, StreamContract, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int> &info) {
                             return std::string(
                                 streamKinds()[static_cast<std::size_t>(info.param)].name);
                         });

TEST(MemoryStream, CopiesDoNotShareWrites)
{
    QByteArray original("shared");
    CMemoryStream stream(original);
    ASSERT_EQ(stream.write("S", 1), 1);
    EXPECT_EQ(original, QByteArray("shared"));
    EXPECT_EQ(stream.data(), QByteArray("Shared"));
    EXPECT_EQ(stream.takeData(), QByteArray("Shared"));
    EXPECT_TRUE(stream.data().isEmpty());
    EXPECT_EQ(stream.position(), 0u);
}

TEST(FileStream, OpenModes)
{
    const QString folder = zt::test::makeTempFolder();
    const QString path = folder + QStringLiteral("/chart.bin");
    CFileStream stream;
    EXPECT_FALSE(stream.open(path, CFileStream::OpenMode::ReadOnly));
    EXPECT_FALSE(stream.errorString().isEmpty());
    char byte = 0;
    EXPECT_EQ(stream.read(&byte, 1), -1);
    EXPECT_FALSE(stream.seek(0, Origin::Begin));

    ASSERT_TRUE(zt::test::writeFile(path, QByteArray("kept")));
    ASSERT_TRUE(stream.open(path, CFileStream::OpenMode::ReadOnly));
    EXPECT_EQ(stream.write("x", 1), -1);
    EXPECT_EQ(stream.sizeBySeekingToEnd(), 4);

    ASSERT_TRUE(stream.open(path, CFileStream::OpenMode::Truncate));
    EXPECT_EQ(stream.sizeBySeekingToEnd(), 0);
    EXPECT_EQ(stream.write("new", 3), 3);
    stream.close();
    EXPECT_EQ(zt::test::readFile(path), QByteArray("new"));
}
