#include "Platform/Canvas/Matrix.h"

#include <algorithm>

namespace zt::gfx {

PointF Matrix::map(PointF p) const
{
    return {p.x * m_e[0] + p.y * m_e[2] + m_e[4], p.x * m_e[1] + p.y * m_e[3] + m_e[5]};
}

RectF Matrix::mapRect(const RectF &r) const
{
    const PointF corners[4] = {map({r.x, r.y}), map({r.right(), r.y}), map({r.x, r.bottom()}),
                               map({r.right(), r.bottom()})};
    double left = corners[0].x, right = left, top = corners[0].y, bottom = top;
    for (const PointF &c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        top = std::min(top, c.y);
        bottom = std::max(bottom, c.y);
    }
    return {left, top, right - left, bottom - top};
}

Matrix Matrix::then(const Matrix &b) const
{
    const auto &a = m_e;
    const auto &e = b.m_e;
    return {a[0] * e[0] + a[1] * e[2],        a[0] * e[1] + a[1] * e[3],
            a[2] * e[0] + a[3] * e[2],        a[2] * e[1] + a[3] * e[3],
            a[4] * e[0] + a[5] * e[2] + e[4], a[4] * e[1] + a[5] * e[3] + e[5]};
}

bool Matrix::inverted(Matrix &out) const
{
    const double det = m_e[0] * m_e[3] - m_e[1] * m_e[2];
    if (!std::isfinite(det) || std::fabs(det) < 1e-300) {
        out = Matrix();
        return false;
    }
    const double i11 = m_e[3] / det, i12 = -m_e[1] / det, i21 = -m_e[2] / det, i22 = m_e[0] / det;
    out = {i11, i12, i21, i22, -(m_e[4] * i11 + m_e[5] * i21), -(m_e[4] * i12 + m_e[5] * i22)};
    return true;
}

bool Matrix::isFinite() const
{
    return std::all_of(m_e.begin(), m_e.end(), [](double v) { return std::isfinite(v); });
}

} // namespace zt::gfx
