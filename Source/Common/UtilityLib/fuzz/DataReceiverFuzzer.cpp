// Feeds arbitrary bytes through a pipe to the receiver of replies and transfer data. The first
// byte picks reading all or reading one message (its first 4 bytes, little-endian, the
// message's length counting them) and how the bytes are appended besides (bit 1: in pieces of
// the sizes the next bytes give, after the read). Checks what the readers of replies rely on:
// all the bytes written arrive, in order, as the size and the copy say; a message read stops
// at the first read that reaches its length (reads come in chunks) and never before it while
// bytes are left; a copy holds one block of the same bytes; and a copy into a buffer too small
// skips whole blocks only.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Common/UtilityLib/DataLReceiver.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

/// The bytes read back from the receiver into a buffer of their size.
std::vector<std::uint8_t> receiverBytes(const zt::CDataLReceiver &receiver)
{
    std::vector<std::uint8_t> bytes(receiver.TotalSize());
    std::uint8_t none = 0; // an empty vector may hand out no buffer, which CopyTo refuses
    const std::int64_t copied =
        receiver.CopyTo(bytes.empty() ? &none : bytes.data(), bytes.size());
    ZT_FUZZ_REQUIRE(copied == std::int64_t(bytes.size()));
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const bool message = data[0] & 1;
    const bool pieces = data[0] & 2;
    // A pipe holds 64 KiB: more would block the writer, which is the reader's thread here.
    const std::size_t length = std::min<std::size_t>(size - 1, 60000);
    const std::uint8_t *bytes = data + 1;
    int fds[2];
    ZT_FUZZ_REQUIRE(::pipe2(fds, O_CLOEXEC) == 0);
    ZT_FUZZ_REQUIRE(::write(fds[1], bytes, length) == ssize_t(length) || length == 0);
    ::close(fds[1]);

    zt::CDataLReceiver receiver;
    const std::int64_t read = message ? receiver.ReadMessage(fds[0]) : receiver.ReadAll(fds[0]);
    ::close(fds[0]);
    ZT_FUZZ_REQUIRE(read >= 0 && std::size_t(read) <= length);
    ZT_FUZZ_REQUIRE(receiver.TotalSize() == std::size_t(read));
    const std::vector<std::uint8_t> got = receiverBytes(receiver);
    ZT_FUZZ_REQUIRE(std::equal(got.begin(), got.end(), bytes));
    if (!message || length < 4) {
        ZT_FUZZ_REQUIRE(std::size_t(read) == length);
    } else {
        std::uint32_t raw = 0;
        std::memcpy(&raw, bytes, sizeof raw);
        const std::int64_t declared = std::int32_t(raw);
        // Whole chunks until the length is reached or the bytes run out.
        const std::int64_t chunk = std::int64_t(zt::CDataLReceiver::kChunkSize);
        const std::int64_t chunks = declared <= chunk ? 1 : (declared + chunk - 1) / chunk;
        ZT_FUZZ_REQUIRE(read == std::min<std::int64_t>(std::int64_t(length), chunks * chunk));
    }

    // A copy: one block, the same bytes.
    const zt::CDataLReceiver copy(receiver);
    ZT_FUZZ_REQUIRE(copy.BlockCount() == (read > 0 ? 1u : 0u));
    ZT_FUZZ_REQUIRE(receiverBytes(copy) == got);

    if (pieces && size > 1) {
        // Blocks appended in pieces, then copied into a buffer one byte short.
        zt::CDataLReceiver appended;
        std::size_t at = 0, step = 0;
        std::vector<std::size_t> blocks;
        while (at < length) {
            const std::size_t piece = std::min<std::size_t>(1 + bytes[step++ % length] % 64, length - at);
            ZT_FUZZ_REQUIRE(appended.AppendBytes(bytes + at, piece));
            blocks.push_back(piece);
            at += piece;
        }
        ZT_FUZZ_REQUIRE(appended.TotalSize() == length && appended.BlockCount() == blocks.size());
        if (length > 0) {
            std::vector<std::uint8_t> shorter(length);
            const std::int64_t copied = appended.CopyTo(shorter.data(), length - 1);
            // Every block fits but one of those the last bytes fall in: whole blocks skipped.
            ZT_FUZZ_REQUIRE(copied >= 0 && std::size_t(copied) < length);
            std::size_t expected = 0;
            for (std::size_t block : blocks) {
                if (block <= length - 1 - expected)
                    expected += block;
            }
            ZT_FUZZ_REQUIRE(std::size_t(copied) == expected);
        }
    }
    return 0;
}
