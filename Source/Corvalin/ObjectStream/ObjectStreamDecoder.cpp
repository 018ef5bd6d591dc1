#include "Corvalin/ObjectStream/ObjectStreamDecoder.h"

#include "Corvalin/Copy/MarkPass.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/ObjectStream/LoadBuffer.h"
#include "Corvalin/ObjectStream/StreamCoding.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace QY5 {

namespace {

/// What an empty counted value points at: zeros enough for any element (a text's terminator).
constexpr std::uint8_t decoderNoBytes[8] = {};

/// The loop reads each type's values as the coding describes them: the element sizes and
/// which types are counted, checked here against StreamCoding.h.
constexpr bool decoderTypesAsCoded()
{
    constexpr struct
    {
        int size;
        bool counted;
    } types[firstValuelessType] = {{1, false}, {1, true}, {2, false}, {2, true},
                                   {4, false}, {4, true}, {8, false}, {8, true},
                                   {8, false}, {8, true}, {4, false}, {1, true}};
    for (int type = 0; type < firstValuelessType; ++type) {
        if (StreamElementSize(type) != types[type].size ||
            StreamTypeIsCounted(type) != types[type].counted)
            return false;
    }
    return narrowTextType == 11 && firstValuelessType == 12;
}
static_assert(decoderTypesAsCoded());

/// The loop's place in the bytes at hand: pointers that the calls on the storage cannot reach
/// (the buffer's own would be read again after each of them). The buffer is asked only when
/// they run short (a window to refill, the end of the bytes). The reads are always inlined:
/// called, they would keep the pointers in memory for the whole loop.
class ObjectStreamDecoderCursor
{
public:
    explicit ObjectStreamDecoderCursor(CLoadBuffer &in)
        : m_in(in)
    {
        takeBack();
    }

    /// The next var-int; false when the bytes end first or the form is never written.
    [[gnu::always_inline]] bool ReadVarInt(std::int32_t &out)
    {
        if (std::uintptr_t(m_at) < m_twoBytesBefore) {
            // Two bytes at hand: the one- and two-byte forms (most of a stream's numbers)
            // told apart without a branch.
            const unsigned first = m_at[0];
            if (first >= 0x80) {
                const bool one = first >= 0xC0;
                const std::int32_t six = std::int32_t(first & 0x3F);
                out = one ? ~six : (six << 8 | m_at[1]); // ~six: -1 minus the six bits
                m_at += one ? 1 : 2;
                return true;
            }
            if (first < 0x40 && m_end - m_at >= 4) {
                // The four-byte form (ids and numbers from 0x4000 on): big-endian, less 0x4000.
                out = VarIntFourByteValue(m_at);
                m_at += 4;
                return true;
            }
        }
        HandBack();
        std::int32_t read = 0;
        const bool ok = m_in.ReadVarInt(read);
        takeBack();
        out = read;
        return ok;
    }
    /// The next `count` bytes (at least one); null when fewer are left.
    [[gnu::always_inline]] const std::uint8_t *Take(std::size_t count)
    {
        if (std::size_t(m_end - m_at) >= count) {
            const std::uint8_t *taken = m_at;
            m_at += count;
            return taken;
        }
        HandBack();
        bool ok = false;
        const std::uint8_t *taken = m_in.Take(count, ok);
        takeBack();
        return ok ? taken : nullptr;
    }
    /// The next `Size` bytes copied to `copy` (8 bytes, aligned); false when fewer are left.
    /// A whole word is copied where the bytes go on that far: no copy of a varying length.
    template <std::size_t Size> [[gnu::always_inline]] bool Copy(std::uint8_t *copy)
    {
        if (std::size_t(m_end - m_at) >= 8) {
            std::memcpy(copy, m_at, 8);
            m_at += Size;
            return true;
        }
        const std::uint8_t *taken = Take(Size);
        if (taken)
            std::memcpy(copy, taken, Size);
        return taken != nullptr;
    }
    /// The buffer reads on from here.
    void HandBack() { m_in.MoveTo(m_at); }

private:
    void takeBack()
    {
        m_at = m_in.Next();
        m_end = m_in.Last();
        // Just before the last byte, where two are at hand (none when fewer than two are).
        m_twoBytesBefore = m_end - m_at >= 2 ? std::uintptr_t(m_end) - 1 : 0;
    }

