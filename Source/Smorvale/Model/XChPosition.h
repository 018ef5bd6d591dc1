#pragma once

// XChPosition: a position of a sub-chart (a box, the sub-chart's root or a group). This header
// holds the operations the project's walks and counts rely on; the chart content work extends
// the interface with the rest.

#include <cstdint>

#include "Smorvale/Model/XPtr.h"

namespace kvx {

/// Bits of a position's flag word.
enum EPositionFlag : std::uint32_t {
    pfLinked = 0x4, ///< the box stands for another position (a linked box); not counted
};

class XChPosition : public virtual XObj
{
public:
    /// The position's id.
    virtual long GetID() = 0;
    /// 1 a co-box, 2 a co-manager, 3 an assistant, 4 a box, 5 the sub-chart's root, 6 a group.
    /// Kinds 2 to 4 stand as boxes of their own.
    virtual int GetKind() = 0;
    /// The flag word; with `withConditions` the chart's conditional formats are applied to the
    /// bits they control.
    virtual std::uint32_t GetFlags(bool withConditions) = 0;

    bool IsKindFrom2To4() { return GetKind() >= 2 && GetKind() <= 4; }
};

} // namespace kvx
