// The chart's units and derived geometry: the screen resolution that turns pixels into
// inches, the rectangles derived from the size and margins, shadow rectangles and the font
// preparation for vertical text. All lengths are inches.

#include "Corvalin/Styles/ShadowStyle.h"
#include "Platform/Gdi/LogFont.h"
#include "Smorvale/SysData/SysData.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Pages/PageSettings.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <mutex>

namespace kvx {

namespace {
constexpr double kOnePoint = 1.0 / 72.0;
constexpr double kHiMetricPerInch = 2540.0;
constexpr double kShadowRaiseFloor = 1e-6;

std::atomic<double> owmRadius{0.0};

/// a × b ÷ c rounded half away from zero; -1 when c is 0 (the platform's MulDiv).
std::int32_t geometryMulDiv(std::int32_t a, std::int32_t b, std::int32_t c)
{
    if (c == 0)
        return -1;
    const long long product = static_cast<long long>(a) * b;
    const long long half = std::llabs(c) / 2;
    const long long rounded = (product >= 0) == (c > 0) ? product + (c > 0 ? half : -half)
                                                        : product - (c > 0 ? half : -half);
    return static_cast<std::int32_t>(rounded / c);
}

/// Shadow kinds that move the whole box by the offset.
bool isMovingShadow(std::int32_t kind)
{
    return kind == 1 || kind == 2 || kind == 9 || kind == 10;
}
} // namespace

zt::platform::Size CTessarin::GetDCResolution()
{
    static const zt::platform::Size resolution = [] {
        const sm::TSysData &data = sm::TSysData::GetSigletonSysData();
        zt::platform::Size size{data.m_pixelsPerInchX, data.m_pixelsPerInchY};
        if (size.cx <= 0)
            size.cx = 96;
        if (size.cy <= 0)
            size.cy = 96;
        owmRadius.store(5.0 / size.cx);
        return size;
    }();
    return resolution;
}

double CTessarin::GetOWMRadius()
{
    return owmRadius.load();
}

bool CTessarin::IsWindowsNT()
{
    return sm::TSysData::GetSigletonSysData().IsNT();
}

void CTessarin::PrepareLogFont(zt::platform::LogFontW &font, int textDirection)
{
    if (font.lfHeight > 0)
        font.lfHeight = -font.lfHeight;
    font.lfHeight = geometryMulDiv(font.lfHeight, GetDCResolution().cy, 72);
    if (textDirection == 2) {
        font.lfEscapement = 900;
        font.lfOrientation = 900;
    } else if (textDirection == 1) {
        font.lfEscapement = 2700;
        font.lfOrientation = 2700;
    }
}

CDSize CTessarin::GetShadowOffset(const CShadowStyle &shadow)
{
    auto magnitude = [](double value) {
        const double size = std::abs(value);
        return size > kShadowRaiseFloor && size < kOnePoint ? kOnePoint : size;
    };
    CDSize offset(magnitude(shadow.m_offsetX), magnitude(shadow.m_offsetY));
    switch (shadow.m_direction) {
    case sdHorzNegated:
        offset.cx = -offset.cx;
        break;
    case sdBothNegated:
        offset = -offset;
        break;
    case sdVertNegated:
        offset.cy = -offset.cy;
        break;
    default:
        break;
    }
    return offset;
}

bool CTessarin::GetShadowRect(CDRect &rect, const CShadowStyle &shadow)
{
    const std::int32_t kind = shadow.m_style;
    if (kind == ssNone)
        return false;
    if (kind > 10 || kind < 0)
        return true;
    const CDSize offset = GetShadowOffset(shadow);
    const double dx = offset.cx;
    const double dy = offset.cy;
    if (isMovingShadow(kind)) {
        rect.OffsetRect(dx, dy);
    } else if (kind == ssDiff || kind == ssPoint) {
        if (kind == ssPoint) {
            rect.left -= std::abs(dx);
            rect.right += std::abs(dx);
        }
        rect.top += std::min(dy, 0.0);
        rect.bottom += std::max(dy, 0.0);
    } else {
        rect.InflateRect(std::abs(dx), std::abs(dy));
    }
    return true;
}

bool CTessarin::GetBoxRectFromShadowRect(CDRect &rect, const CShadowStyle &shadow)
{
    const std::int32_t kind = shadow.m_style;
    if (kind == ssNone)
        return false;
    if (kind > 10 || kind < 0)
        return true;
    const CDSize offset = GetShadowOffset(shadow);
    const double dx = offset.cx;
    const double dy = offset.cy;
    if (isMovingShadow(kind)) {
        const double width = rect.Width() - std::abs(dx);
        const double height = rect.Height() - std::abs(dy);
        if (dx < 0)
            rect.left -= dx;
        if (dy < 0)
            rect.top -= dy;
        rect.right = rect.left + width;
        rect.bottom = rect.top + height;
    } else if (kind == ssDiff || kind == ssPoint) {
        if (kind == ssPoint) {
            rect.left += std::abs(dx);
            rect.right -= std::abs(dx);
        }
        if (dy > 0)
            rect.bottom -= dy;
        else
            rect.top -= dy;
    } else {
        rect.DeflateRect(std::abs(dx), std::abs(dy));
    }
    return true;
}

CDSize CTessarin::GetSize(bool logical) const
{
    return logical ? ABStoLP(m_size) : m_size;
}

CDSize CTessarin::GetExtSize(bool logical) const
{
    return logical ? ABStoLP(m_extSize) : m_extSize;
}

CDSize CTessarin::GetViewMargin(bool logical) const
{
    return logical ? ABStoLP(m_viewMargin) : m_viewMargin;
}

CDPoint CTessarin::GetLeftTopPageMargin(bool logical) const
{
    const CDPoint margin(m_pageMargins.left, m_pageMargins.top);
    if (!logical)
        return margin;
    const CDSize scaled = ABStoLP(CDSize(margin.x, margin.y));
    return {scaled.cx, scaled.cy};
}

CDPoint CTessarin::GetOrigin() const
{
    return {-m_pageMargins.left, -m_pageMargins.top};
}

CDSize CTessarin::GetSizeWithMargins(bool logical) const
{
    const CDSize size(m_pageMargins.left + m_pageMargins.right + m_size.cx,
                      m_pageMargins.top + m_pageMargins.bottom + m_size.cy);
    return logical ? ABStoLP(size) : size;
}

CDSize CTessarin::GetSizeWithoutViewMargins(bool logical) const
{
    CDSize size = GetSizeWithMargins(false);
    size -= CDSize(2 * m_viewMargin.cx, 2 * m_viewMargin.cy);
    return logical ? ABStoLP(size) : size;
}

CDSize CTessarin::GetSizeWithoutPrintMargins(bool logical) const
{
    CDSize size = GetSizeWithoutViewMargins(false);
    const CPageSettings *pageSettings = GetPageSettingsCache();
    if (!m_attributes.m_removeSpaces && pageSettings) {
        const CDRect &margins = pageSettings->m_margins;
        size -= CDSize(margins.left + margins.right, margins.top + margins.bottom);
    }
    return logical ? ABStoLP(size) : size;
}

CDRect CTessarin::GetBackgroundRect(bool logical) const
{
    CDRect rect(GetOrigin(), GetSizeWithMargins(false));
    rect.DeflateRect(m_viewMargin.cx, m_viewMargin.cy);
    return logical ? ABStoLP(rect) : rect;
}

CDPoint CTessarin::GetBackgroundOrigin(bool logical) const
{
    CDPoint origin = GetOrigin();
    origin += CDPoint(m_viewMargin.cx, m_viewMargin.cy);
    return logical ? ABStoLP(origin) : origin;
}

zt::platform::Size CTessarin::GetHiMetricSize() const
{
    const CDRect background = GetBackgroundRect(false);
    return {static_cast<std::int32_t>(background.Width() * kHiMetricPerInch),
            static_cast<std::int32_t>(background.Height() * kHiMetricPerInch)};
}

double CTessarin::GetSingleLineWidth() const
{
    return m_subChart ? kOnePoint / 2 : kOnePoint;
}

void CTessarin::CorrectRect(CDRect &rect) const
{
    auto clamp = [](double &value, double limit) {
        if (value < 0)
            value = 0;
        if (value > limit)
            value = limit;
    };
    clamp(rect.left, m_size.cx);
    clamp(rect.right, m_size.cx);
    clamp(rect.top, m_size.cy);
    clamp(rect.bottom, m_size.cy);
}

} // namespace kvx
