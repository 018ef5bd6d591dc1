#pragma once
// Whether a record's contents fit its size: every fixed member present, every count and
// offset inside the record (so a player never reads past it), and, for the records our
// player draws, values it can use. Records of types it does not know pass unchecked.

#include <cstdint>

namespace zt::emf {

struct EmfRecord;

class EmfRecordCheck
{
public:
    static bool fits(const EmfRecord &record);
    /// Whether an (offset, size) pair that counts from the record's start lies inside it.
    static bool rangeInside(uint64_t recordSize, uint64_t offset, uint64_t size);
    /// The fixed part of a record of the type past type and size, in bytes; -1 when the type
    /// has no fixed layout of ours.
    static int fixedSize(uint32_t type);
};

} // namespace zt::emf
