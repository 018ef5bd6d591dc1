#pragma once
// CConnectionRouting: how the reporting line reaches a box placed freely, the side it enters
// (left, top, right or bottom) and whether its connecting lines are flipped, as the box's
// connector keeps it. The free-form tool's Connect commands read it here and change it in one
// step "Change properties" of the chart model, after which the chart is laid out again.

#include <cstdint>

namespace kvx {

class CZTModel;
class XChPosition;

class CConnectionRouting
{
public:
    /// The sides and the flip bit.
    enum : std::uint32_t {
        kLeft = 0x100,
        kTop = 0x200,
        kRight = 0x400,
        kBottom = 0x800,
        kSides = 0xF00,
        kFlip = 0x80,
    };

    /// The routing of `position`'s reporting line; false when the box is not placed freely.
    static bool Read(XChPosition *position, std::uint32_t &value);
    /// `value` with `side` entering instead of the side it holds (the flip bit kept).
    static std::uint32_t WithSide(std::uint32_t value, std::uint32_t side);
    /// `value` with the flip bit turned over.
    static std::uint32_t Flipped(std::uint32_t value) { return value ^ kFlip; }
    /// Gives `position`'s reporting line the routing `value`, one step of `model` (none when it
    /// already has it); false when the box is not placed freely or the chart refuses changes.
    static bool Apply(CZTModel &model, XChPosition *position, std::uint32_t value,
                      void *origin = nullptr);
};

} // namespace kvx
