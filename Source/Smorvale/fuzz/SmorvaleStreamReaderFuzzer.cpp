// Feeds arbitrary bytes to the chart-stream reader: unprotecting and decompressing. The
// first input byte picks what runs; the rest is the stream. Besides the sanitizers, it
// checks the promises callers rely on: a failure leaves the stream as it was, and what
// decompresses compresses and reads back to the same bytes.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Smorvale/Compression/StreamCompression.h"
#include "Smorvale/Compression/StreamProtection.h"
#include "Smorvale/Streams/MemoryStream.h"

namespace {

// Small enough that a stream expanding beyond it is refused quickly.
constexpr std::uint64_t kFuzzOutputCap = std::uint64_t(16) << 20;

const std::uint8_t kKey[] = {0x3c, 0x91, 0x07, 0xee, 0x52, 0x18, 0xa4, 0x6d};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::uint8_t selector = data[0];
    const QByteArray input(reinterpret_cast<const char *>(data + 1),
                           static_cast<qsizetype>(size - 1));
    sm::CMemoryStream stream(input);

    int result = sm::kStreamDone;
    if (selector & 1) {
        result = sm::protectStream(stream, sm::kUnprotect, kKey,
                                   static_cast<int>(1 + (selector >> 1) % sizeof(kKey)));
        ZT_FUZZ_REQUIRE(result != sm::kStreamDone || stream.data().size() + 10 == input.size());
    } else {
        result = sm::compressStream(stream, sm::kDecompress, kFuzzOutputCap);
        ZT_FUZZ_REQUIRE(result != sm::kStreamDone ||
                        static_cast<std::uint64_t>(stream.data().size()) <= kFuzzOutputCap);
        if (result == sm::kStreamDone && stream.data().size() > 0 &&
            stream.data().size() < (1 << 20)) {
            const QByteArray content = stream.data();
            sm::CMemoryStream again(content);
            ZT_FUZZ_REQUIRE(sm::compressStream(again, sm::kCompress) == sm::kStreamDone);
            ZT_FUZZ_REQUIRE(sm::compressStream(again, sm::kDecompress) == sm::kStreamDone);
            ZT_FUZZ_REQUIRE(again.data() == content);
        }
    }
    if (result != sm::kStreamDone)
        ZT_FUZZ_REQUIRE(stream.data() == input);
    return 0;
}
