// Drives the picture stream store with an arbitrary series of creations, opens and removals
// (two bytes each: the operation and its argument) and keeps a plain model beside it. Checks
// what callers rely on: numbers count up from one, a stream reads back what was written to it,
// is open at most once at a time, is found under its alternate name, and is removed under that
// name only when asked.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "ImageHelper/StreamMgr.h"

#include <map>

namespace {

struct ModelStream
{
    bool alternate = false;
    QByteArray bytes;
};

QByteArray storeContentFor(uint32_t id, int length)
{
    QByteArray bytes(length, '\0');
    for (int i = 0; i < length; ++i)
        bytes[i] = char((id * 31 + uint32_t(i)) & 0xff);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    zt::CStreamMgrImp store;
    std::map<uint32_t, ModelStream> model;
    uint32_t created = 0;
    for (std::size_t at = 0; at + 1 < size; at += 2) {
        const int argument = data[at + 1];
        switch (data[at] % 3) {
        case 0: {
            uint32_t id = 12345;
            std::unique_ptr<zt::platform::Stream> stream =
                store.createStream(id, (argument & 1) != 0);
            ZT_FUZZ_REQUIRE(stream != nullptr);
            ZT_FUZZ_REQUIRE(id == ++created);
            const QByteArray bytes = storeContentFor(id, argument * 37);
            ZT_FUZZ_REQUIRE(stream->write(bytes) == bytes.size());
            model[id] = {(argument & 1) != 0, bytes};
            break;
        }
        case 1: {
            const uint32_t id = uint32_t(argument) % (created + 2);
            std::unique_ptr<zt::platform::Stream> stream = store.openStream(id);
            const auto found = model.find(id);
            ZT_FUZZ_REQUIRE((stream != nullptr) == (found != model.end()));
            if (stream) {
                ZT_FUZZ_REQUIRE(!stream->isWritable());
                ZT_FUZZ_REQUIRE(stream->readAll() == found->second.bytes);
                ZT_FUZZ_REQUIRE(store.openStream(id) == nullptr);
            }
            break;
        }
        default: {
            const uint32_t id = uint32_t(argument >> 1) % (created + 2);
            const bool tryAlternate = (argument & 1) != 0;
            const zt::platform::HResult result = store.destroyStream(id, tryAlternate);
            const auto found = model.find(id);
            const bool removable =
                found != model.end() && (!found->second.alternate || tryAlternate);
            ZT_FUZZ_REQUIRE(result ==
                            (removable ? zt::platform::S_OK : zt::platform::STG_E_FILENOTFOUND));
            if (removable)
                model.erase(found);
            break;
        }
        }
    }
    return 0;
}
