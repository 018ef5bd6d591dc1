#include "Corvalin/ObjectStream/ObjectStreamDecoder.h"

#include "Corvalin/Copy/MarkPass.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/ObjectStream/LoadBuffer.h"
#include "Corvalin/ObjectStream/StreamCoding.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace QY5 {

namespace {

/// What an empty counted value points at: zeros enough for any element (a text's terminator).
constexpr std::uint8_t decoderNoBytes[8] = {};

/// Whether every counted type's element size is a power of two (the loop masks and shifts).
constexpr bool decoderCountedSizesArePowersOfTwo()
{
    for (int type = 0; type < firstValuelessType; ++type) {
        if (StreamTypeIsCounted(type) && !std::has_single_bit(unsigned(StreamElementSize(type))))
            return false;
    }
    return true;
}
static_assert(decoderCountedSizesArePowersOfTwo());

} // namespace

int DecodeObjectStream(CLoadBuffer &in, kvx::XStorage &storage,
                       const std::function<bool()> &aborted)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> open; // class and id of the open records
    std::u16string wide;
    std::vector<std::uint64_t> aligned;
    for (;;) {
        if (aborted && aborted())
            return kvx::prStopped;
        std::int32_t classId = 0;
        std::int32_t id = 0;
        if (!in.ReadVarInt(classId) || !in.ReadVarInt(id))
            return kvx::prStreamBroken;
        if (classId == -1 && id == -1) {
            if (open.empty())
                return kvx::prStreamBroken;
            const auto closing = open.back();
            open.pop_back();
            storage.EndObject(closing.first, closing.second, true);
            if (open.empty())
                return kvx::prOk;
            continue;
        }
        storage.BeginObject(classId, id, true);
        open.emplace_back(classId, id);
        for (;;) {
            std::int32_t stored = 0;
            if (!in.ReadVarInt(stored))
                return kvx::prStreamBroken;
            const int tag = stored + storedTagOffset;
            if (tag == -1) {
                storage.WriteField(-1, nullptr, 0);
                break;
            }
            const int type = tag & 0x0F;
            bool ok = true;
            if (type == 10) {
                std::int32_t value = 0;
                if (!in.ReadVarInt(value))
                    return kvx::prStreamBroken;
                storage.WriteField(tag, &value, 1);
                continue;
            }
            if (type >= firstValuelessType) {
                storage.WriteField(tag, nullptr, 0);
                continue;
            }
            const int size = StreamElementSize(type);
            if (!StreamTypeIsCounted(type)) {
                const std::uint8_t *bytes = in.Take(std::size_t(size), ok);
                if (!ok)
                    return kvx::prStreamBroken;
                alignas(8) std::uint8_t value[8];
                std::memcpy(value, bytes, std::size_t(size));
                storage.WriteField(tag, value, 1);
                continue;
            }
            std::int32_t length = 0;
            if (!in.ReadVarInt(length))
                return kvx::prStreamBroken;
            const std::int64_t bytes = std::int64_t(length) + storedLengthOffset;
            // Element sizes are powers of two: a mask and a shift, not a division per value.
            const int sizeShift = std::countr_zero(unsigned(size));
            if (bytes < 0 || (bytes & (size - 1)) != 0 || (type == narrowTextType && bytes == 0))
                return kvx::prStreamBroken;
            const std::uint8_t *at = in.Take(std::size_t(bytes), ok);
            if (!ok)
                return kvx::prStreamBroken;
            if (type == narrowTextType) {
                // Widened in place in the one buffer the loop keeps (a range of another
                // character type would build a temporary string first).
                wide.resize(std::size_t(bytes));
                char16_t *units = wide.data();
                for (std::int64_t i = 0; i < bytes; ++i)
                    units[i] = char16_t(at[i]);
                storage.WriteField((tag & ~0x0F) | 3, wide.c_str(), int(bytes));
                continue;
            }
            const int count = int(bytes >> sizeShift);
            const void *data = count ? static_cast<const void *>(at) : decoderNoBytes;
            // The model reads its values as they lie in memory: an element that is not aligned
            // in the buffer is handed on from an aligned copy.
            if (count && (reinterpret_cast<std::uintptr_t>(at) & std::uintptr_t(size - 1)) != 0) {
                aligned.resize(std::size_t(bytes + 7) / 8);
                std::memcpy(aligned.data(), at, std::size_t(bytes));
                data = aligned.data();
            }
            storage.WriteField(tag, data, count);
        }
    }
}

} // namespace QY5
