#pragma once

// CAuthorBlock: the fixed first part of a chart file's author record: two 32-bit values and
// two dates (automation dates). A hierarchy keeps the block of the file it was read from
// (Hierarchy/HierarchyRestore.h); nothing in it is interpreted here.

#include <cstdint>

namespace kvx {

struct CAuthorBlock
{
    static constexpr int byteCount = 24;

    std::int32_t first = -1;
    std::int32_t second = -1;
    double firstDate = 0.0;
    double secondDate = 0.0;

    bool operator==(const CAuthorBlock &) const = default;
};

} // namespace kvx
