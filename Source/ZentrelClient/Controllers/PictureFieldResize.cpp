#include "ZentrelClient/Controllers/PictureFieldResize.h"

#include <algorithm>
#include <cmath>

namespace kvx {
namespace {

double resizeWidth(const CDRect &rect)
{
    return std::fabs(rect.right - rect.left);
}

double resizeHeight(const CDRect &rect)
{
    return std::fabs(rect.bottom - rect.top);
}

bool resizeChanged(double before, double after)
{
    return std::fabs(before - after) > 1e-9;
}

} // namespace

CZtImageStyle CPictureFieldResize::NewStyle(const CZtImageStyle &old, const CDRect &before,
                                            const CDRect &after, bool withAspect)
{
    CZtImageStyle made(CZtImageStyle::mSize | (withAspect ? CZtImageStyle::mKeepAspect : 0));
    made.m_sizeMode = old.m_sizeMode;
    made.m_keepAspect = old.m_keepAspect;
    made.m_scale = CDSize();
    made.m_rect = CDRect();
    const double w0 = resizeWidth(before), h0 = resizeHeight(before);
    const double w1 = std::max(resizeWidth(after), kMinSize);
    const double h1 = std::max(resizeHeight(after), kMinSize);
    if (old.m_sizeMode == ismAutoFrame) {
        const bool widthChanged = w0 > 0 && resizeChanged(w0, w1);
        const bool heightChanged = h0 > 0 && resizeChanged(h0, h1);
        made.m_scale = old.m_scale;
        if (widthChanged)
            made.m_scale.cx = old.m_scale.cx * w1 / w0;
        else if (heightChanged)
            made.m_scale.cy = old.m_scale.cy * h1 / h0;
        if (old.m_keepAspect && h0 > 0)
            made.m_scale.cy = old.m_scale.cy * h1 / h0;
        return made;
    }
    made.m_scale = old.m_scale;
    made.m_rect = CDRect(0, 0, w1, h1);
    return made;
}

} // namespace kvx
