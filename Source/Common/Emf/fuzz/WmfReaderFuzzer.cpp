// Feeds arbitrary bytes to the old-format metafile reader. Checks what callers rely on: the
// reader answers a status whose offset lies within the input; the records it keeps hold no
// more bytes than the input and each fits its counts; an accepted file ends with its end
// record, and its records written again behind the same headers read back as the same records.

#include "Common/Emf/EmfOutStream.h"
#include "Common/Emf/WmfReader.h"
#include "Common/Emf/WmfRecordTypes.h"
#include "Common/FuzzSupport/FuzzCheck.h"

#include <algorithm>

namespace {

QByteArray wmfFuzzRewrite(const zt::emf::WmfReadResult &read)
{
    using namespace zt::emf;
    QByteArray out;
    EmfOutStream stream(out);
    if (read.placeable) {
        stream.u32(WMF_PLACEABLE_KEY);
        stream.u16(0);
        for (int16_t v : {read.bounds.left, read.bounds.top, read.bounds.right, read.bounds.bottom})
            stream.i16(v);
        stream.u16(read.unitsPerInch);
        stream.u32(0);
        uint16_t checksum = 0;
        for (int i = 0; i < 20; i += 2)
            checksum ^= uint16_t(uint8_t(out[i]) | uint8_t(out[i + 1]) << 8);
        stream.u16(checksum);
    }
    QByteArray body;
    EmfOutStream records(body);
    for (const WmfRecord &r : read.records) {
        records.u32(uint32_t(3 + r.params.size() / 2));
        records.u16(r.function);
        records.bytes(r.params);
    }
    stream.u16(WMF_MEMORYMETAFILE);
    stream.u16(WMF_HEADER_WORDS);
    stream.u16(WMF_METAVERSION300);
    stream.u32(uint32_t(WMF_HEADER_WORDS + body.size() / 2));
    stream.u16(read.objects);
    stream.u32(read.maxRecordWords);
    stream.u16(0);
    stream.bytes(body);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace zt::emf;
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    const WmfReadResult read = WmfReader::read(input);
    ZT_FUZZ_REQUIRE(read.offset >= 0 && read.offset <= input.size());
    qsizetype held = 0;
    for (const WmfRecord &r : read.records) {
        held += WMF_RECORD_HEADER_BYTES + r.params.size();
        ZT_FUZZ_REQUIRE(r.params.size() % 2 == 0);
        ZT_FUZZ_REQUIRE(WmfReader::fits(r));
    }
    ZT_FUZZ_REQUIRE(held <= input.size());
    if (!read.ok())
        return 0;
    ZT_FUZZ_REQUIRE(!read.records.empty() && read.records.back().function == META_EOF);

    const QByteArray written = wmfFuzzRewrite(read);
    const WmfReadResult again = WmfReader::read(written);
    ZT_FUZZ_REQUIRE(again.ok());
    ZT_FUZZ_REQUIRE(again.placeable == read.placeable);
    ZT_FUZZ_REQUIRE(again.records == read.records);
    ZT_FUZZ_REQUIRE(wmfFuzzRewrite(again) == written);
    return 0;
}
