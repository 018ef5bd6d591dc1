// Feeds arbitrary bytes to the readers of the clipboard's selection outline and of the cut
// mark a clipboard chart keeps. Invariants: any bytes read without harm, as an outline or as
// nothing; an outline read never holds more elements than the bytes could carry; what an
// outline writes reads back and writes the same bytes again, and equals the bytes read when
// they gave the count in its short form; a mark is read only from exactly its 24-byte layout
// and writes back those very bytes.

#include "ZentrelClient/Clipboard/CutMarker.h"
#include "ZentrelClient/Clipboard/SelTrace.h"

#include <QtCore/QtEndian>

#include <cstdint>
#include <cstdlib>

namespace {

/// The bytes before the outlines' count: six doubles and the flag.
constexpr qsizetype kHeaderBytes = 6 * 8 + 4;

void checkTrace(const QByteArray &bytes)
{
    std::unique_ptr<kvx::CSelTrace> trace = kvx::CSelTrace::FromBytes(bytes);
    if (!trace)
        return;
    if (qsizetype(trace->Traces().size()) * kvx::CObjTrace::kArchiveSize > bytes.size())
        std::abort();
    const QByteArray written = trace->ToBytes();
    std::unique_ptr<kvx::CSelTrace> again = kvx::CSelTrace::FromBytes(written);
    if (!again || again->ToBytes() != written)
        std::abort();
    const bool shortCount = bytes.size() >= kHeaderBytes + 2 &&
                            qFromLittleEndian<std::uint16_t>(bytes.constData() + kHeaderBytes) !=
                                kvx::CSelTrace::kBigCount;
    if (shortCount && written != bytes)
        std::abort();
}

void checkMarker(const QByteArray &bytes)
{
    kvx::CCutMarker marker;
    if (!kvx::CCutMarker::FromBytes(bytes, marker))
        return;
    if (bytes.size() != kvx::CCutMarker::kSize || marker.ToBytes() != bytes)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 1 << 16)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    checkTrace(bytes);
    checkMarker(bytes);
    return 0;
}
