// Feeds arbitrary record buffers to the conversion of undo buffers (object fields rewritten in
// another fixed-size form). The first byte picks the field sizes, the rest is the buffer.
// Checks what callers rely on: a refused buffer writes nothing; a converted one grows by the
// size difference of its fields, and converting it back gives the buffer it came from; a
// doing holds a well-formed buffer of its own field size (its objects emptied) and gives the
// same bytes back.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Corvalin/Undo/Doing.h"
#include "Corvalin/Undo/UndoBuf.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

// Widens a field by zeros, narrows it by dropping the zeros again (refusing a field whose
// dropped part is not zero), or keeps the width and flips every bit: each way has an inverse.
class ReversibleFieldConverter final : public kvx::IBufObjConverter
{
public:
    ReversibleFieldConverter(int sourceSize, int targetSize)
        : m_sourceSize(sourceSize)
        , m_targetSize(targetSize)
    {}

    int GetFieldSize(int side) override
    {
        return side == 0 ? m_sourceSize : side == 1 ? m_targetSize : -1;
    }
    bool ConvertField(const unsigned char *source, unsigned char *target) override
    {
        ++fields;
        if (m_sourceSize == m_targetSize) {
            for (int i = 0; i < m_sourceSize; ++i)
                target[i] = static_cast<unsigned char>(~source[i]);
            return true;
        }
        std::memset(target, 0, static_cast<std::size_t>(m_targetSize));
        const int kept = std::min(m_sourceSize, m_targetSize);
        std::memcpy(target, source, static_cast<std::size_t>(kept));
        return std::all_of(source + kept, source + m_sourceSize,
                           [](unsigned char byte) { return byte == 0; });
    }
    int Write(const void *bytes, int length) override
    {
        const auto *from = static_cast<const unsigned char *>(bytes);
        out.insert(out.end(), from, from + length);
        return length;
    }

    std::vector<unsigned char> out;
    int fields = 0;

private:
    int m_sourceSize;
    int m_targetSize;
};

// Pointer-wide fields written as null pointers.
class EmptyingFieldConverter final : public kvx::IBufObjConverter
{
public:
    int GetFieldSize(int side) override
    {
        return side == 0 || side == 1 ? int(sizeof(void *)) : -1;
    }
    bool ConvertField(const unsigned char *, unsigned char *target) override
    {
        std::memset(target, 0, sizeof(void *));
        return true;
    }
    int Write(const void *bytes, int length) override
    {
        const auto *from = static_cast<const unsigned char *>(bytes);
        out.insert(out.end(), from, from + length);
        return length;
    }

    std::vector<unsigned char> out;
};

constexpr std::array<std::array<int, 2>, 4> kUndoFieldSizes = {{{8, 4}, {4, 8}, {8, 8}, {4, 4}}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const auto &sizes = kUndoFieldSizes[data[0] % kUndoFieldSizes.size()];
    const std::vector<unsigned char> buffer(data + 1, data + size);

    ReversibleFieldConverter forward(sizes[0], sizes[1]);
    if (!kvx::CDoing::ConvertRecords(forward, buffer.data(), int(buffer.size()))) {
        // A field refused half way may leave earlier output; a buffer refused whole leaves none.
        ZT_FUZZ_REQUIRE(forward.fields > 0 || forward.out.empty());
        return 0;
    }
    ZT_FUZZ_REQUIRE(forward.out.size() ==
                    buffer.size() + std::size_t(forward.fields) * (sizes[1] - sizes[0]));

    ReversibleFieldConverter back(sizes[1], sizes[0]);
    ZT_FUZZ_REQUIRE(kvx::CDoing::ConvertRecords(back, forward.out.data(), int(forward.out.size())));
    ZT_FUZZ_REQUIRE(back.fields == forward.fields);
    ZT_FUZZ_REQUIRE(back.out == buffer);

    // Records with pointer-wide fields and no action, as a doing stores its own: with every
    // object field emptied (the bytes name no live object), a doing holds them and gives the
    // same bytes back.
    if (sizes[0] != int(sizeof(void *)) ||
        !kvx::CDoing::CheckStoredRecords(buffer.data(), int(buffer.size()), sizeof(void *)))
        return 0;
    EmptyingFieldConverter reversed, emptied;
    ZT_FUZZ_REQUIRE(kvx::CDoing::ConvertRecords(reversed, buffer.data(), int(buffer.size())));
    ZT_FUZZ_REQUIRE(
        kvx::CDoing::ConvertRecords(emptied, reversed.out.data(), int(reversed.out.size())));
    kvx::XPtr<kvx::CDoing> doing;
    doing.Assign(new kvx::CDoing);
    ZT_FUZZ_REQUIRE(
        kvx::CDoing::InitFromBuffer(doing.Get(), emptied.out.data(), int(emptied.out.size())));
    ZT_FUZZ_REQUIRE(doing->ByteCount() == emptied.out.size());
    ZT_FUZZ_REQUIRE(doing->HeldBytes() <= doing->ByteCount());
    ZT_FUZZ_REQUIRE(doing->CopyBytes() == emptied.out);
    return 0;
}
