#pragma once

// The packed records of a doing's buffer taken apart. Every offset is checked against the
// record's length, so a damaged or converted buffer is refused rather than read past its end.

#include "Corvalin/Undo/Doing.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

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
    bool oldRefNull = false; // a held reference's side present as null, with no slot
    bool newRefNull = false;
    std::size_t linkedAt = 0;
    int tag = 0;
    ValueSide oldSide;
    ValueSide newSide;
    std::int32_t state = 0;
    std::int32_t context = 0;
    DoingActionFn fn = nullptr;
    std::intptr_t data = 0;
};

// `fieldSize` is the width of the object fields: a pointer's in the stored form of a doing's
// own records (CDoing::CopyBytes), another one in a converted buffer.
std::optional<Parsed> parseRecord(const unsigned char *start, std::size_t length,
                                  std::size_t fieldSize = pointerSize);

// The held form: how a doing keeps its records while it lives. It carries what the stored form
// does (CDoing's record layout), in fewer bytes:
//   head byte (form << 2 | flags), object pointer, then
//   value:     tag (zigzag var-int); for each side present: [count (var-int)] data
//   reference: tag (zigzag var-int); old object pointer; new object pointer (each if present
//              and not null: head bit 0x20 says the old side is null, 0x40 the new one)
//   created, deleted: nothing more (the code is the form)
//   rule link: linked object pointer; state (zigzag var-int)
//   other life code: code (zigzag var-int)
//   action:    context word; function address; data (pointer-sized)
//   and finally the record's total length as a var-int written backwards: its last byte holds
//   the lowest seven bits, and a set top bit says that the next seven stand in the byte before.
// A creation or a deletion is 10 bytes instead of 20. Nothing is aligned: every field is read
// by copying it out, and a value's data is copied to aligned storage before it is replayed.
enum EHeldForm : unsigned {
    hfValue = 1,
    hfReference = 2,
    hfCreated = 3,
    hfDeleted = 4,
    hfRuleLink = 5,
    hfOtherLife = 6,
    hfAction = 7,
};
inline constexpr unsigned char heldHead(unsigned form, std::uint32_t flags)
{
    return static_cast<unsigned char>(form << 2 | (flags & 3u));
}
/// Head bits of a reference whose old or new side is null (the pointer is not held).
inline constexpr unsigned char heldOldNull = 0x20;
inline constexpr unsigned char heldNewNull = 0x40;
/// The bytes of a held creation or deletion.
inline constexpr std::size_t heldLifeSize = 1 + pointerSize + 1;

/// Writes `value` as an unsigned var-int (seven bits a byte, lowest first) at `out`, which has
/// room for 10 bytes; answers the bytes written.
std::size_t putVarint(std::uint64_t value, unsigned char *out);
/// A signed number as the unsigned one a var-int carries: 0, -1, 1, -2, ... as 0, 1, 2, 3, ...
inline std::uint32_t zigzag(std::int32_t value)
{
    return (static_cast<std::uint32_t>(value) << 1) ^ static_cast<std::uint32_t>(value >> 31);
}
/// The bytes of the trailing length of a held record whose other bytes are `body`.
std::size_t trailerSize(std::size_t body);
/// Writes the trailing length `length` in `size` bytes (trailerSize) at `out`.
void putTrailer(std::size_t length, std::size_t size, unsigned char *out);
/// The length of the held record that ends at `end` of `bytes` (and the bytes of its trailer
/// into `trailer`); 0 when no trailer ends there or it names more bytes than stand before it.
std::size_t heldLengthBefore(const unsigned char *bytes, std::size_t end,
                             std::size_t *trailer = nullptr);
/// A held record taken apart, as parseRecord takes a stored one (the same header word, kinds
/// and offsets of the pointer slots, here in the held record).
std::optional<Parsed> parseHeld(const unsigned char *start, std::size_t length);
/// The bytes of the record's stored form.
std::size_t storedLength(const Parsed &p);
/// Appends the stored form of the held record at `start` (taken apart as `p`) to `out`.
void appendStored(const unsigned char *start, const Parsed &p, std::vector<unsigned char> &out);

/// The object whose pointer stands at `offset` of the record; null for offset 0.
CDataUnknown *pointerAt(const unsigned char *start, std::size_t offset);

} // namespace kvx::doingrecord
