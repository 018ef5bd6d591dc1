// Feeds arbitrary bytes to the RTF reader. Checks what callers rely on: the reader answers a
// status whose offset lies within the input; it makes no more characters than the input has
// bytes; input that is no RTF gives an empty document; and for any accepted input, the text
// written by the RTF writer reads back as the same text in the same runs, and writing that
// again gives the same bytes (a fixed point after one round). A seed the RTF writer wrote from
// a document its maker chose (Common/FuzzSupport/SeedOrigin.h) is that fixed point itself: the
// text it reads, written again, is the seed, so a format the reader drops on every read is
// missing there.

#include "Common/FuzzSupport/FuzzFiles.h"
#include "Common/FuzzSupport/SeedOrigin.h"
#include "Platform/RichText/RichRuns.h"
#include "Platform/RichText/RtfReader.h"
#include "Platform/RichText/RtfWriter.h"

#include <QtGui/QTextDocument>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace zt::platform;
    const zt::fuzz::SeedOrigin origin = zt::fuzz::splitSeedOrigin(data, size);
    const QByteArrayView input = origin.payload;
    QTextDocument first;
    const RtfReadResult result = RtfReader::read(input, first);
    ZT_FUZZ_REQUIRE(result.offset >= 0 && result.offset <= input.size());
    ZT_FUZZ_REQUIRE(first.characterCount() <= input.size() + 1);
    if (result.status == RtfStatus::NotRtf) {
        ZT_FUZZ_REQUIRE(result.offset == 0);
        ZT_FUZZ_REQUIRE(first.isEmpty());
        return 0;
    }
    if (!result.ok())
        return 0;

    const QByteArray written = RtfWriter::write(first);
    if (origin.present && origin.intact)
        ZT_FUZZ_REQUIRE(written == input); // the maker's document, read and written again
    QTextDocument second;
    ZT_FUZZ_REQUIRE(RtfReader::read(written, second).ok());
    ZT_FUZZ_REQUIRE(richPlainText(second) == richPlainText(first));
    ZT_FUZZ_REQUIRE(richRuns(second) == richRuns(first));
    ZT_FUZZ_REQUIRE(RtfWriter::write(second) == written);
    return 0;
}
