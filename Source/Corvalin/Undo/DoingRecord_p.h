#pragma once

// The packed records of a doing's buffer taken apart. Every offset is checked against the
// record's length, so a damaged or converted buffer is refused rather than read past its end.

#include "Corvalin/Undo/Doing.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

namespace kvx::doingrecord {

inline constexpr std::size_t wordSize = sizeof(std::uint32_t);
inline constexpr std::size_t pointerSize = sizeof(void *);

template <typename T> inline T readAt(const unsigned char *at)
{
    T value;
    std::memcpy(&value, at, sizeof(T));
    return value;
}

// One side of a value record.
struct ValueSide
{
    bool present = false;
    const unsigned char *data = nullptr;
    int count = 0;        // element count as stored (0 for the uncounted types)
    std::size_t size = 0; // bytes of data
};

// A record taken apart; every offset is checked against the record's length.
struct Parsed
{
    std::uint32_t header = 0;
    std::uint32_t kind = 0;
    std::uint32_t flags = 0;
    std::size_t objectAt = 0; // offsets (from the record's start) of the pointer slots
    std::size_t oldRefAt = 0;
    std::size_t newRefAt = 0;
    std::size_t linkedAt = 0;
    int tag = 0;
    ValueSide oldSide;
    ValueSide newSide;
    std::int32_t state = 0;
    std::int32_t context = 0;
    DoingActionFn fn = nullptr;
    std::intptr_t data = 0;
};

// `fieldSize` is the width of the object fields: a pointer's in a doing's own buffer, another
// one in a converted buffer.
std::optional<Parsed> parseRecord(const unsigned char *start, std::size_t length,
                                  std::size_t fieldSize = pointerSize);

/// The object whose pointer stands at `offset` of the record; null for offset 0.
CDataUnknown *pointerAt(const unsigned char *start, std::size_t offset);

} // namespace kvx::doingrecord
