#include "TessarinEdit/Trackers/ChartArea.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kvx {
namespace {

int32_t chartAreaPixel(double value)
{
    const double shifted = std::trunc(value + 0.5);
    if (!(shifted > double(std::numeric_limits<int32_t>::min())))
        return std::numeric_limits<int32_t>::min();
    if (!(shifted < double(std::numeric_limits<int32_t>::max())))
        return std::numeric_limits<int32_t>::max();
    return int32_t(shifted);
}

/// `value` into [low, high]; whether it moved.
bool chartAreaClamp(int32_t &value, int32_t low, int32_t high)
{
    if (value < low) {
        value = low;
        return true;
    }
    if (value > high) {
        value = high;
        return true;
    }
    return false;
}

int32_t chartAreaTruncated(double value)
{
    if (!std::isfinite(value))
        return 0;
    return int32_t(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

} // namespace

zt::platform::Rect CChartArea::ToPixels(const CDRect &rect)
{
    return {chartAreaPixel(rect.left), chartAreaPixel(rect.top), chartAreaPixel(rect.right),
            chartAreaPixel(rect.bottom)};
}

zt::platform::Point CChartArea::ToPixels(const CDPoint &point)
{
    return {chartAreaPixel(point.x), chartAreaPixel(point.y)};
}

zt::platform::Size CChartArea::ToPixels(const CDSize &size)
{
    return {chartAreaPixel(size.cx), chartAreaPixel(size.cy)};
}

void CChartArea::ClampRect(const zt::platform::Rect &area, zt::platform::Rect &rect)
{
    chartAreaClamp(rect.left, area.left, area.right - 1);
    chartAreaClamp(rect.right, area.left, area.right - 1);
    chartAreaClamp(rect.top, area.top, area.bottom - 1);
    chartAreaClamp(rect.bottom, area.top, area.bottom - 1);
}

void CChartArea::ClampLine(const zt::platform::Rect &area, zt::platform::Rect &line)
{
    const int64_t dx = int64_t(line.right) - line.left;
    const int64_t dy = int64_t(line.bottom) - line.top;
    const bool sloped = dx != 0 && dy != 0;
    const float k = sloped ? float(dy) / float(dx) : 0.0f;
    const double c = sloped ? std::trunc(double(line.top) - double(line.left) * double(k)) : 0.0;
    const auto yAt = [&](int32_t x) { return chartAreaTruncated(double(k) * double(x) + c); };
    const auto xAt = [&](int32_t y) { return chartAreaTruncated((double(y) - c) / double(k)); };
    if (chartAreaClamp(line.left, area.left, area.right - 1) && sloped)
        line.top = yAt(line.left);
    if (chartAreaClamp(line.right, area.left, area.right - 1) && sloped)
        line.bottom = yAt(line.right);
    if (chartAreaClamp(line.top, area.top, area.bottom - 1) && sloped)
        line.left = xAt(line.top);
    if (chartAreaClamp(line.bottom, area.top, area.bottom - 1) && sloped)
        line.right = xAt(line.bottom);
}

void CChartArea::SnapToGridNode(const CDPoint &origin, CDRect &rect, double step, bool keepSize)
{
    if (!(step > 0))
        return;
    const double half = step * 0.5;
    const double width = rect.right - rect.left, height = rect.bottom - rect.top;
    const auto snapped = [&](double value) {
        value += half;
        return value - std::fmod(value, step);
    };
    rect.left = snapped(rect.left - origin.x);
    rect.top = snapped(rect.top - origin.y);
    if (keepSize) {
        rect.right = rect.left + width;
        rect.bottom = rect.top + height;
    } else {
        rect.right = snapped(rect.right - origin.x);
        rect.bottom = snapped(rect.bottom - origin.y);
    }
    rect.left += origin.x, rect.right += origin.x;
    rect.top += origin.y, rect.bottom += origin.y;
}

} // namespace kvx
