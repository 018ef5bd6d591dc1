#include "Corvalin/ChartLegacy/LegacyDrawingFrame.h"

#include "Corvalin/Styles/BoxStyle.h"

#include <algorithm>
#include <utility>

namespace ZTX {

double BorderInsetPoints(std::int32_t borderKind)
{
    switch (borderKind) {
    case 2: return 1;
    case 3: return 2;
    case 4: return 3;
    case 5:
    case 6: return 4;
    case 7:
    case 10: return 5;
    case 8:
    case 11: return 6;
    case 9:
    case 12: return 7;
    default: return 0;
    }
}

namespace {

/// The share of the smaller side a rounded box's corner and an oval take on every side.
constexpr double frameRoundedShare = 0.29289321881345254 / 4;
constexpr double frameOvalShare = 0.125;

void frameShrink(kvx::CDRect &rect, double by)
{
    rect.left += by;
    rect.top += by;
    rect.right -= by;
    rect.bottom -= by;
}

int drawingRank(int type)
{
    switch (type) {
    case 6: return 1;
    case 2: return 2;
    case 1: return 3;
    case 3:
    case 4: return 4;
    case 5: return 5;
    default: return 0;
    }
}

} // namespace

int DrawingOrder(int first, int second)
{
    return drawingRank(first) - drawingRank(second);
}

CLegacyDrawingKind DrawingKindFromLegacy(int objectCode)
{
    switch (objectCode) {
    case 2: return {2, true};
    case 3:
    case 4:
    case 5: return {1, false};
    case 6:
    case 8: return {6, false};
    default: return {2, false};
    }
}

CLegacyDrawingFrame DrawingFrameFromLegacy(int objectCode, std::int32_t top, std::int32_t left,
                                           std::int32_t right, std::int32_t bottom,
                                           bool reversed)
{
    CLegacyDrawingFrame frame;
    // Sums and means in 64 bits: the stored values may take the whole 32-bit range.
    const auto middle = [](std::int32_t a, std::int32_t b) {
        return double((std::int64_t(a) + std::int64_t(b)) / 2);
    };
    switch (objectCode) {
    case 3: // horizontal line
        if (reversed)
            std::swap(left, right);
        frame.direction = right < left ? 4 : 3;
        frame.rect = {double(std::min(left, right)), middle(top, bottom),
                      double(std::max(left, right)), middle(top, bottom)};
        return frame;
    case 4: // vertical line
        if (reversed)
            std::swap(top, bottom);
        frame.direction = bottom < top ? 6 : 5;
        frame.rect = {middle(left, right), double(std::min(top, bottom)), middle(left, right),
                      double(std::max(top, bottom))};
        return frame;
    case 5: // slanted line
        if (reversed)
            std::swap(top, bottom);
        frame.direction = right < left && bottom < top ? 7 : right < left ? 8 : bottom < top ? 2 : 1;
        break;
    default:
        break;
    }
    frame.rect = {double(std::min(left, right)), double(std::min(top, bottom)),
                  double(std::max(left, right)), double(std::max(top, bottom))};
    return frame;
}

kvx::CDRect TextInsetFromBorder(const kvx::CBoxStyle &box, const kvx::CDRect &rect)
{
    kvx::CDRect inset = rect;
    frameShrink(inset, BorderInsetPoints(box.m_borderStyle) / 72.0);
    const double side = std::min(inset.right - inset.left, inset.bottom - inset.top);
    if (box.m_shape == 2)
        frameShrink(inset, side * frameRoundedShare);
    else if (box.m_shape == 3)
        frameShrink(inset, side * frameOvalShare);
    return inset;
}

kvx::CDRect FrameAroundTextInset(const kvx::CBoxStyle &box, const kvx::CDRect &inset)
{
    // The shape's share is taken of the side once the border is off: an inset of b on a side
    // of s + 2b is b = (s + 2b) * share, so b = s * share / (1 - 2 * share).
    kvx::CDRect frame = inset;
    const double side = std::min(inset.right - inset.left, inset.bottom - inset.top);
    const double share = box.m_shape == 2 ? frameRoundedShare
                         : box.m_shape == 3 ? frameOvalShare
                                            : 0.0;
    frameShrink(frame, -side * share / (1 - 2 * share));
    frameShrink(frame, -BorderInsetPoints(box.m_borderStyle) / 72.0);
    return frame;
}

} // namespace ZTX
