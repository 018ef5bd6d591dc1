// The pooled record streams: reuse of a returned stream, the purge of streams left idle,
// doubling growth, reads that take what is held, and one pool per thread.

#include "Corvalin/Undo/ZtStream.h"
#include "Corvalin/Undo/ZtStreamManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace kvx::test::ZtStreamTest {

using namespace nmStream;

std::vector<IZtStream *> acquire(CZtStreamManager &pool, int count)
{
    std::vector<IZtStream *> taken;
    for (int i = 0; i < count; ++i) {
        IZtStream *stream = nullptr;
        EXPECT_TRUE(pool.AcquireStream(&stream));
        taken.push_back(stream);
    }
    return taken;
}

TEST(ZtStreamPool, AReturnedStreamIsHandedOutAgainEmpty)
{
    CZtStreamManager pool;
    IZtStream *first = nullptr;
    ASSERT_TRUE(pool.AcquireStream(&first));
    ASSERT_EQ(first->Write("abc", 3, nullptr), S_OK);
    const std::uint32_t grown = static_cast<CZtStream *>(first)->Capacity();
    EXPECT_EQ(first->Release(), 0u);
    EXPECT_EQ(pool.FreeCount(), 1u);
    IZtStream *second = nullptr;
    ASSERT_TRUE(pool.AcquireStream(&second));
    EXPECT_EQ(second, first) << "the same stream";
    EXPECT_EQ(second->GetLength(), 0u) << "empty";
    EXPECT_EQ(static_cast<CZtStream *>(second)->Capacity(), grown) << "its block is kept";
    EXPECT_EQ(pool.StreamCount(), 1u);
    second->Release();
    EXPECT_FALSE(pool.AcquireStream(nullptr));
}

TEST(ZtStreamPool, StreamsInUseSurviveThePurge)
{
    CZtStreamManager pool;
    std::vector<IZtStream *> taken = acquire(pool, 12);
    EXPECT_EQ(pool.StreamCount(), 12u) << "twelve streams made, the purge on the 12th removed none";
    for (IZtStream *stream : taken)
        stream->Release();
    EXPECT_EQ(pool.FreeCount(), 12u);
}

TEST(ZtStreamPool, AStreamPassedOverElevenTimesIsPurged)
{
    CZtStreamManager pool;
    // Two free streams: every later acquisition takes the first and passes the second over.
    std::vector<IZtStream *> two = acquire(pool, 2);
    two[0]->Release();
    two[1]->Release();
    // Purges run on the 12th acquisition and every 11th after it (the 23rd). At the 12th the
    // second stream was passed over ten times: it stays.
    for (int acquisition = 3; acquisition <= 23; ++acquisition) {
        IZtStream *stream = nullptr;
        ASSERT_TRUE(pool.AcquireStream(&stream));
        EXPECT_EQ(stream, two[0]);
        stream->Release();
        EXPECT_EQ(pool.StreamCount(), acquisition < 23 ? 2u : 1u) << acquisition;
    }
}

TEST(ZtStream, GrowsByDoublingAndReadsWhatItHolds)
{
    CZtStream stream(nullptr);
    EXPECT_EQ(stream.Capacity(), 1u);
    std::uint32_t written = 0;
    ASSERT_EQ(stream.Write("12345", 5, &written), S_OK);
    EXPECT_EQ(written, 5u);
    EXPECT_EQ(stream.Capacity(), 8u) << "1, 2, 4, 8";
    EXPECT_EQ(stream.GetLength(), 5u);

    char part[2] = {};
    std::uint32_t read = 0;
    ASSERT_EQ(stream.Read(part, 2, &read), S_OK);
    EXPECT_EQ(read, 2u);
    EXPECT_EQ(std::memcmp(part, "12", 2), 0);
    char rest[16] = {};
    ASSERT_EQ(stream.Read(rest, sizeof rest, &read), S_OK);
    EXPECT_EQ(read, 3u) << "only the bytes held";
    EXPECT_EQ(std::memcmp(rest, "345", 3), 0);
    EXPECT_EQ(stream.GetLength(), 0u);
    EXPECT_EQ(stream.Release(), 0u) << "no reference taken";
    void *nothing = &stream;
    EXPECT_EQ(stream.QueryInterface(nullptr, &nothing), 1);
    EXPECT_EQ(nothing, nullptr);
}

TEST(ZtStreamPool, AStreamHeldBeyondItsPoolGoesWithItsLastReference)
{
    IZtStream *held = nullptr;
    {
        CZtStreamManager pool;
        ASSERT_TRUE(pool.AcquireStream(&held));
        ASSERT_EQ(held->Write("kept", 4, nullptr), S_OK);
    }
    EXPECT_EQ(held->GetLength(), 4u) << "still usable";
    EXPECT_EQ(held->Release(), 0u) << "and destroyed by its last release (the sanitizer checks)";
}

TEST(ZtStreamPool, EveryThreadHasItsOwnPool)
{
    CZtStreamManager *here = &GetStreamManager();
    CZtStreamManager *there = nullptr;
    std::thread worker([&there] {
        there = &GetStreamManager();
        CStreamHold held = AcquirePooledStream();
        EXPECT_TRUE(held);
        EXPECT_EQ(there->StreamCount(), 1u);
    });
    worker.join();
    EXPECT_NE(here, there);
    {
        CStreamHold held = AcquirePooledStream();
        ASSERT_TRUE(held);
        EXPECT_EQ(held->Write("x", 1, nullptr), S_OK);
    }
    EXPECT_GE(here->FreeCount(), 1u) << "the hold gave its stream back";
}

} // namespace kvx::test::ZtStreamTest