    CLoadBuffer &m_in;
    const std::uint8_t *m_at = nullptr;
    const std::uint8_t *m_end = nullptr;
    std::uintptr_t m_twoBytesBefore = 0;
};

/// A value of one element of `Size` bytes, handed on from an aligned copy.
template <std::size_t Size>
[[gnu::always_inline]] inline bool decoderPassFixed(ObjectStreamDecoderCursor &cursor,
                                                    kvx::XStorage &storage, int tag)
{
    alignas(8) std::uint8_t copy[8];
    if (!cursor.Copy<Size>(copy))
        return false;
    storage.WriteField(tag, copy, 1);
    return true;
}

/// A counted value of elements of `Size` bytes: its length in bytes less 64, then the bytes.
/// The model reads its values as they lie in memory: elements that are not aligned in the
/// buffer are handed on from an aligned copy in `aligned` (which only grows).
template <std::size_t Size>
[[gnu::always_inline]] inline bool decoderPassCounted(ObjectStreamDecoderCursor &cursor,
                                                      kvx::XStorage &storage, int tag,
                                                      std::vector<std::uint64_t> &aligned)
{
    std::int32_t length = 0;
    if (!cursor.ReadVarInt(length))
        return false;
    const std::int64_t bytes = std::int64_t(length) + storedLengthOffset;
    if (bytes < 0 || bytes % std::int64_t(Size) != 0)
        return false;
    if (bytes == 0) {
        storage.WriteField(tag, decoderNoBytes, 0);
        return true;
    }
    const std::uint8_t *from = cursor.Take(std::size_t(bytes));
    if (!from)
        return false;
    const void *data = from;
    if (Size > 1 && (reinterpret_cast<std::uintptr_t>(from) & (Size - 1)) != 0) {
        const std::size_t words = std::size_t(bytes + 7) / 8;
        if (aligned.size() < words)
            aligned.resize(std::max(words, 2 * aligned.size()));
        std::memcpy(aligned.data(), from, std::size_t(bytes));
        data = aligned.data();
    }
    storage.WriteField(tag, data, int(bytes / std::int64_t(Size)));
    return true;
}

/// Narrow text (never empty), widened with its terminator into `wide` (which only grows) and
/// handed on as the model's text, type 3.
[[gnu::always_inline]] inline bool decoderPassNarrow(ObjectStreamDecoderCursor &cursor,
                                                     kvx::XStorage &storage, int tag,
                                                     std::vector<char16_t> &wide)
{
    std::int32_t length = 0;
    if (!cursor.ReadVarInt(length))
        return false;
    const std::int64_t bytes = std::int64_t(length) + storedLengthOffset;
    if (bytes <= 0)
        return false;
    const std::uint8_t *from = cursor.Take(std::size_t(bytes));
    if (!from)
        return false;
    if (wide.size() <= std::size_t(bytes))
        wide.resize(std::max(std::size_t(bytes) + 1, 2 * wide.size()));
    char16_t *units = wide.data();
    for (std::int64_t i = 0; i < bytes; ++i)
        units[i] = char16_t(from[i]);
    units[bytes] = 0;
    storage.WriteField((tag & ~0x0F) | 3, units, int(bytes));
    return true;
}

} // namespace

int DecodeObjectStream(CLoadBuffer &in, kvx::XStorage &storage,
                       const std::function<bool()> &aborted)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> open; // class and id of the open records
    std::vector<char16_t> wide;
    std::vector<std::uint64_t> aligned;
    const bool asksAborted = bool(aborted);
    ObjectStreamDecoderCursor cursor(in);
    const auto done = [&cursor](int result) {
        cursor.HandBack();
        return result;
    };
    for (;;) {
        if (asksAborted && aborted())
            return done(kvx::prStopped);
        std::int32_t classId = 0;
        std::int32_t id = 0;
        if (!cursor.ReadVarInt(classId) || !cursor.ReadVarInt(id))
            return done(kvx::prStreamBroken);
        if (classId == -1 && id == -1) {
            if (open.empty())
                return done(kvx::prStreamBroken);
            const auto closing = open.back();
            open.pop_back();
            cursor.HandBack(); // the storage may throw: the buffer knows how far the read came
            storage.EndObject(closing.first, closing.second, true);
            if (open.empty())
                return done(kvx::prOk);
            continue;
        }
        storage.BeginObject(classId, id, true);
        open.emplace_back(classId, id);
        for (;;) {
            std::int32_t stored = 0;
            if (!cursor.ReadVarInt(stored))
                return done(kvx::prStreamBroken);
            const int tag = stored + storedTagOffset;
            if (tag == -1)
                break;
            bool ok = true;
            switch (tag & 0x0F) {
            case 0:
                ok = decoderPassFixed<1>(cursor, storage, tag);
                break;
            case 1:
                ok = decoderPassCounted<1>(cursor, storage, tag, aligned);
                break;
            case 2:
                ok = decoderPassFixed<2>(cursor, storage, tag);
                break;
            case 3:
                ok = decoderPassCounted<2>(cursor, storage, tag, aligned);
                break;
            case 4:
                ok = decoderPassFixed<4>(cursor, storage, tag);
                break;
            case 5:
                ok = decoderPassCounted<4>(cursor, storage, tag, aligned);
                break;
            case 6:
            case 8:
                ok = decoderPassFixed<8>(cursor, storage, tag);
                break;
            case 7:
            case 9:
                ok = decoderPassCounted<8>(cursor, storage, tag, aligned);
                break;
            case 10: {
                std::int32_t value = 0;
                ok = cursor.ReadVarInt(value);
                if (ok)
                    storage.WriteField(tag, &value, 1);
                break;
            }
            case narrowTextType:
                ok = decoderPassNarrow(cursor, storage, tag, wide);
                break;
            default: // 12 to 15: no value
                storage.WriteField(tag, nullptr, 0);
                break;
            }
            if (!ok)
                return done(kvx::prStreamBroken);
        }
        storage.WriteField(-1, nullptr, 0); // the end of the record's properties
    }
}

} // namespace QY5
