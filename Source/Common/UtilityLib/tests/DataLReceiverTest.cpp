#include "Common/UtilityLib/DataLReceiver.h"

#include <QtCore/QByteArray>

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

using namespace zt;

namespace {

QByteArray contentOf(const CDataLReceiver &receiver)
{
    QByteArray bytes(qsizetype(receiver.TotalSize()), '\0');
    const int64_t copied = receiver.CopyTo(bytes.data(), std::size_t(bytes.size()));
    return copied < 0 ? QByteArray("<failed>") : bytes.left(qsizetype(copied));
}

QByteArray pattern(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + 3);
    return bytes;
}

QByteArray message(int payload)
{
    const uint32_t length = uint32_t(payload + 4);
    QByteArray bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char((length >> shift) & 0xFF));
    return bytes + pattern(payload);
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

TEST(DataLReceiver, AppendAndCopy)
{
    CDataLReceiver receiver;
    EXPECT_EQ(receiver.TotalSize(), 0u);
    EXPECT_TRUE(receiver.AppendBytes("abc", 3));
    EXPECT_TRUE(receiver.AppendBytes("", 0)) << "nothing to append is no failure";
    EXPECT_TRUE(receiver.AppendBytes("defg", 4));
    EXPECT_FALSE(receiver.AppendBytes(nullptr, 5));
    EXPECT_EQ(receiver.TotalSize(), 7u);
    EXPECT_EQ(receiver.BlockCount(), 2u);
    EXPECT_EQ(contentOf(receiver), QByteArray("abcdefg"));
    EXPECT_EQ(receiver.CopyTo(nullptr, 100), -1);
    receiver.Clear();
    EXPECT_EQ(receiver.TotalSize(), 0u);
    EXPECT_EQ(receiver.BlockCount(), 0u);
}

TEST(DataLReceiver, CopyToSkipsBlocksThatDoNotFit)
{
    CDataLReceiver receiver;
    ASSERT_TRUE(receiver.AppendBytes("0123456789", 10));
    ASSERT_TRUE(receiver.AppendBytes("ab", 2));
    ASSERT_TRUE(receiver.AppendBytes("CDEFGH", 6));
    ASSERT_TRUE(receiver.AppendBytes("z", 1));
    const struct
    {
        std::size_t capacity;
        QByteArray expected;
        const char *why;
    } rows[] = {
        {5, "abz", "the first block is too big; the small ones still follow"},
        {0, "", "no room at all"},
        {10, "0123456789", "the first block fills the buffer"},
        {12, "0123456789ab", "then only what still fits"},
        {18, "0123456789abCDEFGH", "one byte short of everything"},
        {100, "0123456789abCDEFGHz", "room for everything"},
    };
    for (const auto &row : rows) {
        char buffer[101];
        std::memset(buffer, '#', sizeof buffer);
        const int64_t copied = receiver.CopyTo(buffer, row.capacity);
        EXPECT_EQ(copied, row.expected.size()) << row.why;
        EXPECT_EQ(QByteArray(buffer, row.expected.size()), row.expected) << row.why;
        EXPECT_EQ(buffer[row.capacity], '#') << "nothing written past the capacity: " << row.why;
    }
}

TEST(DataLReceiver, CopiesHoldOneBlock)
{
    CDataLReceiver source;
    ASSERT_TRUE(source.AppendBytes("one", 3));
    ASSERT_TRUE(source.AppendBytes("two", 3));
    CDataLReceiver copy(source);
    EXPECT_EQ(copy.BlockCount(), 1u);
    EXPECT_EQ(contentOf(copy), QByteArray("onetwo"));
    EXPECT_EQ(source.BlockCount(), 2u) << "the source is untouched";

    CDataLReceiver assigned;
    ASSERT_TRUE(assigned.AppendBytes("old", 3));
    assigned = source;
    EXPECT_EQ(assigned.BlockCount(), 1u);
    EXPECT_EQ(contentOf(assigned), QByteArray("onetwo"));
    assigned = *&assigned;
    EXPECT_EQ(contentOf(assigned), QByteArray("onetwo")) << "self-assignment keeps the data";

    assigned = CDataLReceiver();
    EXPECT_EQ(assigned.BlockCount(), 0u) << "an empty source gives no block";
}

TEST(DataLReceiver, ReadAllReadsToTheEnd)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const QByteArray data = pattern(10000);
    ASSERT_TRUE(writeAll(fds[1], data));
    ::close(fds[1]);
    CDataLReceiver receiver;
    EXPECT_EQ(receiver.ReadAll(fds[0]), 10000);
    ::close(fds[0]);
    EXPECT_EQ(receiver.TotalSize(), 10000u);
    EXPECT_GE(receiver.BlockCount(), 3u) << "read in chunks of at most 4096 bytes";
    EXPECT_EQ(contentOf(receiver), data);

    EXPECT_EQ(receiver.ReadAll(-1), -1);
    EXPECT_EQ(receiver.ReadMessage(-1), -1);
    EXPECT_EQ(receiver.TotalSize(), 10000u);
}

namespace {
/// Writes `first` into a connected socket, calls ReadMessage, and writes "TAIL" and closes
/// only once ReadMessage has returned (or after a grace period, for a reader that would
/// otherwise wait forever). A reader that stops at the message's end never sees the tail.
int64_t readMessageWithLateTail(const QByteArray &first, CDataLReceiver &receiver,
                                std::chrono::milliseconds grace = std::chrono::seconds(2))
{
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0)
        return -100;
    if (!writeAll(fds[1], first))
        return -101;
    std::mutex mutex;
    std::condition_variable returned;
    bool done = false;
    std::thread late([&] {
        std::unique_lock<std::mutex> lock(mutex);
        returned.wait_for(lock, grace, [&] { return done; });
        writeAll(fds[1], "TAIL");
        ::close(fds[1]);
    });
    const int64_t result = receiver.ReadMessage(fds[0]);
    {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    returned.notify_one();
    late.join();
    ::close(fds[0]);
    return result;
}
} // namespace

TEST(DataLReceiver, ReadMessageStopsAtTheStoredLength)
{
    const struct
    {
        int payload;
        const char *why;
    } rows[] = {
        {6, "a short message"},
        {10000, "a message over several chunks"},
        {0, "a message that is only its length"},
    };
    for (const auto &row : rows) {
        CDataLReceiver receiver;
        const QByteArray sent = message(row.payload);
        EXPECT_EQ(readMessageWithLateTail(sent, receiver), sent.size()) << row.why;
        EXPECT_EQ(contentOf(receiver), sent) << row.why;
    }
}

TEST(DataLReceiver, ReadMessageWithoutALengthReadsToTheEnd)
{
    CDataLReceiver receiver;
    EXPECT_EQ(readMessageWithLateTail("ab", receiver, std::chrono::milliseconds(20)), 6)
        << "two bytes cannot hold a length";
    EXPECT_EQ(contentOf(receiver), QByteArray("abTAIL"));
}
