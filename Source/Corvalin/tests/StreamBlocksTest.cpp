// The blocks a written object stream or viewer file is held in: bytes appended across block
// ends, a length filled in later over a block's end, the blocks handed on in order.

#include "Corvalin/ObjectStream/StreamBlocks.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cstddef>

namespace kvx::test::StreamBlocksTest {

using QY5::CStreamBlocks;

QByteArray patternBytes(std::size_t length, int seed)
{
    QByteArray bytes(qsizetype(length), Qt::Uninitialized);
    for (std::size_t i = 0; i < length; ++i)
        bytes[qsizetype(i)] = char((i * 31 + std::size_t(seed) * 7) & 0xFF);
    return bytes;
}

TEST(StreamBlocks, HoldWhatWasAppendedInOrderAcrossBlockEnds)
{
    constexpr std::size_t block = CStreamBlocks::blockSize;
    struct Row
    {
        const char *what;
        std::vector<std::size_t> appends; ///< the lengths appended, one after another
    };
    const Row rows[] = {
        {"nothing", {}},
        {"one byte", {1}},
        {"a block exactly", {block}},
        {"a block and one byte", {block, 1}},
        {"pieces over a block's end", {block - 3, 7, 5}},
        {"one piece of several blocks", {3 * block + 11}},
        {"encoder-sized pieces",
         {32768, 32768, 32768, 32768, 32768, 32768, 32768, 32768, 32768, 32768, 32768, 32768,
          32768, 32768, 32768, 32768, 32768, 32768, 32768, 32768, 32768, 32768, 32768, 32768,
          32768, 32768, 32768, 32768, 32768, 32768, 32768, 32768, 32768, 5}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        CStreamBlocks blocks;
        QByteArray expected;
        int seed = 0;
        for (std::size_t length : row.appends) {
            const QByteArray piece = patternBytes(length, ++seed);
            blocks.Append(piece);
            expected.append(piece);
        }
        EXPECT_EQ(blocks.Size(), std::uint64_t(expected.size()));
        EXPECT_EQ(blocks.IsEmpty(), expected.isEmpty());
        EXPECT_TRUE(blocks.Joined() == expected);
        // Handed on block by block: every block full but the last, the bytes in order.
        QByteArray handed;
        for (std::size_t i = 0; i < blocks.BlockCount(); ++i) {
            const QByteArrayView piece = blocks.Block(i);
            if (i + 1 < blocks.BlockCount()) {
                EXPECT_EQ(std::size_t(piece.size()), block);
            }
            EXPECT_GT(piece.size(), 0);
            handed.append(piece);
        }
        EXPECT_TRUE(handed == expected);
    }
}

TEST(StreamBlocks, OverwriteReplacesBytesInPlaceAlsoOverABlockEnd)
{
    constexpr std::size_t block = CStreamBlocks::blockSize;
    CStreamBlocks blocks;
    QByteArray expected = patternBytes(2 * block + 100, 3);
    blocks.Append(expected);
    struct Row
    {
        std::uint64_t offset;
        std::size_t length;
    };
    const Row rows[] = {{0, 4}, {block - 2, 4}, {2 * block - 1, 1}, {2 * block + 96, 4}};
    for (const Row &row : rows) {
        const QByteArray bytes = patternBytes(row.length, int(row.offset % 97) + 50);
        blocks.Overwrite(row.offset, bytes.constData(), row.length);
        expected.replace(qsizetype(row.offset), qsizetype(row.length), bytes);
    }
    EXPECT_EQ(blocks.Size(), std::uint64_t(expected.size()));
    EXPECT_TRUE(blocks.Joined() == expected);
    blocks.Clear();
    EXPECT_TRUE(blocks.IsEmpty());
    EXPECT_EQ(blocks.BlockCount(), 0u);
}

} // namespace kvx::test::StreamBlocksTest
