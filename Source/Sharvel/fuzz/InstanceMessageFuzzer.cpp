// Feeds arbitrary bytes, as another process could send them to a running instance, to the
// reader of the instances' messages, split into chunks as they may arrive. Checks what the
// channel relies on: a frame is complete only with its whole payload, never over the limit,
// and is exactly the bytes it was read from; a malformed or too long frame stays refused
// whatever follows; a command line's text reads back to the same bytes.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Sharvel/Instance/InstanceMessage.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using kvx::CInstanceMessageReader;
    if (size == 0)
        return 0;
    // The first byte sets the size of the chunks the rest arrives in.
    const std::size_t chunk = std::size_t(data[0] % 16) + 1;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    CInstanceMessageReader reader;
    CInstanceMessageReader::EState state = CInstanceMessageReader::eNeedMore;
    qsizetype fed = 0;
    while (fed < bytes.size()) {
        const CInstanceMessageReader::EState before = state;
        state = reader.Append(bytes.mid(fed, qsizetype(chunk)));
        fed += qsizetype(chunk);
        if (before != CInstanceMessageReader::eNeedMore)
            ZT_FUZZ_REQUIRE(state == before);
    }
    ZT_FUZZ_REQUIRE(state == reader.State());
    if (state == CInstanceMessageReader::eComplete) {
        ZT_FUZZ_REQUIRE(std::uint64_t(reader.Payload().size()) <= kvx::nmInstance::kMaxPayload);
        const QByteArray frame =
            kvx::nmInstance::encodeInstanceMessage(reader.Kind(), reader.Payload());
        ZT_FUZZ_REQUIRE(!frame.isEmpty());
        ZT_FUZZ_REQUIRE(bytes.startsWith(frame));
        QString line;
        const bool read = kvx::nmInstance::decodeCommandLine(reader.Payload(), line);
        ZT_FUZZ_REQUIRE(read == (reader.Payload().size() % 2 == 0));
        if (read)
            ZT_FUZZ_REQUIRE(kvx::nmInstance::encodeCommandLine(line) == reader.Payload());
    }
    return 0;
}
